/*
 * Turns a buffer of float samples into a complete MP3 held in memory. encode() opens a configured
 * encoder, converts the samples to 16 bits, encodes, flushes and then writes the Info frame over
 * the start, in that order. An empty result means failure.
 */
#include "Mp3Encoder.h"

#include <lame/lame.h>
#include <mutex>

namespace {

// LAME fills shared tables while it sets up; one set-up at a time keeps the threads apart.
std::mutex setupLock;

// The caller owns the handle and must close it; on failure it is already closed. The lock covers
// set-up only, so encoding itself can run in parallel.
lame_t openEncoder() {
    std::lock_guard<std::mutex> guard(setupLock);
    lame_t lame = lame_init();
    if (!lame) return nullptr;
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_in_samplerate(lame, SampleBuffer::rate);
    lame_set_out_samplerate(lame, SampleBuffer::rate);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, 64);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 1);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return nullptr;
    }
    return lame;
}

std::vector<short> toPcm(const SampleBuffer& audio) {
    std::vector<short> pcm(audio.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        // Clamping comes first because 1.5 would scale to about 49150, beyond a short; clamped it
        // gives 32767.
        const float clamped = std::clamp(audio.samples()[i], -1.0f, 1.0f);
        pcm[i] = short(std::lround(clamped * 32767.0f));
    }
    return pcm;
}

}  // namespace

std::vector<unsigned char> Mp3Encoder::encode(const SampleBuffer& audio) {
    lame_t lame = openEncoder();
    if (!lame) return {};
    std::vector<short> pcm = toPcm(audio);
    // LAME's documented worst case is 1.25 bytes per sample plus 7200; the rest is extra room.
    std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200 + 16384);
    int written = lame_encode_buffer(lame, pcm.data(), pcm.data(), int(pcm.size()), mp3.data(), int(mp3.size()));
    if (written >= 0) {
        const int tail = lame_encode_flush(lame, mp3.data() + written, int(mp3.size()) - written);
        written = tail >= 0 ? written + tail : -1;
    }
    // The stream starts with room for the Info frame; now that the frames are counted, fill it.
    if (written > 0) {
        const std::size_t tag = lame_get_lametag_frame(lame, mp3.data(), mp3.size());
        if (tag == 0 || tag > std::size_t(written)) written = -1;
    }
    lame_close(lame);
    if (written <= 0) return {};
    mp3.resize(std::size_t(written));
    return mp3;
}
