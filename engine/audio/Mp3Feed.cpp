/*
 * Turns an MP3 stream handed over in pieces of memory into 16-bit samples. The constructor opens a
 * libmpg123 handle in feed mode; a caller then gives it bytes with feed() and takes samples with
 * read() until that answers NeedMore. The first format read() meets is kept in channels_ and
 * sampleRate_, and a different one later ends the stream.
 */
#include "engine/audio/Mp3Feed.h"

#include <mpg123.h>
#include <mutex>

namespace engine {

Mp3Feed::Mp3Feed() {
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });  // needed by libraries older than 1.27
    int error = MPG123_OK;
    handle_ = mpg123_new(nullptr, &error);
    if (!handle_) {
        problem_ = mpg123_plain_strerror(error);
        return;
    }
    // Quiet, 16-bit, any rate and channel count the library offers.
    mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Clears the formats a new handle accepts by default, so that only the signed 16-bit ones
    // added below can come out.
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(handle_) != MPG123_OK) {
        problem_ = mpg123_strerror(handle_);
        mpg123_delete(handle_);
        handle_ = nullptr;
    }
}

Mp3Feed::~Mp3Feed() {
    if (handle_) mpg123_delete(handle_);
}

bool Mp3Feed::feed(const std::uint8_t* bytes, std::size_t count) {
    if (mpg123_feed(handle_, bytes, count) == MPG123_OK) return true;
    problem_ = mpg123_strerror(handle_);
    return false;
}

Mp3Feed::Result Mp3Feed::read(std::int16_t* out, std::size_t most, std::size_t& frames) {
    frames = 0;
    for (;;) {
        // In bytes. Two channels are assumed until the first format is known; 1000 frames of
        // stereo make 4000 bytes, of mono 2000.
        const std::size_t room = most * std::size_t(channels_ ? channels_ : 2) * sizeof(std::int16_t);
        std::size_t done = 0;
        const int result = mpg123_read(handle_, out, room, &done);
        // Looked at before the result, so samples that arrive together with MPG123_NEED_MORE or
        // MPG123_DONE are not lost.
        if (done > 0 && channels_) {
            frames = done / sizeof(std::int16_t) / std::size_t(channels_);
            return Result::Samples;
        }
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(handle_, &rate, &channels, &encoding);
            if (channels_ && (rate != sampleRate_ || channels != channels_)) return Result::End;
            sampleRate_ = int(rate);
            channels_ = channels;
            continue;
        }
        if (result == MPG123_NEED_MORE) return Result::NeedMore;
        if (result == MPG123_DONE) return Result::End;
        if (result != MPG123_OK) {
            problem_ = mpg123_strerror(handle_);
            return Result::Failed;
        }
    }
}

}  // namespace engine
