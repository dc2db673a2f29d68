// The module's AAudio output against a stand-in libaaudio.so (the phone's is not on this
// machine): the stream it asks for, its callback filled from the device's mixer, a stream that
// does not fit refused, a stream the device takes away opened again, and no AAudio at all.
#include <gtest/gtest.h>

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

    // The device's mixer plays the tone from now on.
    void playTone() {
        engine::MixerCommand play;
        play.kind = engine::MixerCommand::Kind::Play;
        play.sound = &tone;
        play.id = 1;
        play.loop = true;
        ASSERT_TRUE(DeviceAudio::mixer().submit(play));
    }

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

TEST_F(AAudioOutputTest, AStreamOfAnotherRateIsRefusedAndTheHostPulls) {
    fake.setDeviceRate(48000);
    AAudioOutput output(PB_FAKE_AAUDIO);
    EXPECT_FALSE(output.start());
    EXPECT_FALSE(output.start());
    EXPECT_EQ(fake.openStreams(), 0);
    EXPECT_EQ(logSink->count("no AAudio (the stream is not 44100 Hz stereo 16-bit); the host pulls the sound"), 1u);
}

TEST_F(AAudioOutputTest, WithoutTheLibraryTheHostPulls) {
    AAudioOutput output("libpicturebook-no-such-aaudio.so");
    EXPECT_FALSE(output.start());
    EXPECT_FALSE(output.start());
    output.stop();
    output.restartIfLost();
    EXPECT_FALSE(output.isPlaying());
    EXPECT_EQ(logSink->count("no AAudio (libpicturebook-no-such-aaudio.so is not there); the host pulls the sound"), 1u);
}

}  // namespace
