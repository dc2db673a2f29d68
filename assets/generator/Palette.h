/*
 * Gives each shared colour a name and builds it anew on each call, so there is no stored state and
 * no start-up order to respect. Changing a value here recolours everything that asks for that
 * name; the labels on pictures, for example, take ink and white.
 */
#pragma once
// The book's few colours, shared by the painters so the pictures match each other.

#include "Colour.h"

struct Palette {
    static Colour grass() { return Colour::hex("5cb85c"); }
    static Colour darkGrass() { return Colour::hex("3e8e41"); }
    static Colour leaf() { return Colour::hex("4caf50"); }
    static Colour bark() { return Colour::hex("8d5a34"); }
    static Colour darkBark() { return Colour::hex("5d3a1f"); }
    static Colour wood() { return Colour::hex("c68a4e"); }
    static Colour fur() { return Colour::hex("b8733a"); }
    static Colour belly() { return Colour::hex("f2d3a8"); }
    static Colour ink() { return Colour::hex("2b2b2b"); }
    static Colour white() { return Colour::hex("ffffff"); }
    static Colour sky() { return Colour::hex("7cc8ff"); }
    static Colour gold() { return Colour::hex("ffc83f"); }
    static Colour red() { return Colour::hex("e53935"); }
    static Colour purple() { return Colour::hex("7e3fc4"); }
    static Colour button() { return Colour::hex("ff9f1c"); }
    // Built from four zero components instead of a six-digit string like the others.
    static Colour clear() { return Colour{0, 0, 0, 0}; }
};
