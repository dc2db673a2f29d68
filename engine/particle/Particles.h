#pragma once
// Particle emitters and their descriptions. A screen's source includes this one header instead of
// the folder's single headers.
#include "engine/particle/ParticleDescription.h"
#include "engine/particle/ParticleSystem.h"
