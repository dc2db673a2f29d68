/*
 * Declares the Spine export, where write does the whole job and the other functions each make one
 * piece of it in memory, without touching the disk.
 */
#pragma once
// "skeleton | name | WxH | design dx dy | Anim seconds, ...": name.json, name.atlas and its page name.png.

#include <string>
#include <vector>

#include "AnimationList.h"
#include "AtlasPacker.h"
#include "CharacterRig.h"
#include "GeneratorContext.h"

class SkeletonWriter {
public:
    static std::string write(const ManifestEntry& entry, const GeneratorContext& context);

    static std::string skeletonJson(const CharacterRig& rig, const std::vector<NamedDuration>& animations, double width,
                                    double height);
    static std::string atlasText(const std::string& pageFile, const AtlasPacker::Page& page);
    // Call this first: atlasText and pagePng both need its page, and pagePng needs the same rig
    // too.
    static AtlasPacker::Page layout(const CharacterRig& rig);
    static std::vector<unsigned char> pagePng(const CharacterRig& rig, const AtlasPacker::Page& page);
};
