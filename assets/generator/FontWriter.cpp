/*
 * Copies the font named in the entry's first field byte for byte into the output folder, returning
 * an empty string on success and the reason otherwise.
 */
#include "FontWriter.h"

#include <fstream>
#include <iterator>

#include "OutputFile.h"

std::string FontWriter::write(const ManifestEntry& entry, const GeneratorContext& context) {
    std::ifstream in(entry.field(0), std::ios::binary);
    if (!in) return "cannot read " + entry.field(0) + " (package fonts-dejavu-core)";
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return OutputFile::write(context.outputDir / entry.file, bytes) ? "" : "cannot write the file";
}
