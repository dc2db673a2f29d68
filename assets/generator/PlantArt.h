#pragma once
// Flowers, mushrooms, stones and holes in the ground.

class ArtBook;

class PlantArt {
public:
    static void addTo(ArtBook& book);
};
