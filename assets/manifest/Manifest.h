/*
 * Turns the manifest's text into entries in file order, and notes the lines it cannot use. Reading
 * a file loads its bytes and hands them to the parser, which splits each line that is neither
 * blank nor a comment at its bars. A bad line does not stop the parsing but lands in the error
 * list, so a caller has to look there to learn what was dropped.
 */
#pragma once
// Reads assets/manifest.txt: "kind | file | column | ..." lines, "#" comments.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/manifest/ManifestEntry.h"

class Manifest {
public:
    static Manifest parse(const std::string& text) {
        Manifest manifest;
        std::istringstream in(text);
        int lineNumber = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNumber;
            if (isBlankOrComment(line)) continue;
            manifest.addLine(line, lineNumber);
        }
        return manifest;
    }

    static Manifest read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return parse(text.str());
    }

    const std::vector<ManifestEntry>& entries() const { return entries_; }
    const std::vector<std::string>& errors() const { return errors_; }

    std::vector<ManifestEntry> ofKind(const std::string& kind) const {
        std::vector<ManifestEntry> found;
        for (const auto& entry : entries_)
            if (entry.kind == kind) found.push_back(entry);
        return found;
    }

    // The first match wins among duplicates. The pointer reaches into entries_, so it lasts no
    // longer than this manifest.
    const ManifestEntry* find(const std::string& file) const {
        for (const auto& entry : entries_)
            if (entry.file == file) return &entry;
        return nullptr;
    }

    // Trims a column; a column in double quotes keeps its inner spaces.
    static std::string cleanColumn(const std::string& raw) {
        const auto first = raw.find_first_not_of(" \t\r");
        if (first == std::string::npos) return {};
        const auto last = raw.find_last_not_of(" \t\r");
        std::string column = raw.substr(first, last - first + 1);
        // Two characters at least, so that a lone quote is not taken for both ends of a pair.
        if (column.size() >= 2 && column.front() == '"' && column.back() == '"')
            return column.substr(1, column.size() - 2);
        return column;
    }

private:
    static bool isBlankOrComment(const std::string& line) {
        const auto first = line.find_first_not_of(" \t\r");
        return first == std::string::npos || line[first] == '#';
    }

    void addLine(const std::string& line, int lineNumber) {
        std::vector<std::string> columns;
        std::size_t start = 0;
        // Bars split before quotes are looked at, so a bar inside quotes still ends its column.
        for (std::size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
            columns.push_back(cleanColumn(line.substr(start, bar - start)));
        columns.push_back(cleanColumn(line.substr(start)));
        if (columns.size() < 2 || columns[0].empty() || columns[1].empty()) {
            errors_.push_back("line " + std::to_string(lineNumber) + ": needs a kind and a file");
            return;
        }
        // The check above leaves at least two columns, so begin() + 2 is valid and fields may be
        // empty.
        ManifestEntry entry{lineNumber, columns[0], columns[1], {columns.begin() + 2, columns.end()}};
        entries_.push_back(std::move(entry));
    }

    std::vector<ManifestEntry> entries_;
    std::vector<std::string> errors_;
};
