#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace desktop {

// Keeps the last warning the engine's readers log while it is installed, so a check can give
// the reader's own reason for a file it refused.
class CapturedWarnings : public engine::LogSink {
public:
    void write(engine::LogLevel level, std::string_view, std::string_view text) override {
        if (level >= engine::LogLevel::Warning) last_ = text;
    }
    const std::string& last() const { return last_; }
    void clear() { last_.clear(); }

private:
    std::string last_;
};

}  // namespace desktop
