#include <gtest/gtest.h>

#include "engine/base/LogQuote.h"

namespace {
using engine::logEscape;
using engine::logQuote;

// The text is a std::string so that it can hold zero bytes; a plain C string would end at the
// first one.
struct Quoting {
    std::string text;
    std::size_t limit;
    const char* quoted;
};

void PrintTo(const Quoting& c, std::ostream* out) { *out << c.quoted; }

class LogQuoteTest : public ::testing::TestWithParam<Quoting> {};

TEST_P(LogQuoteTest, EscapesAndCuts) { EXPECT_EQ(logQuote(GetParam().text, GetParam().limit), GetParam().quoted); }

INSTANTIATE_TEST_SUITE_P(
    Texts, LogQuoteTest,
    ::testing::Values(Quoting{"page.png", 40, "'page.png'"}, Quoting{"", 40, "''"},
                      // Printable text reads as it was written; a line break or a terminal's escape is marked.
                      Quoting{"it's a\\b", 40, "'it's a\\b'"},
                      Quoting{"two\nlines\r\tend\x1b[2J", 40, "'two\\x0Alines\\x0D\\x09end\\x1B[2J'"},
                      Quoting{std::string("\x89PNG\x00\x01\x7F", 7), 40, "'\\x89PNG\\x00\\x01\\x7F'"},
                      Quoting{"Gr\xC3\xBC\xC3\x9F"
                              "e \xE2\x82\xAC \xF0\x9F\x90\xBB",
                              40,
                              "'Gr\xC3\xBC\xC3\x9F"
                              "e \xE2\x82\xAC \xF0\x9F\x90\xBB'"},
                      // Overlong, surrogate, cut-off and stray UTF-8 bytes are escaped one by one.
                      Quoting{"\xC0\xAF|\xED\xA0\x80|\xE2\x82|\xBF", 40,
                              "'\\xC0\\xAF|\\xED\\xA0\\x80|\\xE2\\x82|\\xBF'"},
                      Quoting{"abcdefghij", 4, "'abcd'..."}, Quoting{"abcd", 4, "'abcd'"},
                      // The limit counts characters, not bytes, and never splits one.
                      Quoting{"\xC3\xBC\xC3\xBC\xC3\xBC", 2, "'\xC3\xBC\xC3\xBC'..."},
                      Quoting{"\x01\x02\x03", 2, "'\\x01\\x02'..."}));

TEST(LogEscape, IsTheQuotedTextWithoutQuotes) {
    EXPECT_EQ(logEscape("a'b\x01"), "a'b\\x01");
    // A reason of our own passes through untouched.
    EXPECT_EQ(logEscape("the app's package cannot be read there", 120), "the app's package cannot be read there");
    EXPECT_EQ(logEscape("abcdef", 3), "abc...");
}

TEST(LogQuote, AMegabyteOfGarbageStaysShort) {
    // The byte 0xFF never occurs in UTF-8, so each one kept becomes four characters. Two quotes
    // and three dots make up the rest of the expected size.
    const std::string garbage(1 << 20, '\xFF');
    EXPECT_EQ(logQuote(garbage).size(), 2 + 4 * engine::kLogQuoteLimit + 3);
}

}  // namespace
