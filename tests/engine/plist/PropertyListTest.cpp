// Property lists: every value type, nesting and escapes read back as Values;
// malformed documents give a null value and one warning that names the line.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/plist/PropertyList.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>\n";
}

// Test names from the cases' descriptions.
const auto caseName = [](const auto& info) {
    // gtest allows only letters, digits and underscores in these names, so "64-bit integer"
    // becomes 64_bit_integer. Names must also be unique within a suite: two descriptions that
    // differ only in punctuation would clash. The cast is needed because isalnum is undefined for
    // negative char values.
    std::string name = info.param.what;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
};

class PropertyListTest : public testing_support::EngineTest {
protected:
    std::size_t warnings() const {
        std::size_t n = 0;
        // The comparison gives 0 or 1, so the sum counts matching lines. Warnings with another tag
        // are left out and cannot upset the exact counts the tests expect.
        for (const auto& line : logs->lines()) n += line.level == LogLevel::Warning && line.tag == "PropertyList";
        return n;
    }
};

struct GoodCase {
    const char* what;
    std::string body;
    Value expected;
};

// Without this, gtest would print a failing case as the raw bytes of the struct.
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.what; }

class WellFormed : public PropertyListTest, public ::testing::WithParamInterface<GoodCase> {};

TEST_P(WellFormed, ReadsTheValue) {
    // The text is set beforehand to show that a successful read clears an old message, not just
    // leaves it alone.
    std::string error = "stale";
    const Value value = PropertyList::readString(plist(GetParam().body), "good.plist", &error);
    EXPECT_EQ(value, GetParam().expected);
    EXPECT_EQ(error, "");
    EXPECT_EQ(warnings(), 0u);
}

// Some values are picked to catch a particular shortcut. 9007199254740993 is 2^53 + 1, which a
// double cannot hold, so an integer read through a double would come back as 9007199254740992.
// &#233; must become the two UTF-8 bytes C3 A9. AGE= decodes to a zero byte and 'a', so the
// expected string is given its length of 2; otherwise it would end at the zero. Blank strings keep
// their spaces, while numbers and dates lose those around them.
INSTANTIATE_TEST_SUITE_P(
    Cases, WellFormed,
    ::testing::Values(
        GoodCase{"string", "<string>leaf.png</string>", Value("leaf.png")},
        GoodCase{"string keeps its spaces", "<string>  two  words </string>", Value("  two  words ")},
        GoodCase{"blank string", "<string>   </string>", Value("   ")},
        GoodCase{"empty string", "<string/>", Value("")},
        GoodCase{"entities", "<string>&lt;a&gt; &amp; &quot;b&quot; &#233;</string>", Value("<a> & \"b\" \xC3\xA9")},
        GoodCase{"cdata", "<string><![CDATA[a<b]]></string>", Value("a<b")},
        GoodCase{"integer", "<integer>-42</integer>", Value(-42)},
        GoodCase{"integer with spaces and plus", "<integer> +7\n</integer>", Value(7)},
        GoodCase{"64-bit integer", "<integer>9007199254740993</integer>", Value(std::int64_t{9007199254740993})},
        GoodCase{"real", "<real>0.25</real>", Value(0.25)},
        GoodCase{"real with exponent", "<real>-1.5e2</real>", Value(-150.0)},
        GoodCase{"real with spaces and plus", "<real> +2.5e-1 </real>", Value(0.25)},
        GoodCase{"true", "<true/>", Value(true)}, GoodCase{"false", "<false/>", Value(false)},
        GoodCase{"data", "<data>aGVsbG8=</data>", Value("hello")},
        GoodCase{"data wrapped over lines", "<data>\n\taGVs\n\tbG8h\n</data>", Value("hello!")},
        GoodCase{"data with a zero byte", "<data>AGE=</data>", Value(std::string("\0a", 2))},
        GoodCase{"date kept as text", "<date> 2014-03-01T12:00:00Z </date>", Value("2014-03-01T12:00:00Z")},
        GoodCase{"empty dict", "<dict/>", Value(ValueMap{})},
        GoodCase{"empty dict with whitespace", "<dict>\n  \n</dict>", Value(ValueMap{})},
        GoodCase{"empty array", "<array></array>", Value(ValueVector{})},
        GoodCase{"dict of each type",
                 "<dict>\n  <key>n</key><integer>3</integer>\n  <key>r</key><real>1</real>\n"
                 "  <key>s</key><string>x</string>\n  <key>b</key><false/>\n</dict>",
                 Value(ValueMap{{"n", Value(3)}, {"r", Value(1.0)}, {"s", Value("x")}, {"b", Value(false)}})},
        GoodCase{"nested containers",
                 "<dict><key>pages</key><array><dict><key>leaves</key><array><integer>1</integer>"
                 "<array/></array></dict></array></dict>",
                 Value(ValueMap{{"pages", Value(ValueVector{Value(ValueMap{
                                              {"leaves", Value(ValueVector{Value(1), Value(ValueVector{})})}})})}})},
        GoodCase{"comments are skipped", "<array><!-- first --><true/><!-- last --></array>",
                 Value(ValueVector{Value(true)})},
        GoodCase{"empty key", "<dict><key/><string>v</string></dict>", Value(ValueMap{{"", Value("v")}})}),
    caseName);

