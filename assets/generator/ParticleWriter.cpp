/*
 * Builds a particle plist from a manifest line: the look supplies the numeric settings, then come
 * the texture's name and, for "embed", its picture data. The embedded picture is rendered afresh
 * in memory through PictureWriter, so it does not depend on the PNG having been written first.
 * Errors travel back as text, and an empty string means success.
 */
#include "ParticleWriter.h"

#include "GzipCompressor.h"
#include "OutputFile.h"
#include "ParticleLooks.h"
#include "PictureWriter.h"
#include "PlistWriter.h"
#include "engine/base/Base64.h"

namespace {

std::string embeddedTexture(const ManifestEntry& entry, const GeneratorContext& context, std::string& error) {
    const ManifestEntry* texture = context.manifest.find(entry.field(0));
    if (!texture || texture->kind != "picture") {
        error = "the texture needs a picture line of its own";
        return {};
    }
    const auto png = PictureWriter::render(*texture, error, context.captions);
    if (png.empty()) return {};
    const std::vector<unsigned char> gzip = GzipCompressor::compress(png);
    return engine::Base64::encode(std::string_view(reinterpret_cast<const char*>(gzip.data()), gzip.size()));
}

}  // namespace

std::string ParticleWriter::write(const ManifestEntry& entry, const GeneratorContext& context) {
    const auto settings = ParticleLooks::find(entry.field(1));
    if (!settings || entry.field(0).empty()) return "needs a texture and a known look";
    PlistWriter plist;
    for (const auto& [key, value] : *settings) {
        plist.key(key);
        ParticleLooks::isInteger(key) ? plist.integer(long(value)) : plist.real(value);
    }
    plist.key("textureFileName").string(entry.field(0));
    if (entry.field(2) == "embed") {
        std::string error;
        const std::string data = embeddedTexture(entry, context, error);
        // Empty data signals failure; the message is the one the lookup or the renderer left, with
        // a general one for when neither set it.
        if (data.empty()) return error.empty() ? "cannot embed the texture" : error;
        // Written as base64 text in a string, the way particle designers store it.
        plist.key("textureImageData").string(data);
    }
    return OutputFile::write(context.outputDir / entry.file, plist.finish()) ? "" : "cannot write the file";
}
