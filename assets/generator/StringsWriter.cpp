/*
 * Writes a plist with an array of messages for each key on the manifest line, in the order the
 * keys are given, and refuses a line that has no keys.
 */
#include "StringsWriter.h"

#include "LocalisedStrings.h"
#include "OutputFile.h"
#include "PlistWriter.h"

std::string StringsWriter::write(const ManifestEntry& entry, const GeneratorContext& context) {
    const auto keys = entry.words(0);
    if (keys.empty()) return "needs message keys";
    PlistWriter plist;
    for (const auto& key : keys) {
        plist.key(key).beginArray();
        for (const auto& message : LocalisedStrings::messages(key)) plist.string(message);
        plist.endArray();
    }
    return OutputFile::write(context.outputDir / entry.file, plist.finish()) ? "" : "cannot write the file";
}
