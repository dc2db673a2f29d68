/*
 * Sets up the two window-sized nodes, layer and scene, in the same way. The constructor covers the
 * window, create then runs init, and an object whose init fails is deleted and reported as null.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
void coverWindow(Node& node) {
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node.setContentSize(Director::getInstance()->getWinSize());
}
}  // namespace

Layer::Layer() { coverWindow(*this); }

Layer* Layer::create() {
    auto* layer = new Layer();
    if (!layer->init()) {
        // Plain delete is right only before autorelease; after it, the pool would release a freed
        // object.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Scene::Scene() { coverWindow(*this); }

Scene* Scene::create() {
    auto* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
