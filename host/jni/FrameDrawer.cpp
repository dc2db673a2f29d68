#include "FrameDrawer.h"

#include "NullFrameDrawer.h"

std::unique_ptr<FrameDrawer> FrameDrawer::createForDevice() { return std::make_unique<NullFrameDrawer>(); }
