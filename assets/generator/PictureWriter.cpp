#include "PictureWriter.h"

#include "ArtBook.h"
#include "OutputFile.h"
#include "Palette.h"
#include "PixelSize.h"
#include "Typesetter.h"

namespace {

// With captions, everything but small textures, the fade mask and the speech bubbles (the
// story text stands on them, and their corners are see-through) says what it is.
bool wantsLabel(const ArtWords& art, const PixelSize& size) {
    return art[0] != "particle" && art[0] != "mask" && art[0] != "bubble" && size.width >= 24 && size.height >= 24;
}

// The file name along the bottom edge, on one line as wide as the picture allows.
void label(Canvas& canvas, const std::string& name) {
    TextStyle style;
    style.size = std::max(5.0, std::min(14.0, canvas.h() / 8));
    style.fill = Palette::ink();
    style.outline = Palette::white();
    Typesetter::draw(canvas, name, canvas.w() / 2, canvas.h() - style.size, canvas.w() * 0.95, style.size * 1.6, style);
}

}  // namespace

std::vector<unsigned char> PictureWriter::render(const ManifestEntry& entry, std::string& error, bool captions) {
    const PixelSize size = PixelSize::parse(entry.field(0));
    const ArtWords art = entry.words(1);
    if (!size.valid() || art.empty()) {
        error = "needs a size WxH and an art keyword";
        return {};
    }
    Canvas canvas(size.width, size.height);
    if (!ArtBook::standard().paint(canvas, art)) {
        error = "unknown art \"" + art[0] + "\"";
        return {};
    }
    if (captions && wantsLabel(art, size)) label(canvas, entry.file);
    return canvas.pngBytes();
}

std::string PictureWriter::write(const ManifestEntry& entry, const GeneratorContext& context) {
    std::string error;
    const auto bytes = render(entry, error, context.captions);
    if (bytes.empty()) return error;
    return OutputFile::write(context.outputDir / entry.file, bytes) ? "" : "cannot write the file";
}
