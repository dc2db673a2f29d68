#pragma once
// The scene graph a screen builds: nodes, layers, scenes, sprites, labels, menus and transitions.
// A screen's source includes this one header instead of the folder's single headers.
#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/TransitionRoundFade.h"
#include "engine/core/TransitionScene.h"
