// The MP3 length reader: any bytes give a length that is a number, zero or more.
#include <cmath>
#include <span>

#include "FuzzSupport.h"
#include "engine/audio/SoundFileInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLogs();
    const double seconds = engine::SoundFileInfo::mp3DurationSeconds(std::span<const std::uint8_t>(data, size));
    if (!(seconds >= 0) || std::isinf(seconds)) fuzz::fail("an MP3 length that is not a finite length");
    return 0;
}
