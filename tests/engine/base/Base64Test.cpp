// Base64 both ways: the generator encodes embedded textures, the engine decodes them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/Base64.h"

namespace {
using engine::Base64;

TEST(Base64, EncodesWithPaddingAndReadsItBack) {
    // One, two and three bytes give two, one and no padding signs. The bytes 00 FF FE need an
    // explicit length because of the NUL, and yield both special characters, '/' and '+'.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {std::string("\0\xff\xfe", 3), "AP/+"},
        {"any carnal pleasure.", "YW55IGNhcm5hbCBwbGVhc3VyZS4="},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::encode(bytes), text);
        EXPECT_EQ(Base64::decode(text), bytes) << text;
    }
}

TEST(Base64, SkipsWhitespaceAndRefusesWhatIsNotBase64) {
    EXPECT_EQ(Base64::decode(" Zm9v\n\tYmFy\r\n"), "foobar");
    EXPECT_EQ(Base64::decode("Zm9vYg"), "foob") << "padding may be left off";
    // A lone last character carries six bits, too few for a byte; the others have a foreign
    // character or misplaced or surplus padding.
    for (const char* broken : {"Zm9v!", "Z", "Zm9vY", "Zg=a", "=Zg=", "Zg===", "Zm8=Zm8="})
        EXPECT_EQ(Base64::decode(broken), std::nullopt) << broken;
}

}  // namespace
