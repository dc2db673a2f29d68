#pragma once
// The bedroom of the last page: bed, table, lamp, gramophone and the jack-in-the-box.

class ArtBook;

class RoomArt {
public:
    static void addTo(ArtBook& book);
};
