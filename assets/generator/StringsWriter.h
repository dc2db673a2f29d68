#pragma once
// "strings | MultiLanguage.plist | keys": a dict of message key → array of 55 strings.

#include <string>

#include "GeneratorContext.h"

class StringsWriter {
public:
    static std::string write(const ManifestEntry& entry, const GeneratorContext& context);
};
