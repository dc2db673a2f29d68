/*
 * Keeps the concrete GLES drawer out of the interface's header.
 */
#include "FrameDrawer.h"

#include "GlesFrameDrawer.h"

std::unique_ptr<FrameDrawer> FrameDrawer::createForDevice() { return std::make_unique<GlesFrameDrawer>(); }
