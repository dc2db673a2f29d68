#pragma once
// Full-screen and large scenery: skies, hills, bushes, trees, backgrounds, overlays, the fade mask.

class ArtBook;

class SceneryArt {
public:
    static void addTo(ArtBook& book);
};
