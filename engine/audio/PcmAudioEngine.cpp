/*
 * Turns calls to play, stop and set volumes into time-stamped commands for the mixer, and keeps
 * its own records of what plays, from which it answers questions. A file goes through sourceFor()
 * to become a kept sound or a streamer, and the mixer gets a plain pointer to it. Because the
 * audio thread may still read through that pointer, sounds and streams let go of pass through
 * evicted_ or retiring_ to mixer_.park() instead of being freed here. update() has to be called
 * regularly: it moves the mixer's present, hands over the backlog, fills the streams and frees
 * what is parked.
 */
#include "engine/audio/PcmAudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundFileDecoder.h"
#include "engine/core/AssetStream.h"
#include "engine/core/FileUtils.h"

namespace engine {
namespace {

constexpr float kLowestPitch = 0.25f, kHighestPitch = 4.0f;

std::unique_ptr<AssetStream> openThroughFileLayer(const std::string& file, std::string& problem) {
    return FileUtils::getInstance()->openFile(file, problem);
}

// std::clamp would let a NaN through, since every comparison with it is false; callers replace it
// here first.
float finiteOr(float value, float otherwise) { return std::isfinite(value) ? value : otherwise; }

}  // namespace

PcmAudioEngine::PcmAudioEngine(PcmMixer& mixer, Clock clock, Opener opener)
    : mixer_(mixer), clock_(std::move(clock)), opener_(opener ? std::move(opener) : Opener(openThroughFileLayer)) {
    // Frees what an earlier engine left parked in this mixer, as far as the mixer is done with it.
    mixer_.releaseParked();
    // A mixer may outlive an earlier engine: start from silence at full volume.
    send(command(MixerCommand::Kind::StopAll));
    send(command(MixerCommand::Kind::StopMusic));
    for (auto kind : {MixerCommand::Kind::EffectsVolume, MixerCommand::Kind::MusicVolume}) {
        MixerCommand volume = command(kind);
        volume.value = 1.0f;
        send(volume);
    }
}

PcmAudioEngine::~PcmAudioEngine() {
    send(command(MixerCommand::Kind::StopAll));
    send(command(MixerCommand::Kind::StopMusic));
    flush();
    // The audio thread may still be mixing them: they go when it is past the stops.
    retireAllEffects();
    // Covers the records only; the sounds kept whole are owned by sounds_ and are added below.
    retireMusic();
    std::vector<std::shared_ptr<const void>> sounds = std::move(retiring_);
    for (auto& [path, kept] : sounds_)
        if (kept.sound) sounds.push_back(std::move(kept.sound));
    sounds.insert(sounds.end(), evicted_.begin(), evicted_.end());
    // If the stops did not all fit the ring, the mixer may go on playing these sounds, so they are
    // parked with no command to wait for and stay as long as the mixer does.
    mixer_.park(std::move(sounds), waiting_.empty());
}

MixerCommand PcmAudioEngine::command(MixerCommand::Kind kind) const {
    MixerCommand made;
    made.kind = kind;
    made.at = presentFrame();
    return made;
}

// A clock below zero counts as frame 0.
std::int64_t PcmAudioEngine::presentFrame() const { return std::llround(std::max(0.0, now()) * PcmMixer::kRate); }

void PcmAudioEngine::send(const MixerCommand& command) {
    // The backlog goes first, and a new command joins its end while any of it is left, so that no
    // command overtakes an earlier one.
    flush();
    if (waiting_.empty() && mixer_.submit(command)) return;
    waiting_.push_back(command);
    if (waiting_.size() > kMostWaiting) collapseWaiting();
}

// Effects that waited this long are stale; the music and the volumes are not.
void PcmAudioEngine::collapseWaiting() {
    waiting_.clear();
    // The StopAll below also ends effects the mixer already plays, so the records of all voices
    // go. Their streams stay in retiring_ until waiting_ is empty again.
    retireAllEffects();
    waiting_.push_back(command(MixerCommand::Kind::StopAll));
    MixerCommand volume = command(MixerCommand::Kind::EffectsVolume);
    volume.value = effectsVolume_;
    waiting_.push_back(volume);
    volume.kind = MixerCommand::Kind::MusicVolume;
    volume.value = musicVolume_;
    waiting_.push_back(volume);
    waiting_.push_back(music_ ? musicPlay_ : command(MixerCommand::Kind::StopMusic));
}

void PcmAudioEngine::flush() {
    while (!waiting_.empty() && mixer_.submit(waiting_.front())) waiting_.pop_front();
}

// A small file is decoded whole and kept; music and a longer file are decoded as they play.
PcmAudioEngine::Source PcmAudioEngine::sourceFor(const std::string& path, bool loop, bool music) {
    const auto found = sounds_.find(path);
    if (found != sounds_.end()) {
        // A sound already kept serves music too, without opening the file. uses_ is a counter and
        // not a time, so no two uses tie when keep() looks for the oldest.
        found->second.lastUse = ++uses_;
        return Source{found->second.sound.get(), nullptr};
    }
    if (UnplayableSounds::hasFailed(path)) return Source{};  // said once; not opened again
    std::string problem;
    std::unique_ptr<AssetStream> file = opener_(path, problem);
    if (file && (music || file->length() > kLongestWholeBytes)) {
        // Opened only to learn that it exists and how long it is; SoundStreamer gets the path and
        // the opener instead of this file.
        file.reset();
        if (auto streamer = SoundStreamer::open(path, loop, opener_, problem))
            return Source{nullptr, std::move(streamer)};
    } else if (file) {
        std::vector<std::uint8_t> bytes;
        DecodedSound decoded;
        if (file->readAll(bytes, problem)) decoded = SoundFileDecoder::decode(bytes);
        if (decoded.sound) return Source{keep(path, std::move(decoded.sound)), nullptr};
        // A reason given by the failed read goes before the decoder's.
        if (problem.empty()) problem = decoded.problem;
    }
    UnplayableSounds::report(path, problem);
    return Source{};
}

// Capacity and not size, because that is the memory held. The same sum is added in keep() and
// taken off at eviction, which works because a kept sound is const.
std::size_t PcmAudioEngine::bytesOf(const PcmSound& sound) { return sound.samples.capacity() * sizeof(std::int16_t); }

// Kept within kMostKeptBytes: the sounds used longest ago go first, but never one an effect plays.
const PcmSound* PcmAudioEngine::keep(const std::string& path, std::shared_ptr<const PcmSound> sound) {
    const PcmSound* kept = sound.get();
    keptBytes_ += bytesOf(*sound);
    // sourceFor() comes here only for a path that is not kept, so no entry is overwritten and
    // keptBytes_ stays the sum of the map.
    sounds_[path] = Kept{std::move(sound), ++uses_};
    // With 15 MiB kept, a new sound of 3 MiB makes 18, and idle sounds go until at least 2 MiB are
    // freed. The new sound is passed over, which keeps the returned pointer valid; when all others
    // play, the total stays above the limit.
    while (keptBytes_ > kMostKeptBytes) {
        auto oldest = sounds_.end();
        for (auto entry = sounds_.begin(); entry != sounds_.end(); ++entry) {
            const PcmSound* candidate = entry->second.sound.get();
            if (!candidate || candidate == kept || isPlaying(candidate)) continue;
            if (oldest == sounds_.end() || entry->second.lastUse < oldest->second.lastUse) oldest = entry;
        }
        if (oldest == sounds_.end()) break;
        keptBytes_ -= bytesOf(*oldest->second.sound);
        // The pointer is kept alive here, as a voice in the mixer may not be quite done with it.
        evicted_.push_back(std::move(oldest->second.sound));
        sounds_.erase(oldest);
    }
    return kept;
}

// Goes by the records and not by the clock: an effect counts until its voice is retired, and music
// until it is stopped or replaced, even after its end. This errs towards keeping a sound.
bool PcmAudioEngine::isPlaying(const PcmSound* sound) const {
    if (musicPlay_.sound == sound && music_) return true;
    return std::any_of(effects_.begin(), effects_.end(),
                       [sound](const std::optional<Effect>& effect) { return effect && effect->sound == sound; });
}

void PcmAudioEngine::retireAllEffects() {
    for (int voice = 0; voice < PcmMixer::kVoices; ++voice) retire(voice);
}

// Callers send the command that frees or replaces the voice first: the stream is parked behind the
// commands submitted by then. A sound decoded whole needs nothing here, since sounds_ owns it.
void PcmAudioEngine::retire(int voice) {
    std::optional<Effect>& effect = effects_[std::size_t(voice)];
    if (effect && effect->streamer) retiring_.push_back(effect->streamer->sharedStream());
    effect.reset();
}

void PcmAudioEngine::retireMusic() {
    if (musicStreamer_) retiring_.push_back(musicStreamer_->sharedStream());
    musicStreamer_.reset();
}

unsigned PcmAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // An id is used up even when nothing plays. 0 is skipped when the counter wraps, because
    // voiceOf() takes it for no effect.
    const unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    const std::string path = resolvePath(file);
    Source source = sourceFor(path, loop, false);
    if (!source) return id;
    const int voice = voiceForNewEffect();
    if (voice < 0) {
        unplayable_.refuse(path, "every channel is busy with a looping effect");
        return id;
    }
    const float rate = std::clamp(finiteOr(pitch, 1.0f), kLowestPitch, kHighestPitch);
    const float side = std::clamp(finiteOr(pan, 0.0f), -1.0f, 1.0f);
    MixerCommand play = command(MixerCommand::Kind::Play);
    play.voice = std::uint16_t(voice);
    play.id = id;
    play.sound = source.sound;
    play.stream = source.stream();
    play.loop = loop;
    // Source frames for each frame at the mixer's rate: a 22050 Hz sound at pitch 2 moves through
    // 44100 source frames a second.
    play.step = double(rate) * source.sampleRate() / PcmMixer::kRate;
    // Pan 0.5 gives left 0.5 and right 1; pan -0.25 gives left 1 and right 0.75.
    play.left = side > 0 ? 1 - side : 1;
    play.right = side < 0 ? 1 + side : 1;
    play.gain = std::max(finiteOr(gain, 1.0f), 0.0f);
    send(play);
    retire(voice);  // after the play that replaces it in the mixer
    // The length is divided by the pitch: 3 seconds at pitch 2 are over after 1.5 on the engine's
    // clock.
    effects_[std::size_t(voice)] = Effect{id, loop, SimulatedPlayback(now(), source.seconds() / rate, loop),
                                          source.sound, std::move(source.streamer)};
    return id;
}

