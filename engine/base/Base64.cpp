/*
 * Converts between bytes and base64 text, three bytes to four characters. Decoding gathers 6-bit
 * values in an accumulator and writes three bytes whenever four have come, then settles the short
 * tail after the loop. It is strict about padding but accepts a tail with none, so "TQ" and "TQ=="
 * both give "M".
 */
#include "engine/base/Base64.h"

#include <cstdint>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::optional<std::string> Base64::decode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int sextets = 0;  // sextets seen in the current group of four
    int padding = 0;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            // Padding only completes a group that already holds two or three sextets.
            if (sextets + padding < 2) return std::nullopt;
            if (++padding + sextets > 4) return std::nullopt;
            continue;
        }
        const int value = sextet(c);
        // Once padding has begun, only more padding or whitespace may follow.
        if (value < 0 || padding > 0) return std::nullopt;
        bits = bits << 6 | static_cast<std::uint32_t>(value);
        if (++sextets == 4) {
            bytes.push_back(static_cast<char>(bits >> 16));
            bytes.push_back(static_cast<char>(bits >> 8));
            bytes.push_back(static_cast<char>(bits));
            bits = 0;
            sextets = 0;
        }
    }
    // A group of one sextet cannot encode a byte; two or three are a short tail.
    if (sextets == 1) return std::nullopt;
    // Padding, if there is some, must fill the group: "TQ=" counts 3 and is refused.
    if (padding > 0 && sextets + padding != 4) return std::nullopt;
    if (sextets == 2) bytes.push_back(static_cast<char>(bits >> 4));
    // Three sextets hold 18 bits, of which the lowest 2 are filler. "TWE" gathers 79236: shifted
    // by 10 it gives 77, 'M', and by 2 its low byte is 97, 'a'.
    if (sextets == 3) {
        bytes.push_back(static_cast<char>(bits >> 10));
        bytes.push_back(static_cast<char>(bits >> 2));
    }
    return bytes;
}

std::string Base64::encode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        std::uint32_t group = 0;
        // The cast stops a byte of 128 or more from being sign-extended over its neighbours.
        for (std::size_t k = 0; k < 3; ++k) group = group << 8 | (k < n ? static_cast<std::uint8_t>(bytes[i + k]) : 0u);
        // n bytes need n + 1 characters, so one byte gives two characters and two '='.
        for (std::size_t k = 0; k < 4; ++k) text.push_back(k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=');
    }
    return text;
}

}  // namespace engine
