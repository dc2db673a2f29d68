#pragma once
// Input as a screen receives it: touches, keys, their listeners and the dispatcher. A screen's
// source includes this one header instead of the folder's single headers.
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
