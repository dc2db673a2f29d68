/*
 * Collects what happens between shots and turns it into a web page and a contact sheet. Script
 * commands and the lines the trace hands to its observer pile up in one pending list, in the order
 * they arrive. A `shot` event closes the list and attaches it to the new shot. Whatever follows
 * the last shot stays pending and appears in neither file. Writing is a separate call that only
 * reads the shots collected so far.
 */
#include "host/runner/ShotIndex.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <simdjson.h>
#include <sstream>

#include "host/runner/ContactSheet.h"
#include "host/runner/Trace.h"

namespace runner {
namespace {
using Kind = ScriptCommand::Kind;

// Three decimals keep neighbouring frames apart, as they lie about 0.017 s from each other.
std::string seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", t);
    return text;
}

// Default stream formatting drops trailing zeros, so 100 is shown as "100" and 0.5 as "0.5", where
// std::to_string would give "0.500000".
std::string number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// One pass over the input, so an '&' put in by a replacement is not escaped again. The double
// quote matters because html() also places this text inside quoted attributes.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// A shot's file name as the index links it: relative to the shots folder, where the index is.
std::string linkName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// "key=value ..." for every field after "t" and "ev"; strings unquoted, arrays of strings joined.
std::string fieldsText(simdjson::dom::object event) {
    std::string text;
    for (auto [key, value] : event) {
        if (key == "t" || key == "ev") continue;
        std::string shown;
        // simdjson's get returns an error code that is zero on success, so `!` means the value has
        // the type asked for. A field "name" holding "Menu" becomes `name=Menu`; an array "list"
        // of "a" and 2 becomes `list=[a, 2]`.
        if (std::string_view string; !value.get(string)) {
            shown = std::string(string);
        } else if (simdjson::dom::array items; !value.get(items)) {
            for (auto item : items) {
                std::string_view itemText;
                shown +=
                    (shown.empty() ? "" : ", ") + (item.get(itemText) ? simdjson::minify(item) : std::string(itemText));
            }
            shown = "[" + shown + "]";
        } else {
            shown = simdjson::minify(value);
        }
        text += (text.empty() ? "" : " ") + std::string(key) + "=" + shown;
    }
    return text;
}

std::string firstFont(const std::string& folder) {
    std::error_code error;
    std::vector<std::string> fonts;
    for (const auto& file : std::filesystem::directory_iterator(folder, error))
        if (file.path().extension() == ".ttf") fonts.push_back(file.path().string());
    // A directory is listed in no promised order; sorting makes the choice the same on each run. A
    // folder that cannot be opened gives an empty range, and so an empty name.
    std::sort(fonts.begin(), fonts.end());
    return fonts.empty() ? std::string() : fonts.front();
}

// The `li` classes are entry kinds, which html() writes as class names. A kind without a rule here
// keeps the page's default colour.
constexpr const char* kStyle =
    "body{font-family:sans-serif;background:#f4f1ea;margin:2em}"
    "section{display:flex;gap:1.5em;margin-bottom:2em;align-items:flex-start}"
    "img{width:288px;border:1px solid #888;background:#fff}"
    "ol{font-family:monospace;font-size:12px;list-style:none;padding:0;margin:0}"
    "li.command{color:#804000}li.scene,li.transition{color:#0050a0}li.effect,li.music{color:#306020}"
    "li span{color:#777;margin-right:.8em}";

}  // namespace

ShotIndex::ShotIndex(Trace& trace, std::string shotsFolder, const std::string& assetFolder)
    : trace_(trace),
      folder_(std::move(shotsFolder)),
      fontFile_(firstFont(assetFolder)),
      parser_(std::make_unique<simdjson::dom::parser>()) {
    // The callback holds a plain pointer to this object, so the destructor has to take it back
    // before the object is gone. The trace is held by reference and must outlive the index.
    trace_.setObserver([this](const std::string& line) { noteTraceLine(line); });
}

ShotIndex::~ShotIndex() { trace_.setObserver(nullptr); }

void ShotIndex::noteCommand(const ScriptCommand& command, double t) { keep({t, "command", describe(command)}); }

// A long run without shots keeps only the latest events, so a window left open stays small.
void ShotIndex::keep(Entry entry) {
    pending_.push_back(std::move(entry));
    if (pending_.size() <= kMaxEntriesPerShot) return;
    // Dropping a tenth at a time avoids shifting the whole vector for each new entry: when the
    // list reaches 20,001, the oldest 2,000 go and 18,001 stay.
    const std::size_t drop = kMaxEntriesPerShot / 10;
    pending_.erase(pending_.begin(), pending_.begin() + long(drop));
    dropped_ += drop;
}

