#pragma once
// One line of assets/manifest.txt: kind, file and the kind's own columns.
// Header-only so the asset tests read the manifest exactly as the generator does.

#include <sstream>
#include <string>
#include <vector>

struct ManifestEntry {
    int line = 0;
    std::string kind;
    std::string file;
    std::vector<std::string> fields;  // the columns after the file

    const std::string& field(std::size_t index) const {
        static const std::string empty;
        return index < fields.size() ? fields[index] : empty;
    }

    double number(std::size_t index) const { return std::stod(field(index)); }

    std::vector<std::string> words(std::size_t index) const {
        std::istringstream in(field(index));
        std::vector<std::string> result;
        for (std::string word; in >> word;) result.push_back(word);
        return result;
    }

    bool isMp3() const { return kind == "sound" || kind == "music" || kind == "voice" || kind == "narration"; }

    // The files this line puts into the asset folder ("novoice" lines promise that a file is absent).
    std::vector<std::string> outputFiles() const {
        if (kind == "skeleton") return {file + ".json", file + ".atlas", file + ".png"};
        if (kind == "novoice") return {};
        return {file};
    }
};