// A free voice, else the one whose effect that does not loop started first; -1 if all loop.
int PcmAudioEngine::voiceForNewEffect() {
    const double at = now();
    int oldest = -1;
    for (int voice = 0; voice < PcmMixer::kVoices; ++voice) {
        const std::optional<Effect>& effect = effects_[std::size_t(voice)];
        // An effect that has ended leaves its voice free even before update() has cleared the
        // record.
        if (!effect || !effect->playback.isPlaying(at)) return voice;
        if (!effect->loop && (oldest < 0 || effect->id < effects_[std::size_t(oldest)]->id)) oldest = voice;
    }
    return oldest;
}

int PcmAudioEngine::voiceOf(unsigned id) const {
    if (id == 0) return -1;
    for (int voice = 0; voice < PcmMixer::kVoices; ++voice)
        if (effects_[std::size_t(voice)] && effects_[std::size_t(voice)]->id == id) return voice;
    return -1;
}

void PcmAudioEngine::stopEffect(unsigned id) {
    const int voice = voiceOf(id);
    if (voice < 0) return;
    MixerCommand stop = command(MixerCommand::Kind::Stop);
    stop.voice = std::uint16_t(voice);
    // The mixer compares the id, so a Stop cannot end another effect that has taken the voice.
    stop.id = id;
    send(stop);
    retire(voice);
}

