#pragma once
// Input as a screen receives it: touches, keys, their listeners and the dispatcher. A screen's
// source includes this one header instead of the folder's single headers.
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
