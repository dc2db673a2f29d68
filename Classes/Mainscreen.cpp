/*
 * Sets up the shared screen base, then wires its listeners.
 */
#include "Mainscreen.h"

bool Mainscreen::init() {
    if (!ScreenLayer::init()) return false;
    wireListeners();
    return true;
}
