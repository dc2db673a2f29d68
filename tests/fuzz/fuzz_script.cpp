// The runner's script parser: a script is either accepted whole or refused with its faults.
#include <string_view>

#include "FuzzSupport.h"
#include "host/runner/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogs();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const runner::ScriptParser::Result result = runner::ScriptParser::parse(text, "fuzz.pbs");
    for (const std::string& error : result.errors)
        if (error.rfind("fuzz.pbs:", 0) != 0) fuzz::fail("a script fault without FILE:LINE:");
    return 0;
}
