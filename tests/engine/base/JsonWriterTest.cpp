// The one JSON writer: the generator's files and the runner's trace lines.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/JsonWriter.h"

namespace {
using engine::JsonWriter;

TEST(JsonWriter, QuotesAndEscapes) {
    // The NUL case passes its length, 9, since a plain literal would end at the NUL. Invalid UTF-8
    // is replaced byte by byte with U+FFFD (EF BF BD), so the two bytes of a cut-off character
    // give two replacements.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"line\nbreak\ttab\r", R"("line\nbreak\ttab\r")"},
        {std::string("nul\0bell\a", 9), R"("nul\u0000bell\u0007")"},
        {"Grüße ☾ 🐿", "\"Grüße ☾ 🐿\""},
        {"bad \xff byte", "\"bad \xEF\xBF\xBD byte\""},
        {"cut \xE2\x98", "\"cut \xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"overlong \xC0\xAF", "\"overlong \xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& [text, json] : cases) EXPECT_EQ(JsonWriter::quoted(text), json);
}

TEST(JsonWriter, PutsCommasBetweenTheMembersOfEveryLevel) {
    JsonWriter json;
    json.beginObject().key("bones").beginArray();
    json.beginObject().key("name").value("root").key("x").value(0.5).endObject();
    json.beginObject().key("name").value("tail").key("parent").value("root").endObject();
    // An empty array must leave the writer ready to put a comma before the next key, just as a
    // filled one does.
    json.endArray().key("empty").beginArray().endArray().key("none").null();
    json.key("ok").boolean(true).key("n").integer(-3).key("raw").raw("[1,2]").endObject();
    EXPECT_EQ(json.text(), R"({"bones":[{"name":"root","x":0.5},{"name":"tail","parent":"root"}],)"
                           R"("empty":[],"none":null,"ok":true,"n":-3,"raw":[1,2]})");
}

TEST(JsonWriter, NumbersAreShortestOrRoundedToTheDecimalsAsked) {
    JsonWriter shortest;
    // 0.92f has to be printed as a float: widened to double first, its shortest form would be
    // 0.9200000166893005. JSON has no infinity or NaN, so both become null.
    shortest.beginArray().value(0.92f).value(0.1).value(1e20).value(-0.0).value(
        std::numeric_limits<double>::infinity());
    EXPECT_EQ(shortest.endArray().text(), "[0.92,0.1,1e+20,-0,null]");

    JsonWriter rounded(4);
    // Four is a maximum, not a fixed width: 2.5 gets no trailing zeros. -0.00004 rounds to zero
    // and drops its sign, unlike the -0.0 of the shortest form, and 1e7 is written out without an
    // exponent.
    rounded.beginArray().value(0.123456).value(2.5).value(3.0).value(-0.00004).value(-12.30001).value(1e7);
    EXPECT_EQ(rounded.value(std::numeric_limits<double>::quiet_NaN()).endArray().text(),
              "[0.1235,2.5,3,0,-12.3,10000000,null]");
    EXPECT_EQ(JsonWriter::fixed(0.00005, 4), "0.0001") << "the double just above the half rounds up";
    EXPECT_EQ(JsonWriter::fixed(1.0166666, 3), "1.017");
}

}  // namespace
