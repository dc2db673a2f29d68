/*
 * Files owned attachments in one list per slot index and finds them by a linear name scan.
 */
#include "engine/skeleton/Skin.h"

namespace engine {

Skin::Skin(std::string name, std::size_t slotCount) : name_(std::move(name)), bySlot_(slotCount) {}

void Skin::add(std::size_t slot, std::unique_ptr<RegionAttachment> attachment) {
    // An index past the constructor's count destroys the attachment instead of growing the table.
    if (slot < bySlot_.size()) bySlot_[slot].push_back(std::move(attachment));
}

const RegionAttachment* Skin::find(std::size_t slot, std::string_view name) const {
    if (slot >= bySlot_.size()) return nullptr;
    // Of duplicate names, the first added wins.
    for (const auto& attachment : bySlot_[slot])
        if (attachment->getName() == name) return attachment.get();
    return nullptr;
}

}  // namespace engine
