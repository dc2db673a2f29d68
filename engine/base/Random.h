#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace engine {

// Source of the 32-bit random draws the book makes. Production uses the C
// library's arc4random; tests and `--seed` runs swap in a seeded source.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::uint32_t next() = 0;

    static RandomSource& current();
    // Installs a source; null restores arc4random.
    static void install(std::shared_ptr<RandomSource> source);
};

// The C library's arc4random. Draws are taken from arc4random_buf in blocks:
// on some C libraries each single call costs a system call.
class SystemRandom : public RandomSource {
public:
    std::uint32_t next() override;

private:
    std::uint32_t block_[256];
    std::size_t used_ = 256;
};

// Reproducible draws (xorshift over a splitmix-expanded seed).
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed);
    std::uint32_t next() override;

private:
    std::uint64_t state_;
};

// Plays back a fixed list, then repeats its last value; for tests that need an exact draw.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::initializer_list<std::uint32_t> values);
    std::uint32_t next() override;
    void push(std::uint32_t value);

private:
    std::vector<std::uint32_t> values_;
    std::size_t index_ = 0;
};

// The book's draws read like the C call they stand for.
std::uint32_t arc4random();

}  // namespace engine
