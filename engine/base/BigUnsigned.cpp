/*
 * Does exact arithmetic on 32-bit limbs, with 64-bit intermediates carrying from one limb to the
 * next. Zero is the empty vector, and every operation leaves the top limb nonzero; compare and
 * decimal depend on that. The changing operations work in place, and most return the object so
 * that calls can be chained.
 */
#include "engine/base/BigUnsigned.h"

#include <algorithm>

namespace engine {

BigUnsigned::BigUnsigned(std::uint64_t value) {
    while (value != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
        value >>= 32;
    }
}

void BigUnsigned::trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

// The carry cannot overflow: the largest limb times the largest factor, plus a 32-bit carry, still
// fits 64 bits. A zero value has no limbs, so the addend alone becomes the result.
BigUnsigned& BigUnsigned::multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
        const std::uint64_t product = std::uint64_t(limb) * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    // A factor of 0 leaves zero limbs behind.
    trim();
    return *this;
}

// An exponent of 20 multiplies by 10^9 twice and then by 100.
BigUnsigned& BigUnsigned::multiplyByPow10(unsigned exponent) {
    constexpr unsigned kChunk = 9;  // 10^9 is the largest power of ten in 32 bits
    for (; exponent >= kChunk; exponent -= kChunk) multiplyAdd(1000000000u);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 10;
    return multiplyAdd(rest);
}

BigUnsigned& BigUnsigned::shiftLeft(unsigned bits) {
    // Zero must stay empty; inserting whole limbs below would break the no-leading-zeros rule.
    if (limbs_.empty()) return *this;
    const unsigned whole = bits / 32, part = bits % 32;
    // With part 0 the carry would need a shift by 32, which is undefined for a 32-bit limb.
    // Shifting 1 by 40 makes the limb 256, then puts one zero limb below it.
    if (part != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint32_t next = limb >> (32 - part);
            limb = (limb << part) | carry;
            carry = next;
        }
        if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0u);
    return *this;
}

BigUnsigned& BigUnsigned::operator+=(const BigUnsigned& other) {
    if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0u);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint64_t sum = std::uint64_t(limbs_[i]) + (i < other.limbs_.size() ? other.limbs_[i] : 0u) + carry;
        limbs_[i] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    return *this;
}

BigUnsigned& BigUnsigned::operator-=(const BigUnsigned& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::int64_t difference = std::int64_t(limbs_[i]) - (i < other.limbs_.size() ? other.limbs_[i] : 0u) - borrow;
        borrow = difference < 0 ? 1 : 0;
        // A negative difference borrows 2^32 from the next limb. Taking 1 from the limbs {0, 1}
        // gives {0xFFFFFFFF, 0}, and trim drops the top.
        limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    trim();
    return *this;
}

// Long division from the top limb down. The remainder stays below the divisor, so each quotient
// fits 32 bits; the divisor must not be 0.
std::uint32_t BigUnsigned::divideSmall(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
        const std::uint64_t part = (remainder << 32) | limbs_[i];
        limbs_[i] = static_cast<std::uint32_t>(part / divisor);
        remainder = part % divisor;
    }
    trim();
    return static_cast<std::uint32_t>(remainder);
}

std::string BigUnsigned::decimal() const {
    BigUnsigned rest = *this;
    std::string text;
    // Digits come out lowest first and are reversed at the end. The body runs once even for zero,
    // giving "0".
    do {
        text.push_back(static_cast<char>('0' + rest.divideSmall(10)));
    } while (!rest.limbs_.empty());
    return std::string(text.rbegin(), text.rend());
}

int BigUnsigned::compare(const BigUnsigned& a, const BigUnsigned& b) {
    // Without leading zero limbs, the longer number is the larger.
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
}

}  // namespace engine
