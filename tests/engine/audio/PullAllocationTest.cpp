// The audio thread's pull must not allocate or free: on a device it runs at a high priority
// while the engine's thread may hold the allocator's lock. This program's operator new and
// delete count what the current thread does while a pull runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/audio/PcmMixer.h"

namespace {
thread_local bool counting = false;
thread_local int heapCalls = 0;
}  // namespace

// gcc takes a replaced operator delete's free() for a mismatch with the operator new it pairs.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    if (counting) ++heapCalls;
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    if (counting && block) ++heapCalls;
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

namespace engine {
namespace {

TEST(PullAllocation, APullWithEveryKindOfCommandNeitherAllocatesNorFrees) {
    PcmSound sound;
    sound.channels = 2;
    sound.sampleRate = 22050;
    sound.samples.assign(2 * 22050, 3000);
    PcmMixer mixer;
    std::vector<std::int16_t> out(2 * 441);
    using Kind = MixerCommand::Kind;
    const Kind kinds[] = {Kind::Play,        Kind::PauseAll, Kind::ResumeAll, Kind::EffectsVolume, Kind::PlayMusic,
                          Kind::MusicVolume, Kind::Stop,     Kind::StopMusic, Kind::StopAll};
    int calls = 0;
    bool heard = false;
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 9; ++i) {
            MixerCommand command;
            command.kind = kinds[(round + i) % 9];
            command.sound = &sound;
            command.voice = std::uint16_t(i);
            command.id = unsigned(i + 1);
            command.step = 0.5 + 0.1 * i;
            command.loop = i % 2 == 0;
            command.value = 0.5f;
            command.at = std::int64_t(round) * 441 + 40 * i;
            ASSERT_TRUE(mixer.submit(command));
        }
        counting = true;
        mixer.pull(out.data(), 441);
        counting = false;
        calls += heapCalls;
        heapCalls = 0;
        heard = heard || out != std::vector<std::int16_t>(out.size(), 0);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(heard);
}

}  // namespace
}  // namespace engine
