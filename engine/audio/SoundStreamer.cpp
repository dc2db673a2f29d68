/*
 * Decodes a WAV or MP3 file piece by piece into a PcmStream. open() reads the start of the file,
 * decodes the first frames to learn the format and creates the stream; each later fill() tops up
 * the ring. Both go through decode(), which hides the file's kind and the restarts of a looping
 * sound, and whose 0 means that the sound is over for good. start() sets up one pass over the
 * file, so it runs at opening and again at each loop.
 */
#include "engine/audio/SoundStreamer.h"

#include <algorithm>

#include "engine/audio/SoundFileInfo.h"

namespace engine {
namespace {
constexpr std::size_t kStartBytes = 64 * 1024;  // holds a WAV's headers, an MP3's first frames
constexpr std::size_t kReadBytes = 16 * 1024;
constexpr std::size_t kBlockFrames = 4096;
// Frames the reader moved past (a stall) are dropped at most this many to a fill.
constexpr std::size_t kMostDropped = 48000 * 60;

// Up to `count` bytes of the file into `bytes`; false, with the reason, when it cannot read on.
bool readSome(AssetStream& file, std::vector<std::uint8_t>& bytes, std::size_t count, std::string& problem) {
    // Reads until `count` bytes or the end of the file, so a shorter result means the end; start()
    // and decodeMp3() rely on this. After a failure the buffer keeps its full size, including
    // bytes that were never read.
    bytes.resize(count);
    std::size_t filled = 0;
    while (filled < count) {
        const std::ptrdiff_t got = file.read(bytes.data() + filled, count - filled, problem);
        if (got < 0) return false;
        if (got == 0) break;
        filled += std::size_t(got);
    }
    bytes.resize(filled);
    return true;
}
}  // namespace

std::unique_ptr<SoundStreamer> SoundStreamer::open(const std::string& path, bool loop, Opener opener,
                                                   std::string& problem) {
    std::unique_ptr<SoundStreamer> streamer(new SoundStreamer(path, loop, std::move(opener)));
    if (!streamer->start(problem)) return nullptr;
    // The first frames tell an MP3's rate and channels; the stream is made for them.
    std::vector<std::int16_t> first;
    std::size_t frames = 0;
    streamer->decoded_.resize(2 * kBlockFrames);
    while (frames < kFirstFrames) {
        const std::size_t got =
            streamer->decode(streamer->decoded_.data(), std::min(kBlockFrames, kFirstFrames - frames));
        if (got == 0) break;
        const std::size_t channels = std::size_t(streamer->channels());
        first.insert(first.end(), streamer->decoded_.begin(), streamer->decoded_.begin() + long(got * channels));
        frames += got;
    }
    if (frames == 0) {
        if (problem.empty()) problem = streamer->wav_ ? "the WAV file holds no sound" : streamer->mp3_->problem();
        if (problem.empty()) problem = "not a WAV or MP3 sound";
        return nullptr;
    }
    const int rate = streamer->wav_ ? streamer->layout_.sampleRate : streamer->mp3_->sampleRate();
    streamer->stream_ = std::make_shared<PcmStream>(streamer->channels(), rate);
    streamer->stream_->write(first.data(), frames);
    // A short sound may end within these first frames, before fill() has run.
    if (streamer->ended_) streamer->stream_->finish();
    return streamer;
}

// Opens the file at its start: its first bytes, its kind, its length.
bool SoundStreamer::start(std::string& problem) {
    file_ = opener_(path_, problem);
    if (!file_) return false;
    const std::size_t fileBytes = file_->length();
    if (!readSome(*file_, start_, kStartBytes, problem)) return false;
    if (start_.empty()) {
        problem = "the file is empty";
        return false;
    }
    fileEnded_ = start_.size() < kStartBytes;
    passFrames_ = 0;
    wav_ = WavDecoder::recognises(start_);
    if (wav_) {
        layout_ = WavDecoder::layout(start_);
        if (!layout_.problem.empty()) {
            problem = layout_.problem;
            return false;
        }
        // A header may claim more than the file holds: 1000000 bytes declared at offset 44 of a
        // 500044-byte file leave 500000.
        dataLeft_ = std::min(layout_.dataBytes, fileBytes > layout_.dataOffset ? fileBytes - layout_.dataOffset : 0);
        // From here start_ begins with sample data, which decodeWav() uses up before it reads on
        // in the file.
        start_.erase(start_.begin(), start_.begin() + long(std::min(layout_.dataOffset, start_.size())));
    } else {
        mp3_ = std::make_unique<Mp3Feed>();
        if (!mp3_->ready() || !mp3_->feed(start_.data(), start_.size())) {
            problem = mp3_->problem();
            return false;
        }
    }
    // A length already found is kept when a loop starts the file again.
    if (seconds_ == 0) seconds_ = measure(fileBytes);
    return true;
}

double SoundStreamer::measure(std::size_t fileBytes) const {
    if (wav_) return double(dataLeft_ / layout_.frameBytes) / layout_.sampleRate;
    const double declared = SoundFileInfo::declaredSeconds(start_);
    if (declared > 0) return declared;
    const double measured = SoundFileInfo::mp3DurationSeconds(start_);
    // Without a declared length the start is scaled by size: 4 s in 65536 bytes of a 655360-byte
    // file gives 40 s, an estimate when the bit rate varies.
    return start_.size() < fileBytes ? measured * double(fileBytes) / double(start_.size()) : measured;
}

std::size_t SoundStreamer::decode(std::int16_t* out, std::size_t most) {
    if (ended_) return 0;
    std::size_t frames = wav_ ? decodeWav(out, most) : decodeMp3(out, most);
    if (frames > 0) {
        passFrames_ += std::int64_t(frames);
        return frames;
    }
    // The end of one pass: a looping sound starts again, unless a whole pass gave nothing.
    std::string problem;
    // passFrames_ is tested before start(), which sets it back to 0. If the file cannot be opened
    // again, the sound ends and the reason is dropped.
    if (!loop_ || passFrames_ == 0 || !start(problem)) {
        ended_ = true;
        return 0;
    }
    frames = wav_ ? decodeWav(out, most) : decodeMp3(out, most);
    passFrames_ += std::int64_t(frames);
    if (frames == 0) ended_ = true;
    return frames;
}

std::size_t SoundStreamer::decodeWav(std::int16_t* out, std::size_t most) {
    const std::size_t wanted = std::min(most, dataLeft_ / layout_.frameBytes);
    if (wanted == 0) return 0;
    // The bytes of the first read come from the start, then from the file.
    std::size_t need = wanted * layout_.frameBytes;
    bytes_.assign(start_.begin(), start_.begin() + long(std::min(need, start_.size())));
    start_.erase(start_.begin(), start_.begin() + long(bytes_.size()));
    std::string problem;
    if (bytes_.size() < need) {
        std::vector<std::uint8_t> more;
        // A failed read leaves `more` at the size asked for, so it is emptied lest unread bytes be
        // played as sound.
        if (!readSome(*file_, more, need - bytes_.size(), problem)) more.clear();
        bytes_.insert(bytes_.end(), more.begin(), more.end());
    }
    // Rounds down, so a partial frame at a cut is left out.
    const std::size_t frames = bytes_.size() / layout_.frameBytes;
    // With 0 left the next call returns 0, which decode() takes as the end of the pass.
    dataLeft_ = frames < wanted ? 0 : dataLeft_ - frames * layout_.frameBytes;  // a file cut short ends here
    WavDecoder::convert(layout_, bytes_.data(), frames, out);
    return frames;
}

std::size_t SoundStreamer::decodeMp3(std::int16_t* out, std::size_t most) {
    for (;;) {
        std::size_t frames = 0;
        const Mp3Feed::Result result = mp3_->read(out, most, frames);
        if (result == Mp3Feed::Result::Samples) return frames;
        if (result != Mp3Feed::Result::NeedMore || fileEnded_) return 0;
        std::string problem;
        if (!readSome(*file_, bytes_, kReadBytes, problem) || bytes_.empty()) {
            // The decoder is asked once more for what it still holds; if it then wants more data,
            // the pass is over.
            fileEnded_ = true;
            continue;
        }
        fileEnded_ = bytes_.size() < kReadBytes;
        if (!mp3_->feed(bytes_.data(), bytes_.size())) return 0;
    }
}

void SoundStreamer::fill(std::size_t frames) {
    decoded_.resize(2 * kBlockFrames);
    std::size_t stored = 0, dropped = 0;
    for (;;) {
        // Both are read afresh each round, as the audio thread may move on meanwhile. With 8192
        // frames wanted and a reader that stays 10000 ahead, three full blocks of 4096 count as
        // dropped, though the third stores its last 2288 frames, and two more blocks store the
        // 8192.
        const std::int64_t behind = stream_->behind();
        const std::size_t room = stream_->room();
        const bool dropping = behind > 0 && dropped < kMostDropped;
        if (!dropping && (stored >= frames || room == 0)) return;
        // Held to the room when storing, since write() would discard the excess.
        const std::size_t most = dropping ? kBlockFrames : std::min({kBlockFrames, room, frames - stored});
        const std::size_t got = decode(decoded_.data(), most);
        if (got == 0) {
            stream_->finish();
            return;
        }
        stream_->write(decoded_.data(), got);
        (dropping ? dropped : stored) += got;
    }
}

}  // namespace engine
