#pragma once
// Writes an XML property list whose root is a dict, one element per line.

#include <string>

class PlistWriter {
public:
    PlistWriter();
    PlistWriter& key(const std::string& name);
    PlistWriter& string(const std::string& text);
    PlistWriter& real(double value);
    PlistWriter& integer(long value);
    PlistWriter& beginArray();
    PlistWriter& endArray();
    std::string finish();

    static std::string escaped(const std::string& text);

private:
    void line(const std::string& text);

    std::string out_;
    int depth_ = 1;
};
