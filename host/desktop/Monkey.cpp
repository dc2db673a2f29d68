#include "host/desktop/Monkey.h"

namespace desktop {
namespace {

using Kind = runner::ScriptCommand::Kind;

constexpr float kDesignWidth = 768, kDesignHeight = 1024;
constexpr int kMargin = 16;  // points beyond the screen's edge, where a finger can also land
constexpr std::uint32_t kCorner = 120;

runner::ScriptCommand command(Kind kind) {
    runner::ScriptCommand c;
    c.kind = kind;
    return c;
}

}  // namespace

// Every fourth point lands in a corner, where a book keeps its page and home buttons (the top
// right, where reading goes on, as often as the other three together); the rest anywhere.
engine::Vec2 Monkey::point() {
    if (below(4) == 0) {
        const float x = float(below(kCorner)), y = float(below(kCorner));
        const std::uint32_t corner = below(6);  // 0-2: top right; 3: top left; 4, 5: bottom
        const bool right = corner <= 2 || corner == 5, top = corner <= 3;
        return engine::Vec2(right ? kDesignWidth - x : x, top ? kDesignHeight - y : y);
    }
    const float x = float(below(std::uint32_t(kDesignWidth) + 2 * kMargin)) - kMargin;
    const float y = float(below(std::uint32_t(kDesignHeight) + 2 * kMargin)) - kMargin;
    return engine::Vec2(x, y);
}

runner::ScriptCommand Monkey::touch(Kind kind, engine::Vec2 at, int finger) {
    runner::ScriptCommand c = command(kind);
    c.point = at;
    c.finger = finger;
    return c;
}

runner::ScriptCommand Monkey::wait(int frames) {
    runner::ScriptCommand c = command(Kind::Wait);
    c.seconds = frames / 60.0;
    return c;
}

// Mostly the percentages a banner host sends, sometimes text the book must refuse.
std::string Monkey::scaleText() {
    static const char* const odd[] = {"", "-5", "abc", "1e3", "99999999999999999999", "12.5", " 7", "0x10"};
    if (below(5) == 0) return odd[below(sizeof odd / sizeof *odd)];
    return std::to_string(below(121));
}

void Monkey::drag(std::vector<runner::ScriptCommand>& out) {
    engine::Vec2 at = point();
    out.push_back(touch(Kind::Down, at));
    for (std::uint32_t steps = 1 + below(6); steps > 0; --steps) {
        at = engine::Vec2(at.x + float(below(161)) - 80, at.y + float(below(161)) - 80);
        out.push_back(touch(Kind::Move, at));
    }
    out.push_back(touch(Kind::Up, at));
}

// Two fingers down together, both moving, lifted in either order.
void Monkey::pinch(std::vector<runner::ScriptCommand>& out) {
    engine::Vec2 first = point(), second = point();
    out.push_back(touch(Kind::Down, first, 0));
    out.push_back(touch(Kind::Down, second, 1));
    for (std::uint32_t steps = 1 + below(4); steps > 0; --steps) {
        first = engine::Vec2(first.x + float(below(41)) - 20, first.y + float(below(41)) - 20);
        second = engine::Vec2(second.x + float(below(41)) - 20, second.y + float(below(41)) - 20);
        out.push_back(touch(Kind::Move, first, 0));
        out.push_back(touch(Kind::Move, second, 1));
    }
    const bool firstLiftsFirst = below(2) == 0;
    out.push_back(firstLiftsFirst ? touch(Kind::Up, first, 0) : touch(Kind::Up, second, 1));
    out.push_back(firstLiftsFirst ? touch(Kind::Up, second, 1) : touch(Kind::Up, first, 0));
}

void Monkey::callback(std::vector<runner::ScriptCommand>& out) {
    static const char* const names[] = {"ScaleMyView", "isAdColonyAdAvailable", "AdColonyVideoShown",
                                        "saveShareCallback"};
    runner::ScriptCommand c = command(Kind::Host);
    c.name = names[below(4)];
    if (c.name == "ScaleMyView") c.args = {scaleText()};
    out.push_back(std::move(c));
}

std::vector<runner::ScriptCommand> Monkey::next() {
    std::vector<runner::ScriptCommand> out;
    const std::uint32_t roll = below(100);
    if (roll < 28) {
        out.push_back(touch(Kind::Tap, point()));
    } else if (roll < 40) {
        drag(out);
    } else if (roll < 44) {
        pinch(out);
    } else if (roll < 49) {
        // A phase out of order: a move or lift with no finger down, a second press.
        static const Kind phases[] = {Kind::Down, Kind::Move, Kind::Up};
        out.push_back(touch(phases[below(3)], point(), int(below(2))));
    } else if (roll < 51) {
        out.push_back(command(Kind::KeyBack));
    } else if (roll < 54) {
        out.push_back(command(Kind::Background));
        out.push_back(wait(int(below(31))));
        out.push_back(command(Kind::Foreground));
    } else if (roll < 58) {
        callback(out);
    } else {
        // Mostly short pauses; now and then one long enough for a transition or a narration.
        out.push_back(wait(below(8) == 0 ? 60 + int(below(120)) : 1 + int(below(30))));
    }
    for (const runner::ScriptCommand& c : out) track(c);
    return out;
}

void Monkey::track(const runner::ScriptCommand& c) {
    if (c.kind != Kind::Down && c.kind != Kind::Move && c.kind != Kind::Up) return;
    down_[c.finger] = c.kind != Kind::Up && (c.kind == Kind::Down || down_[c.finger]);
    at_[c.finger] = c.point;
}

std::vector<runner::ScriptCommand> Monkey::release() {
    std::vector<runner::ScriptCommand> out;
    for (int finger = 0; finger < kFingers; ++finger)
        if (down_[finger]) out.push_back(touch(Kind::Up, at_[finger], finger));
    for (const runner::ScriptCommand& c : out) track(c);
    return out;
}

}  // namespace desktop