void PcmAudioEngine::stopAllEffects() {
    send(command(MixerCommand::Kind::StopAll));
    retireAllEffects();
}

// Pauses the effects that exist now; the music goes on, and an effect started later plays at once.
// The records pause with the mixer, so that their ends move by the same time.
void PcmAudioEngine::pauseAllEffects() {
    send(command(MixerCommand::Kind::PauseAll));
    const double at = now();
    for (auto& effect : effects_)
        if (effect) effect->playback.pause(at);
}

void PcmAudioEngine::resumeAllEffects() {
    send(command(MixerCommand::Kind::ResumeAll));
    const double at = now();
    for (auto& effect : effects_)
        if (effect) effect->playback.resume(at);
}

void PcmAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(finiteOr(volume, 1.0f), 0.0f, 1.0f);
    MixerCommand change = command(MixerCommand::Kind::EffectsVolume);
    change.value = effectsVolume_;
    send(change);
}

void PcmAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    Source source = sourceFor(resolvePath(file), loop, true);
    // A file that cannot play still ends the music before it.
    if (!source) {
        stopBackgroundMusic();
        return;
    }
    MixerCommand play = command(MixerCommand::Kind::PlayMusic);
    play.sound = source.sound;
    play.stream = source.stream();
    play.loop = loop;
    play.step = double(source.sampleRate()) / PcmMixer::kRate;
    send(play);
    retireMusic();  // after the play that replaces it in the mixer
    // Kept with its original stamp, for collapseWaiting() to send again and for isPlaying() to
    // find the sound in use.
    musicPlay_ = play;
    music_.emplace(now(), source.seconds(), loop);
    musicStreamer_ = std::move(source.streamer);
}

