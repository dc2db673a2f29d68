#include "HomeSharePicture.h"

#include <cstdio>
#include <string>

#include "Toolkit.h"
#include "engine/base/Base.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneGraph.h"
#include "engine/render/RenderTexture.h"

namespace {
constexpr bool kWithAlpha = false;
constexpr std::uint8_t kOpaque = 255;

engine::AffineTransform parentWorld(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent ? parent->getNodeToWorldTransform() : engine::AffineTransform::IDENTITY;
}
}  // namespace

bool HomeSharePicture::save(engine::Node* homeLayer) {
    if (homeLayer && capture(homeLayer)) return true;
    removeStalePicture();
    return false;
}

bool HomeSharePicture::capture(engine::Node* homeLayer) {
    const engine::Size window = windowSize();
    engine::RenderTexture* target =
        engine::RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height));
    if (!target) return false;
    target->setPosition(window.width / 2, window.height / 2);
    drawUnsquashed(homeLayer, *target);
    return target->saveToFile(kFileName, kWithAlpha);
}

// The banner room squashes the running scene; the shared picture shows the page at full height.
void HomeSharePicture::drawUnsquashed(engine::Node* homeLayer, engine::RenderTexture& target) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const float scaleY = scene ? scene->getScaleY() : 1.0f;
    if (scene) scene->setScaleY(1.0f);
    target.begin();
    homeLayer->visit(target, parentWorld(homeLayer), kOpaque);
    target.end();
    if (scene) scene->setScaleY(scaleY);
}

// The engine already drops the old file when a save fails; this covers a capture that could
// not even start.
void HomeSharePicture::removeStalePicture() {
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kFileName;
    std::remove(path.c_str());
}
