#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MessageBox.h"

class RecordingMessageBox : public engine::MessageBoxSink {
public:
    void show(const std::string& title, const std::string& text) override { shown.emplace_back(title, text); }
    std::vector<std::pair<std::string, std::string>> shown;  // title, text
};
