#pragma once
// Makes every file of the manifest in the output folder, spread over a few threads.

#include <string>
#include <vector>

#include "GeneratorContext.h"

class AssetGenerator {
public:
    explicit AssetGenerator(GeneratorContext context) : context_(std::move(context)) {}

    // One message per failed line ("line 12: Foo.png: unknown art"); empty when all went well.
    std::vector<std::string> run(unsigned threads) const;
    std::string produce(const ManifestEntry& entry) const;

private:
    GeneratorContext context_;
};
