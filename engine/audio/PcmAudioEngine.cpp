#include "engine/audio/PcmAudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundFileDecoder.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

constexpr float kLowestPitch = 0.25f, kHighestPitch = 4.0f;

bool readThroughFileLayer(const std::string& file, std::vector<std::uint8_t>& bytes, std::string& problem) {
    return FileUtils::getInstance()->readFile(file, bytes, problem);
}

float finiteOr(float value, float otherwise) { return std::isfinite(value) ? value : otherwise; }

}  // namespace

PcmAudioEngine::PcmAudioEngine(PcmMixer& mixer, Clock clock, FileReader reader)
    : mixer_(mixer), clock_(std::move(clock)), reader_(reader ? std::move(reader) : FileReader(readThroughFileLayer)) {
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
    std::vector<std::shared_ptr<const PcmSound>> sounds;
    for (auto& [path, sound] : sounds_)
        if (sound) sounds.push_back(std::move(sound));
    mixer_.park(std::move(sounds), waiting_.empty());
}

MixerCommand PcmAudioEngine::command(MixerCommand::Kind kind) const {
    MixerCommand made;
    made.kind = kind;
    made.at = presentFrame();
    return made;
}

std::int64_t PcmAudioEngine::presentFrame() const { return std::llround(std::max(0.0, now()) * PcmMixer::kRate); }

void PcmAudioEngine::send(const MixerCommand& command) {
    flush();
    if (waiting_.empty() && mixer_.submit(command)) return;
    waiting_.push_back(command);
    if (waiting_.size() > kMostWaiting) collapseWaiting();
}

// Effects that waited this long are stale; the music and the volumes are not.
void PcmAudioEngine::collapseWaiting() {
    waiting_.clear();
    for (auto& effect : effects_) effect.reset();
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

const PcmSound* PcmAudioEngine::soundFor(const std::string& path) {
    const auto found = sounds_.find(path);
    if (found != sounds_.end()) return found->second.get();
    std::vector<std::uint8_t> bytes;
    std::string problem;
    DecodedSound decoded;
    if (reader_(path, bytes, problem))
        decoded = SoundFileDecoder::decode(bytes);
    else
        decoded.problem = problem;
    if (!decoded.sound) unplayable_.report(path, decoded.problem);
    return sounds_.emplace(path, std::move(decoded.sound)).first->second.get();
}

unsigned PcmAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    const std::string path = resolvePath(file);
    const PcmSound* sound = soundFor(path);
    if (!sound) return id;
    const int voice = voiceForNewEffect();
    if (voice < 0) {
        unplayable_.report(path, "every channel is busy with a looping effect");
        return id;
    }
    const float rate = std::clamp(finiteOr(pitch, 1.0f), kLowestPitch, kHighestPitch);
    const float side = std::clamp(finiteOr(pan, 0.0f), -1.0f, 1.0f);
    MixerCommand play = command(MixerCommand::Kind::Play);
    play.voice = std::uint16_t(voice);
    play.id = id;
    play.sound = sound;
    play.loop = loop;
    play.step = double(rate) * sound->sampleRate / PcmMixer::kRate;
    play.left = side > 0 ? 1 - side : 1;
    play.right = side < 0 ? 1 + side : 1;
    play.gain = std::max(finiteOr(gain, 1.0f), 0.0f);
    send(play);
    effects_[std::size_t(voice)] = Effect{id, loop, SimulatedPlayback(now(), sound->seconds() / rate, loop)};
    return id;
}

// A free voice, else the one whose effect that does not loop started first; -1 if all loop.
int PcmAudioEngine::voiceForNewEffect() {
    const double at = now();
    int oldest = -1;
    for (int voice = 0; voice < PcmMixer::kVoices; ++voice) {
        const std::optional<Effect>& effect = effects_[std::size_t(voice)];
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
    stop.id = id;
    send(stop);
    effects_[std::size_t(voice)].reset();
}

void PcmAudioEngine::stopAllEffects() {
    send(command(MixerCommand::Kind::StopAll));
    for (auto& effect : effects_) effect.reset();
}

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
    const PcmSound* sound = soundFor(resolvePath(file));
    if (!sound) {
        stopBackgroundMusic();
        return;
    }
    MixerCommand play = command(MixerCommand::Kind::PlayMusic);
    play.sound = sound;
    play.loop = loop;
    play.step = double(sound->sampleRate) / PcmMixer::kRate;
    send(play);
    musicPlay_ = play;
    music_.emplace(now(), sound->seconds(), loop);
}

void PcmAudioEngine::stopBackgroundMusic(bool /*releaseData*/) {
    send(command(MixerCommand::Kind::StopMusic));
    music_.reset();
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
    mixer_.releaseParked();
    const double at = now();
    for (auto& effect : effects_)
        if (effect && !effect->playback.isPlaying(at)) effect.reset();
}

}  // namespace engine
