/*
 * Stateless painters that scale their shapes to whatever canvas they are given. Passing colours in
 * lets several characters share one painter, and a FaceMood lets one head painter serve the open,
 * blinking and talking faces. Eyes and mouth differ from the rest: they take a position and size,
 * so heads of different shapes can place them.
 */
#pragma once
// Painters for the parts of the characters; each paints one atlas region filling its canvas.

#include <string>

#include "Canvas.h"
#include "FaceMood.h"

class CharacterArt {
public:
    static void furBody(Canvas& c, Colour fur, Colour belly);
    // Setting longEars leaves out the pointed ears and so calls for a separate picture from the
    // longEars painter.
    static void furHead(Canvas& c, Colour fur, FaceMood mood, bool longEars);
    static void bushyTail(Canvas& c, Colour fur);
    static void paw(Canvas& c, Colour fur);
    static void branch(Canvas& c);
    static void snakeBody(Canvas& c);
    static void snakeHead(Canvas& c, FaceMood mood);
    static void tongue(Canvas& c);
    static void wing(Canvas& c, Colour colour);
    static void birdBody(Canvas& c);
    static void birdHead(Canvas& c, FaceMood mood);
    static void birdTail(Canvas& c);
    static void spiderThread(Canvas& c);
    static void spiderLegs(Canvas& c);
    static void spiderBody(Canvas& c);
    // Setting antennae also lowers the head within the canvas. An eyeScale of 1.0 gives the usual
    // eyes.
    static void bugHead(Canvas& c, Colour skin, FaceMood mood, bool antennae, double eyeScale);
    static void sunRays(Canvas& c);
    static void sunGlow(Canvas& c);
    static void sunFace(Canvas& c, FaceMood mood);
    static void insectLegs(Canvas& c, Colour colour);
    static void antBody(Canvas& c);
    static void stripedBody(Canvas& c, Colour base, Colour stripe);
    static void shell(Canvas& c);
    static void clockCase(Canvas& c);
    static void clockFace(Canvas& c, FaceMood mood);
    static void clockBells(Canvas& c);
    static void segmentedBody(Canvas& c);
    static void longEars(Canvas& c, Colour fur);

    static void eyes(Canvas& c, double cx, double cy, double spacing, double size, FaceMood mood);
    // The width is a guide: the smile spans about 0.76 of it and the talking mouth 0.7.
    static void mouth(Canvas& c, double cx, double cy, double width, FaceMood mood);
};
