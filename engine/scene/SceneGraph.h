#pragma once
// The scene graph a screen builds: nodes, layers, scenes, sprites, labels, menus and transitions.
// A screen's source includes this one header instead of the folder's single headers.
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionRoundFade.h"
#include "engine/scene/TransitionScene.h"
