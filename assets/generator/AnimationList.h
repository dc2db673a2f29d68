/*
 * Splits comma-separated text into name and seconds pairs, keeping their order and any repeated
 * names.
 */
#pragma once
// The skeleton column "Idle 1.6, Idle_EB 2.2, Tap 1.1": animation names with their seconds.

#include <sstream>
#include <string>
#include <vector>

struct NamedDuration {
    std::string name;
    double seconds = 0;
};

class AnimationList {
public:
    static std::vector<NamedDuration> parse(const std::string& text) {
        std::vector<NamedDuration> list;
        std::istringstream in(text);
        for (std::string item; std::getline(in, item, ',');) {
            std::istringstream words(item);
            NamedDuration entry;
            // An item without a name or a readable number is dropped silently, so "Idle 1.6, Tap"
            // gives one entry.
            if (words >> entry.name >> entry.seconds) list.push_back(entry);
        }
        return list;
    }
};
