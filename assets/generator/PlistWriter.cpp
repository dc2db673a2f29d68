/*
 * Collects the plist as one growing string: the constructor opens the root dict, the chained calls
 * append lines, and finish closes it. Callers must follow a key with its value or array
 * themselves, as nothing here checks the pairing.
 */
#include "PlistWriter.h"

#include "engine/base/JsonWriter.h"

PlistWriter::PlistWriter() {
    out_ =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
}

void PlistWriter::line(const std::string& text) { out_ += std::string(std::size_t(depth_) * 2, ' ') + text + "\n"; }

PlistWriter& PlistWriter::key(const std::string& name) {
    line("<key>" + escaped(name) + "</key>");
    return *this;
}

PlistWriter& PlistWriter::string(const std::string& text) {
    line("<string>" + escaped(text) + "</string>");
    return *this;
}

PlistWriter& PlistWriter::real(double value) {
    line("<real>" + engine::JsonWriter::fixed(value, 4) + "</real>");
    return *this;
}

PlistWriter& PlistWriter::integer(long value) {
    line("<integer>" + std::to_string(value) + "</integer>");
    return *this;
}

PlistWriter& PlistWriter::beginArray() {
    line("<array>");
    ++depth_;
    return *this;
}

PlistWriter& PlistWriter::endArray() {
    // The depth drops before the line is written, so the closing tag lines up with its opening
    // one.
    --depth_;
    line("</array>");
    return *this;
}

std::string PlistWriter::finish() { return out_ + "</dict>\n</plist>\n"; }

std::string PlistWriter::escaped(const std::string& text) {
    std::string result;
    for (const char c : text) {
        // One pass over the characters keeps the inserted ampersands from being escaped again:
        // "a&b" grows from 3 to 7 characters.
        if (c == '&')
            result += "&amp;";
        else if (c == '<')
            result += "&lt;";
        else if (c == '>')
            result += "&gt;";
        else
            result += c;
    }
    return result;
}
