// The property list reader: any text gives a value or an error, never a crash.
#include <string>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/plist/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogs();
    const std::string xml(reinterpret_cast<const char*>(data), size);
    std::string error;
    engine::PropertyList::readString(xml, "fuzz.plist", &error);
    engine::AutoreleasePool::instance().drain();
    return 0;
}
