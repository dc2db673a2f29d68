#pragma once
// "font | file | source": the label font under the book's name, copied from a freely licensed font.

#include <string>

#include "GeneratorContext.h"

class FontWriter {
public:
    static std::string write(const ManifestEntry& entry, const GeneratorContext& context);
};
