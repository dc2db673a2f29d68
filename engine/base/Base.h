#pragma once
// The engine's basics: geometry and transforms, colours, reference counting, logging, random draws
// and values. A screen's source includes this one header instead of the folder's single headers.
#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
