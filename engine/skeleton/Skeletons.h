#pragma once
// Skeletal characters as a screen uses them: the animated node, its tracks and clips, its slots,
// and the data cache. A screen's source includes this one header instead of the folder's single
// headers.
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAnimationClip.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/Slot.h"
#include "engine/skeleton/TrackEntry.h"
