// The module's AAudio output against a stand-in libaaudio.so (the phone's is not on this
// machine): the stream it asks for, its callback filled from the device's mixer at the device's
// own rate, a stream that does not fit refused, a stream the device takes away opened again, and
// no AAudio at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <dlfcn.h>
#include <memory>

#include "AAudioOutput.h"
#include "DeviceAudio.h"
#include "engine/audio/PcmMixer.h"
#include "engine/base/Log.h"

namespace {

class FakeAAudio {
public:
    FakeAAudio() : handle_(dlopen(PB_FAKE_AAUDIO, RTLD_NOW | RTLD_LOCAL)) {}
    ~FakeAAudio() {
        if (handle_) dlclose(handle_);
    }
    bool loaded() const { return handle_ != nullptr; }
    void setDeviceRate(int rate) { call<void (*)(int)>("fake_aaudio_set_device_rate")(rate); }
    void run(int frames) { call<void (*)(int)>("fake_aaudio_run")(frames); }
    int openStreams() { return call<int (*)()>("fake_aaudio_open_streams")(); }
    int starts() { return call<int (*)()>("fake_aaudio_starts")(); }
    void disconnect() { call<void (*)()>("fake_aaudio_disconnect")(); }
    std::vector<std::int16_t> lastPcm() {
        int count = 0;
        const std::int16_t* pcm = call<const std::int16_t* (*)(int*)>("fake_aaudio_last_pcm")(&count);
        return std::vector<std::int16_t>(pcm, pcm + count);
    }

private:
    template <typename F>
    F call(const char* name) {
        return reinterpret_cast<F>(dlsym(handle_, name));
    }
    void* handle_;
};

class AAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fake.loaded()) << dlerror();
        engine::Log::addSink(logSink);
        tone.channels = 1;
        tone.samples.assign(100000, 1234);
    }
    void TearDown() override {
        engine::MixerCommand silence;
        silence.kind = engine::MixerCommand::Kind::StopAll;
        DeviceAudio::mixer().submit(silence);
        fake.setDeviceRate(0);
        engine::Log::removeSink(logSink);
    }

    // The device's mixer plays `sound` from its next pull on. The command is stamped far ahead
    // of anything the process's mixer has played, so it matches the clocks anew and plays at once.
    void playNow(const engine::PcmSound& sound, bool loop) {
        engine::MixerCommand play;
        play.kind = engine::MixerCommand::Kind::Play;
        play.sound = &sound;
        play.id = 1;
        play.loop = loop;
        play.at = std::int64_t(1) << 40;
        ASSERT_TRUE(DeviceAudio::mixer().submit(play));
    }
    void playTone() { playNow(tone, true); }

    FakeAAudio fake;  // loaded first, so the output's dlopen finds it already there
    engine::PcmSound tone;
    std::shared_ptr<engine::MemoryLogSink> logSink = std::make_shared<engine::MemoryLogSink>();
};

TEST_F(AAudioOutputTest, TheStreamsCallbackPlaysTheDevicesMixer) {
    playTone();
    {
        AAudioOutput output(PB_FAKE_AAUDIO);
        ASSERT_TRUE(output.start());
        EXPECT_TRUE(output.isPlaying());
        EXPECT_TRUE(output.start());  // already playing: the same stream
        EXPECT_EQ(fake.openStreams(), 1);
        EXPECT_EQ(fake.lastPcm(), std::vector<std::int16_t>(2 * 480, 1234));
        output.stop();
        output.stop();
        EXPECT_EQ(fake.openStreams(), 0);
        EXPECT_TRUE(output.start());
    }
    EXPECT_EQ(fake.openStreams(), 0);  // the output closes its stream when it goes
    EXPECT_TRUE(logSink->lines().empty());
}

TEST_F(AAudioOutputTest, AStreamTheDeviceTakesAwayIsOpenedAgain) {
    AAudioOutput output(PB_FAKE_AAUDIO);
    ASSERT_TRUE(output.start());
    const int starts = fake.starts();
    output.restartIfLost();
    EXPECT_EQ(fake.starts(), starts);  // nothing lost, nothing done
    fake.disconnect();
    output.restartIfLost();
    EXPECT_EQ(fake.starts(), starts + 1);
    EXPECT_EQ(fake.openStreams(), 1);
    EXPECT_TRUE(output.isPlaying());
}

// Most phones mix at 48 kHz: the stream opens at it and a 441 Hz tone of half a second, made at
// 44.1 kHz, is heard for half a second at 441 Hz.
TEST_F(AAudioOutputTest, AStreamAtTheDevicesRateHearsTheRightPitchAndLength) {
    constexpr int kDeviceRate = 48000;
    engine::PcmSound sine;
    sine.channels = 1;
    for (int i = 0; i < engine::PcmMixer::kRate / 2; ++i)
        sine.samples.push_back(
            std::int16_t(std::lround(8000 * std::sin(2 * M_PI * 441 * i / engine::PcmMixer::kRate))));
    AAudioOutput output(PB_FAKE_AAUDIO);
    ASSERT_TRUE(output.start());
    playNow(sine, false);
    fake.run(kDeviceRate);
    const std::vector<std::int16_t> heard = fake.lastPcm();
    long last = -1, crossings = 0;
    for (std::size_t frame = 0; frame < heard.size() / 2; ++frame) {
        if (heard[2 * frame] != 0) last = long(frame);
        if (frame > 0 && (heard[2 * frame - 2] < 0) != (heard[2 * frame] < 0)) ++crossings;
    }
    EXPECT_NEAR(last, kDeviceRate / 2, 2);  // half a second at the device's rate
    EXPECT_NEAR(crossings, 441, 2);         // 441 cycles of two crossings in half a second
    EXPECT_NEAR(*std::max_element(heard.begin(), heard.end()), 8000, 20);
    EXPECT_TRUE(logSink->lines().empty());
}

TEST_F(AAudioOutputTest, AStreamAtARateTheMixerDoesNotPlayIsRefusedAndTheHostPulls) {
    fake.setDeviceRate(4000);
    AAudioOutput output(PB_FAKE_AAUDIO);
    EXPECT_FALSE(output.start());
    EXPECT_FALSE(output.start());
    EXPECT_EQ(fake.openStreams(), 0);
    EXPECT_EQ(
        logSink->count("no AAudio (the stream is not stereo 16-bit at 8000 to 192000 Hz); the host pulls the sound"),
        1u);
}

TEST_F(AAudioOutputTest, WithoutTheLibraryTheHostPulls) {
    AAudioOutput output("libpicturebook-no-such-aaudio.so");
    EXPECT_FALSE(output.start());
    EXPECT_FALSE(output.start());
    output.stop();
    output.restartIfLost();
    EXPECT_FALSE(output.isPlaying());
    EXPECT_EQ(logSink->count("no AAudio (libpicturebook-no-such-aaudio.so is not there); the host pulls the sound"),
              1u);
}

}  // namespace
