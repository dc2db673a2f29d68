#pragma once
// Garden props: pinwheels, houses, doors, the scarecrow, the butterfly, shadows and markers of hidden animals.

class ArtBook;

class PropArt {
public:
    static void addTo(ArtBook& book);
};