void ShotIndex::noteTraceLine(const std::string& line) {
    simdjson::dom::object event;
    // A line that is not a JSON object is passed over. The object and the string views taken from
    // it live in the parser's buffers until the next parse, so whatever is kept below is copied
    // into strings.
    if (parser_->parse(line).get(event)) return;
    double t = 0;
    std::string_view ev, file;
    if (event["t"].get(t) || event["ev"].get(ev)) return;
    // A `shot` event without a file string is kept as an ordinary entry.
    if (ev != "shot" || event["file"].get(file)) {
        keep({t, std::string(ev), fieldsText(event)});
        return;
    }
    // front() is valid here: dropping leaves thousands of entries behind, and the list and its
    // count are reset together below. The note takes the time of the oldest entry still kept, so
    // it stands first without breaking the order.
    if (dropped_ > 0)
        pending_.insert(pending_.begin(),
                        Entry{pending_.front().t, "skipped", std::to_string(dropped_) + " earlier events"});
    const std::string path(file);
    shots_.push_back(Shot{linkName(path), path, t, std::move(pending_)});
    pending_.clear();
    dropped_ = 0;
}

std::string ShotIndex::describe(const ScriptCommand& command) {
    const std::string at = " " + number(command.point.x) + " " + number(command.point.y);
    switch (command.kind) {
        case Kind::Wait: return "wait " + number(command.seconds);
        case Kind::Tap: return "tap" + at;
        case Kind::Down: return "down" + at;
        case Kind::Move: return "move" + at;
        case Kind::Up: return "up" + at;
        case Kind::KeyBack: return "key back";
        case Kind::Background: return "background";
        case Kind::Foreground: return "foreground";
        case Kind::Host: {
            std::string text = "host " + command.name;
            for (const std::string& arg : command.args) text += " " + arg;
            return text;
        }
        case Kind::Shot: return "shot " + command.name;
        case Kind::Quit: return "quit";
        case Kind::Monkey: return "monkey " + std::to_string(command.count);
    }
    return {};
}

std::string ShotIndex::html() const {
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>picturebook shots</title><style>";
    page += std::string(kStyle) + "</style></head><body>\n<h1>" + std::to_string(shots_.size()) +
            " shots</h1>\n<p><a href=\"" + kSheetFile + "\">contact sheet</a></p>\n";
    for (const Shot& shot : shots_) {
        page += "<section id=\"" + escaped(shot.name) + "\"><a href=\"" + escaped(shot.name) + "\"><img src=\"" +
                escaped(shot.name) + "\" alt=\"" + escaped(shot.name) + "\"></a><div><h2>" + escaped(shot.name) +
                " &mdash; t = " + seconds(shot.t) + " s</h2>\n<ol>\n";
        // The class stays "command" so that the style rule applies; only the visible label is
        // changed to "script".
        for (const Entry& entry : shot.before)
            page += "<li class=\"" + escaped(entry.kind) + "\"><span>" + seconds(entry.t) + "</span><b>" +
                    escaped(entry.kind == "command" ? "script" : entry.kind) + "</b> " + escaped(entry.text) +
                    "</li>\n";
        page += "</ol></div></section>\n";
    }
    return page + "</body></html>\n";
}

bool ShotIndex::write(std::string& reason) const {
    if (shots_.empty()) return true;
    const std::filesystem::path folder(folder_);
    std::ofstream out(folder / kIndexFile, std::ios::binary | std::ios::trunc);
    out << html();
    // A file that could not be opened leaves the stream failed and the output ignored, so this one
    // test covers that case too.
    if (!out) {
        reason = "cannot write '" + (folder / kIndexFile).string() + "'";
        return false;
    }
    std::vector<ContactSheet::Tile> tiles;
    // The tile is loaded by the path from the trace, while its label uses the name without
    // extension: "menu.png" at 2.5 s is labelled "menu  2.500 s".
    for (const Shot& shot : shots_)
        tiles.push_back({shot.path, std::filesystem::path(shot.name).stem().string() + "  " + seconds(shot.t) + " s"});
    std::string error;
    // The page is already written by now, so a failure here leaves it in the folder without its
    // contact sheet.
    if (ContactSheet::write(tiles, fontFile_, (folder / kSheetFile).string(), error)) return true;
    reason = "cannot write '" + (folder / kSheetFile).string() + "': " + error;
    return false;
}

}  // namespace runner
