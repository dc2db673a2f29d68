// Decimal text costs (`NumberText`): printing and reading back random finite doubles and floats
// (all 17 and 9 digits), and the short decimals files, the store and the traces mostly hold.
// The standard library's own conversions (where the runtime has them) run beside, as the yardstick.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/base/NumberText.h"

namespace {

constexpr std::size_t kCount = 1024;

// Draws whole bit patterns rather than numbers from a range, so the values spread over all
// exponents, both signs and subnormals. Bits has to be as wide as T, since sizeof(T) bytes are
// copied out of it.
template <typename T, typename Bits>
std::vector<T> randomValues() {
    // The fixed seed gives every run, and every benchmark that calls this, the same values.
    std::mt19937_64 random(7);
    std::vector<T> values;
    while (values.size() < kCount) {
        const Bits bits = static_cast<Bits>(random());
        T value;
        std::memcpy(&value, &bits, sizeof value);
        // Patterns that are infinite or NaN are thrown away, hence a loop on the size reached and
        // not on a count of draws.
        if (std::isfinite(value)) values.push_back(value);
    }
    return values;
}

std::vector<double> shortValues() {
    std::mt19937_64 random(8);
    std::vector<double> values;
    // Whole thousandths from 0 to 199.999: a draw that leaves 123456 becomes 123.456, and 5000
    // becomes 5.
    for (std::size_t i = 0; i < kCount; ++i) values.push_back(double(random() % 200000) / 1000.0);
    return values;
}

template <typename T>
std::vector<std::string> textsOf(const std::vector<T>& values) {
    std::vector<std::string> texts;
    for (T value : values) texts.push_back(engine::NumberText::format(value));
    return texts;
}

// The caller builds the values before this is entered, so the loop times formatting alone. One
// iteration covers the whole list, and the items count turns that into a rate per number.
template <typename T>
void format(benchmark::State& state, const std::vector<T>& values) {
    for (auto _ : state)
        for (T value : values) benchmark::DoNotOptimize(engine::NumberText::format(value));
    state.SetItemsProcessed(state.iterations() * std::int64_t(values.size()));
}

// T appears only in the body, so callers have to name it, as in read<double>.
template <typename T>
void read(benchmark::State& state, const std::vector<std::string>& texts) {
    for (auto _ : state)
        for (const std::string& text : texts) {
            T value = 0;
            benchmark::DoNotOptimize(engine::NumberText::readLeading(text, value));
            // The parsed number is kept alive as well as the call's result, or the compiler could
            // drop the work of storing it.
            benchmark::DoNotOptimize(value);
        }
    state.SetItemsProcessed(state.iterations() * std::int64_t(texts.size()));
}

void BM_FormatDouble(benchmark::State& state) { format(state, randomValues<double, std::uint64_t>()); }
void BM_FormatFloat(benchmark::State& state) { format(state, randomValues<float, std::uint32_t>()); }
void BM_FormatShortDecimal(benchmark::State& state) { format(state, shortValues()); }
void BM_ReadDouble(benchmark::State& state) { read<double>(state, textsOf(randomValues<double, std::uint64_t>())); }
void BM_ReadFloat(benchmark::State& state) { read<float>(state, textsOf(randomValues<float, std::uint32_t>())); }
void BM_ReadShortDecimal(benchmark::State& state) { read<double>(state, textsOf(shortValues())); }
BENCHMARK(BM_FormatDouble);
BENCHMARK(BM_FormatFloat);
BENCHMARK(BM_FormatShortDecimal);
BENCHMARK(BM_ReadDouble);
BENCHMARK(BM_ReadFloat);
BENCHMARK(BM_ReadShortDecimal);

#if defined(__cpp_lib_to_chars)
void BM_StdToCharsDouble(benchmark::State& state) {
    const std::vector<double> values = randomValues<double, std::uint64_t>();
    // The longest shortest-form double takes 24 characters, such as -1.7976931348623157e+308, and
    // to_chars adds no terminator, so 32 are enough.
    char buffer[32];
    for (auto _ : state)
        for (double value : values) benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, value));
    state.SetItemsProcessed(state.iterations() * std::int64_t(values.size()));
}
void BM_StdFromCharsDouble(benchmark::State& state) {
    // The same texts as in BM_ReadDouble, printed by NumberText from the same seed, so the two
    // readers can be compared directly.
    const std::vector<std::string> texts = textsOf(randomValues<double, std::uint64_t>());
    for (auto _ : state)
        for (const std::string& text : texts) {
            double value = 0;
            benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
            benchmark::DoNotOptimize(value);
        }
    state.SetItemsProcessed(state.iterations() * std::int64_t(texts.size()));
}
BENCHMARK(BM_StdToCharsDouble);
BENCHMARK(BM_StdFromCharsDouble);
#endif

}  // namespace
