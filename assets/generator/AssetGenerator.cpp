/*
 * Turns manifest entries into files by looking up each entry's kind in a table of writers, with
 * the work shared among threads. An empty string means success and any other text is the failure
 * message. The returned list starts with the manifest's own errors, followed by failed entries in
 * manifest order, whichever thread finished first.
 */
#include "AssetGenerator.h"

#include <atomic>
#include <functional>
#include <map>
#include <thread>

#include "FontWriter.h"
#include "MusicWriter.h"
#include "ParticleWriter.h"
#include "PictureWriter.h"
#include "SkeletonWriter.h"
#include "SoundWriter.h"
#include "SpeechWriter.h"
#include "StringsWriter.h"

namespace {

using Writer = std::function<std::string(const ManifestEntry&, const GeneratorContext&)>;

// A "novoice" line documents a file the book must not find; a stale one from an older manifest goes.
std::string removeAbsentVoice(const ManifestEntry& entry, const GeneratorContext& context) {
    // The error_code overload keeps a failed deletion from throwing, and the line still counts as
    // a success.
    std::error_code ignored;
    std::filesystem::remove(context.outputDir / entry.file, ignored);
    return "";
}

const std::map<std::string, Writer>& writers() {
    // Workers may reach this together; C++ guarantees that one of them builds the table while the
    // rest wait.
    static const std::map<std::string, Writer> table = {
        {"picture", PictureWriter::write},  {"skeleton", SkeletonWriter::write}, {"particle", ParticleWriter::write},
        {"sound", SoundWriter::write},      {"music", MusicWriter::write},       {"voice", SpeechWriter::write},
        {"narration", SpeechWriter::write}, {"novoice", removeAbsentVoice},      {"font", FontWriter::write},
        {"strings", StringsWriter::write},
    };
    return table;
}

}  // namespace

std::string AssetGenerator::produce(const ManifestEntry& entry) const {
    const auto found = writers().find(entry.kind);
    if (found == writers().end()) return "unknown kind \"" + entry.kind + "\"";
    // An exception leaving a worker thread would end the program, so a std::exception becomes this
    // entry's message.
    try {
        return found->second(entry, context_);
    } catch (const std::exception& error) {
        return error.what();
    }
}

std::vector<std::string> AssetGenerator::run(unsigned threads) const {
    const auto& entries = context_.manifest.entries();
    std::vector<std::string> results(entries.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment gives an index to one worker only, so no two threads write the same
        // slot and results needs no lock.
        for (std::size_t i; (i = next++) < entries.size();) results[i] = produce(entries[i]);
    };
    std::vector<std::thread> pool;
    // A thread count of 0 still starts one worker.
    for (unsigned t = 0; t < std::max(1u, threads); ++t) pool.emplace_back(work);
    for (auto& thread : pool) thread.join();

    std::vector<std::string> failures = context_.manifest.errors();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!results[i].empty())
            failures.push_back("line " + std::to_string(entries[i].line) + ": " + entries[i].file + ": " + results[i]);
    return failures;
}