void PcmAudioEngine::stopBackgroundMusic(bool /*releaseData*/) {
    send(command(MixerCommand::Kind::StopMusic));
    music_.reset();
    retireMusic();
}

void PcmAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(finiteOr(volume, 1.0f), 0.0f, 1.0f);
    MixerCommand change = command(MixerCommand::Kind::MusicVolume);
    change.value = musicVolume_;
    send(change);
}

bool PcmAudioEngine::isBackgroundMusicPlaying() const { return music_ && music_->isPlaying(now()); }

bool PcmAudioEngine::isEffectPlaying(unsigned id) const {
    const int voice = voiceOf(id);
    return voice >= 0 && effects_[std::size_t(voice)]->playback.isPlaying(now());
}

void PcmAudioEngine::update() {
    // Before the backlog: whatever the mixer takes after this is no older than this present.
    mixer_.setPresent(presentFrame());
    flush();
    const double at = now();
    for (int voice = 0; voice < PcmMixer::kVoices; ++voice) {
        std::optional<Effect>& effect = effects_[std::size_t(voice)];
        if (!effect) continue;
        if (effect->playback.isPlaying(at)) {
            if (effect->streamer) effect->streamer->fill(kFillFrames);
            continue;
        }
        // A stream ends where its length said, whatever its decoder finds after.
        if (effect->streamer) {
            MixerCommand stop = command(MixerCommand::Kind::Stop);
            stop.voice = std::uint16_t(voice);
            stop.id = effect->id;
            send(stop);
        }
        // Only drops the record for a sound decoded whole: its voice in the mixer ends by itself,
        // so no Stop was sent.
        retire(voice);
    }
    if (musicStreamer_) musicStreamer_->fill(kFillFrames);
    // Streams go once the mixer has taken the commands that let go of them; a sound let go of
    // from the kept ones once a second more has been heard, by when a voice that was ending it has.
    if (waiting_.empty() && !retiring_.empty()) {
        // With waiting_ empty, every command sent so far is in the ring, including those that let
        // go of these streams.
        mixer_.park(std::move(retiring_), true);
        retiring_.clear();
    }
    if (waiting_.empty() && !evicted_.empty()) {
        mixer_.park(std::move(evicted_), true, presentFrame() + PcmMixer::kRate);
        evicted_.clear();
    }
    // Runs here so that memory is freed on the engine's thread and not while the audio thread
    // mixes.
    mixer_.releaseParked();
}

}  // namespace engine