struct BadCase {
    const char* what;
    std::string document;
    // Counted from 1, in the whole document including any header.
    int line;
    const char* reason;  // part of the message
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class Malformed : public PropertyListTest, public ::testing::WithParamInterface<BadCase> {};

// The message must begin with the file name and line, such as "bad.plist:5: "; rfind with position
// 0 matches at the start only, and the colon after the number stops 5 from matching 50. The
// caller's error and the logged text must be the same.
TEST_P(Malformed, GivesNullAndOneWarningNamingTheLine) {
    const BadCase& c = GetParam();
    std::string error;
    const Value value = PropertyList::readString(c.document, "bad.plist", &error);
    EXPECT_TRUE(value.isNull());
    EXPECT_EQ(error.rfind("bad.plist:" + std::to_string(c.line) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    ASSERT_EQ(warnings(), 1u);
    EXPECT_EQ(logs->lines().back().text, error);
}

const std::string kHead = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n";  // two lines

INSTANTIATE_TEST_SUITE_P(
    Cases, Malformed,
    ::testing::Values(
        BadCase{"empty text", "", 1, "No document element"}, BadCase{"not xml", "leaves: 3", 1, "No document element"},
        BadCase{"unclosed element", kHead + "<dict>\n<key>a</key>\n<string>x</string>\n", 5, "Start-end tags mismatch"},
        BadCase{"broken tag", kHead + "<dict>\n<key>a</key>\n<string x</string>\n</dict></plist>", 5, "attribute"},
        BadCase{"wrong root", "\n<dict><key>a</key><true/></dict>", 2, "not <plist>"},
        BadCase{"plist without value", kHead + "</plist>", 2, "holds no value"},
        BadCase{"plist with two values", kHead + "<true/>\n<false/>\n</plist>", 4, "more than one value"},
        BadCase{"key without value", kHead + "<dict>\n<key>a</key><true/>\n<key>lonely</key>\n</dict></plist>", 5,
                "key 'lonely' has no value"},
        BadCase{"value without key", kHead + "<dict>\n<string>x</string>\n</dict></plist>", 4, "expected <key>"},
        BadCase{"unknown element", kHead + "<array>\n<true/>\n<float>1</float>\n</array></plist>", 5,
                "unknown element <float>"},
        BadCase{"bad integer", kHead + "<dict>\n<key>n</key>\n<integer>12abc</integer>\n</dict></plist>", 5,
                "bad integer '12abc'"},
        BadCase{"empty integer", kHead + "<integer/>\n</plist>", 3, "bad integer"},
        BadCase{"integer overflow", kHead + "<integer>99999999999999999999</integer></plist>", 3, "bad integer"},
        BadCase{"real in integer", kHead + "<integer>1.5</integer></plist>", 3, "bad integer"},
        BadCase{"bad real", kHead + "\n<real>one</real></plist>", 4, "bad real 'one'"},
        BadCase{"real with two signs", kHead + "<real>+-1</real></plist>", 3, "bad real '+-1'"},
        BadCase{"hex real", kHead + "<real>0x1p3</real></plist>", 3, "bad real '0x1p3'"},
        BadCase{"real out of range", kHead + "<real>1e400</real></plist>", 3, "bad real '1e400'"},
        BadCase{"bad base64 character", kHead + "<data>aGVs*bG8=</data></plist>", 3, "bad base64"},
        BadCase{"base64 dangling sextet", kHead + "<data>aGVsb</data></plist>", 3, "bad base64"},
        BadCase{"base64 data after padding", kHead + "<data>aA==aA==</data></plist>", 3, "bad base64"},
        BadCase{"element inside string", kHead + "<string>a\n<b/>c</string></plist>", 4,
                "unexpected <b> inside <string>"},
        BadCase{"text inside array", kHead + "<array>\n<true/> stray\n</array></plist>", 4, "unexpected text"}),
    caseName);

// The tags match, so depth is the one thing wrong with this document. The test does not fix the
// limit itself, only that 5000 levels are beyond it and end in an ordinary error.
TEST_F(PropertyListTest, RefusesNestingBeyondALimitWithoutCrashing) {
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<array>";
    for (int i = 0; i < 5000; ++i) deep += "</array>";
    std::string error;
    EXPECT_TRUE(PropertyList::readString(plist(deep), "deep.plist", &error).isNull());
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
}

class PropertyListFiles : public PropertyListTest {
protected:
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = tempDir() + "/" + name;
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path is returned. Binary mode keeps \r\n as written on every platform.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(PropertyListFiles, ReadsByAbsolutePathAndThroughTheSearchPaths) {
    const std::string path = write("book.plist", plist("<dict><key>title</key><string>Night</string></dict>"));
    // Read before the search paths are set to the folder, so the absolute path has to work by
    // itself; the bare name further down depends on them.
    EXPECT_EQ(PropertyList::readFile(path).asMap().at("title"), Value("Night"));
    FileUtils::getInstance()->setSearchPaths({tempDir()});
    EXPECT_EQ(PropertyList::readFile("book.plist").asMap().at("title"), Value("Night"));
    EXPECT_EQ(warnings(), 0u);
}

TEST_F(PropertyListFiles, MissingFileGivesNullAndOneWarning) {
    std::string error;
    EXPECT_TRUE(PropertyList::readFile("no_such.plist", &error).isNull());
    // There is no line number here, as no document was read.
    EXPECT_EQ(error, "no_such.plist: cannot find the file");
    EXPECT_EQ(warnings(), 1u);
}

TEST_F(PropertyListFiles, ErrorsNameTheFileAndCountWindowsLineEnds) {
    const std::string path = write("crlf.plist", "<plist>\r\n<dict>\r\n<key>a</key>\r\n</dict>\r\n</plist>\r\n");
    std::string error;
    EXPECT_TRUE(PropertyList::readFile(path, &error).isNull());
    EXPECT_EQ(error, path + ":3: key 'a' has no value");
}

TEST_F(PropertyListFiles, DictionaryOfAFileKeepsItsEntries) {
    const std::string path = write("d.plist", plist("<dict><key>count</key><integer>3</integer></dict>"));
    Dictionary* dictionary = PropertyList::readDictionary(path);
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->objectForKey("count").asInt(), 3);
}

struct NoDictionaryCase {
    const char* what;
    std::string text;  // empty: no file at all
};

void PrintTo(const NoDictionaryCase& c, std::ostream* os) { *os << c.what; }

class DictionaryFallback : public PropertyListFiles, public ::testing::WithParamInterface<NoDictionaryCase> {};

// Where readFile gives a null value, readDictionary still gives a dictionary, but an empty one, so
// the warning is what tells a failed read from a file with an empty dict.
TEST_P(DictionaryFallback, IsEmptyWithOneWarning) {
    // Empty text means that nothing is written, and the name used instead is one this test never
    // creates.
    const std::string path = GetParam().text.empty() ? "missing.plist" : write("x.plist", GetParam().text);
    Dictionary* dictionary = PropertyList::readDictionary(path);
    ASSERT_NE(dictionary, nullptr);
    EXPECT_TRUE(dictionary->map().empty());
    EXPECT_EQ(warnings(), 1u);
}

// The array root is a well-formed list that readString would accept, so its warning has to come
// from the demand for a dictionary at the top.
INSTANTIATE_TEST_SUITE_P(Cases, DictionaryFallback,
                         ::testing::Values(NoDictionaryCase{"missing", ""},
                                           NoDictionaryCase{"malformed", "<plist><dict>"},
                                           NoDictionaryCase{"array root", "<plist><array/></plist>"}),
                         caseName);

}  // namespace
