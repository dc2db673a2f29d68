#pragma once
// Buttons, the tap marker, speech bubbles, the title pieces, the language popup and particle textures.

class ArtBook;

class InterfaceArt {
public:
    static void addTo(ArtBook& book);
};
