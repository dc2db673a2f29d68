#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/RegionAttachment.h"

namespace engine {

// Named attachments per slot. Only region attachments are kept; anything else
// in the file shows as nothing.
class Skin {
public:
    Skin(std::string name, std::size_t slotCount);
    const std::string& getName() const { return name_; }
    void add(std::size_t slot, std::unique_ptr<RegionAttachment> attachment);
    // Null when the slot has no region attachment of that name.
    const RegionAttachment* find(std::size_t slot, std::string_view name) const;

private:
    std::string name_;
    std::vector<std::vector<std::unique_ptr<RegionAttachment>>> bySlot_;
};

}  // namespace engine
