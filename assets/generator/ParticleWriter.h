#pragma once
// "particle | file | texture | look | embed": a particle description plist; with "embed" the
// texture picture (drawn from its own manifest line) is also inlined as gzip + base64.

#include <string>

#include "GeneratorContext.h"

class ParticleWriter {
public:
    static std::string write(const ManifestEntry& entry, const GeneratorContext& context);
};
