/*
 * Searches the lines a memory log sink has caught, so a test can check what was logged by level,
 * tag and text fragments, or count the lines that hold one fragment.
 */
#pragma once
#include <string>

#include "engine/base/Log.h"

// True when a line of this level and tag contains every fragment.
inline bool loggedText(const engine::MemoryLogSink& sink, engine::LogLevel level, const std::string& tag,
                       std::initializer_list<std::string> fragments) {
    for (const auto& line : sink.lines()) {
        if (line.level != level || line.tag != tag) continue;
        // With no fragments this stays true, so level and tag alone decide.
        bool all = true;
        for (const std::string& fragment : fragments) {
            all = all && line.text.find(fragment) != std::string::npos;
        }
        if (all) return true;
    }
    return false;
}

inline std::size_t countLoggedText(const engine::MemoryLogSink& sink, const std::string& fragment) {
    std::size_t count = 0;
    for (const auto& line : sink.lines()) count += line.text.find(fragment) != std::string::npos;
    return count;
}
