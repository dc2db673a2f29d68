#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An unsigned integer of any size, with just the operations exact decimal <-> binary
// conversion needs: scaling by small factors and powers, adding, subtracting, comparing.
class BigUnsigned {
public:
    explicit BigUnsigned(std::uint64_t value = 0);

    BigUnsigned& multiplyAdd(std::uint32_t factor, std::uint32_t addend = 0);
    BigUnsigned& multiplyByPow10(unsigned exponent);
    BigUnsigned& shiftLeft(unsigned bits);
    BigUnsigned& operator+=(const BigUnsigned& other);
    // The caller guarantees other <= *this.
    BigUnsigned& operator-=(const BigUnsigned& other);

    // Divides in place, giving the remainder.
    std::uint32_t divideSmall(std::uint32_t divisor);
    std::string decimal() const;

    // Negative, zero or positive as a is less than, equal to or greater than b.
    static int compare(const BigUnsigned& a, const BigUnsigned& b);

private:
    void trim();

    std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limbs
};

inline bool operator<(const BigUnsigned& a, const BigUnsigned& b) { return BigUnsigned::compare(a, b) < 0; }
inline bool operator<=(const BigUnsigned& a, const BigUnsigned& b) { return BigUnsigned::compare(a, b) <= 0; }
inline bool operator>(const BigUnsigned& a, const BigUnsigned& b) { return BigUnsigned::compare(a, b) > 0; }
inline bool operator>=(const BigUnsigned& a, const BigUnsigned& b) { return BigUnsigned::compare(a, b) >= 0; }
inline BigUnsigned operator+(BigUnsigned a, const BigUnsigned& b) { return a += b; }

}  // namespace engine
