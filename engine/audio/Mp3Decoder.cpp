#include "engine/audio/Mp3Decoder.h"

#include <memory>
#include <mpg123.h>
#include <mutex>

namespace engine {
namespace {

struct HandleDeleter {
    void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

// Quiet, 16-bit, any rate and channel count the library offers, fed from memory.
Handle openFeed(std::string& problem) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });  // needed by libraries older than 1.27
    int error = MPG123_OK;
    Handle handle(mpg123_new(nullptr, &error));
    if (!handle) {
        problem = mpg123_plain_strerror(error);
        return nullptr;
    }
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_format_none(handle.get());
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(handle.get()) != MPG123_OK) {
        problem = mpg123_strerror(handle.get());
        return nullptr;
    }
    return handle;
}

// Decodes everything fed; stops at the end of the bytes, an error, or a change of format.
void readAll(mpg123_handle* handle, PcmSound& sound, std::string& problem) {
    std::int16_t block[8192];
    bool formatKnown = false;
    for (;;) {
        std::size_t done = 0;
        const int result = mpg123_read(handle, block, sizeof block, &done);
        if (done > 0 && formatKnown) sound.samples.insert(sound.samples.end(), block, block + done / sizeof block[0]);
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(handle, &rate, &channels, &encoding);
            if (formatKnown && (rate != sound.sampleRate || channels != sound.channels)) return;
            sound.sampleRate = int(rate);
            sound.channels = channels;
            formatKnown = true;
            continue;
        }
        if (result == MPG123_NEED_MORE || result == MPG123_DONE) return;
        if (result != MPG123_OK) {
            problem = mpg123_strerror(handle);
            return;
        }
        if (sound.seconds() >= Mp3Decoder::kLongestSeconds) return;
    }
}

}  // namespace

DecodedSound Mp3Decoder::decode(std::span<const std::uint8_t> bytes) {
    DecodedSound result;
    Handle handle = openFeed(result.problem);
    if (!handle) return result;
    if (mpg123_feed(handle.get(), bytes.data(), bytes.size()) != MPG123_OK) {
        result.problem = mpg123_strerror(handle.get());
        return result;
    }
    auto sound = std::make_shared<PcmSound>();
    std::string problem;
    readAll(handle.get(), *sound, problem);
    if (sound->frames() == 0) {
        result.problem = problem.empty() ? "not a WAV or MP3 sound" : problem;
        return result;
    }
    sound->samples.shrink_to_fit();
    result.sound = std::move(sound);
    return result;
}

}  // namespace engine
