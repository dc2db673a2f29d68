#include "host/runner/WavWriter.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace runner {
namespace {

void put16(std::string& out, std::uint16_t value) {
    out += char(value & 0xff);
    out += char(value >> 8);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, std::uint16_t(value & 0xffff));
    put16(out, std::uint16_t(value >> 16));
}

std::string header(std::uint32_t dataBytes, int rate) {
    constexpr int kChannels = 2, kBytesPerSample = 2;
    std::string out = "RIFF";
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, kChannels);
    put32(out, std::uint32_t(rate));
    put32(out, std::uint32_t(rate * kChannels * kBytesPerSample));
    put16(out, kChannels * kBytesPerSample);
    put16(out, 8 * kBytesPerSample);
    out += "data";
    put32(out, dataBytes);
    return out;
}

}  // namespace

bool WavWriter::write(const std::string& path, const std::vector<std::int16_t>& stereo, int rate, std::string& error) {
    std::string bytes = header(std::uint32_t(stereo.size() * 2), rate);
    bytes.reserve(bytes.size() + stereo.size() * 2);
    for (const std::int16_t sample : stereo) put16(bytes, std::uint16_t(sample));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace runner
