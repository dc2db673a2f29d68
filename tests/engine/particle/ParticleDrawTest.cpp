// What an emitter hands the renderer: one batch of quads, sized, turned and
// tinted like its particles, in the description's blend mode.
#include <gtest/gtest.h>

#include "ParticleTest.h"
#include "RecordingCanvas.h"

using namespace engine;

namespace {

class ParticleDraw : public ParticleTest {
protected:
    // The identity transform and full opacity add nothing of their own, so recorded positions and
    // colours come from the scene's nodes alone.
    RecordingCanvas drawScene() {
        RecordingCanvas canvas;
        scene->visit(canvas, AffineTransform::IDENTITY, 255);
        return canvas;
    }
};

// The tolerance absorbs rounding in the rotated corners, which exact comparison would reject.
void expectPoint(Vec2 actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-3);
    EXPECT_NEAR(actual.y, y, 1e-3);
}

// Half a second at 20 particles per second gives 10 quads. The last one starts at vertex 9 * 4 =
// 36, and its two triangles share the diagonal from 36 to 38.
TEST_F(ParticleDraw, OneBatchOfQuadsForAllLiveParticles) {
    ParticleSystem* system = start(description());
    stepSeconds(0.5);
    const RecordingCanvas canvas = drawScene();
    ASSERT_EQ(canvas.batches.size(), 1u);
    const auto& batch = canvas.batches[0];
    EXPECT_EQ(batch.texture, system->getTexture());
    EXPECT_EQ(batch.vertices.size(), 4u * 10);
    ASSERT_EQ(batch.indices.size(), 6u * 10);
    EXPECT_EQ(std::vector<int>(batch.indices.end() - 6, batch.indices.end()),
              (std::vector<int>{36, 37, 38, 36, 38, 39}));
}

TEST_F(ParticleDraw, QuadIsTheParticleSizeAboutItsPositionInWorldSpace) {
    // 60 per second: one particle a frame, born at the emitter's origin.
    ParticleSystem* system = start(description(
        {{"maxParticles", 600}, {"particleLifespan", 10.0}, {"rotationStart", 90.0}, {"rotationEnd", 90.0}}));
    // The emitter is moved before the first step, so its one particle is born at (100, 200).
    system->setPosition(100, 200);
    step();
    ASSERT_EQ(system->getParticleCount(), 1);
    const RecordingCanvas canvas = drawScene();
    // Corners run counter-clockwise from the bottom-left before turning. With a size of 10, the
    // first is at (-5, -5) from the centre; a clockwise quarter turn maps (x, y) to (y, -x),
    // giving (-5, 5), hence (95, 205).
    const auto& quad = canvas.batches.at(0).vertices;
    // A quarter turn clockwise: the quad's bottom-left corner goes to the top-left.
    expectPoint(quad[0].position, 95, 205);
    expectPoint(quad[1].position, 95, 195);
    expectPoint(quad[2].position, 105, 195);
    expectPoint(quad[3].position, 105, 205);
    // Texture coordinates stay with their corner when the quad turns; v grows downwards, so the
    // bottom-left corner has v = 1.
    expectPoint(quad[0].uv, 0, 1);
    expectPoint(quad[2].uv, 1, 0);
}

// Start and finish red are equal, so the particles' ages don't matter: 0.5 * 255 rounds to 128.
// The parent's opacity of 128 lowers alpha only; green and blue stay at 255, so colours are not
// premultiplied here.
TEST_F(ParticleDraw, ColourIsTheParticlesTimesTheCascadedOpacity) {
    Node* parent = Node::create();
    scene->addChild(parent);
    parent->setOpacity(128);
    ParticleSystem* system = ParticleSystem::createWithDictionary(
        description({{"startColorRed", 0.5}, {"finishColorRed", 0.5}, {"startColorAlpha", 1.0}}), "");
    parent->addChild(system);
    stepSeconds(0.5);
    const RecordingCanvas canvas = drawScene();
    for (const Vertex& v : canvas.batches.at(0).vertices) {
        EXPECT_EQ(v.color, (Color4B{128, 255, 255, 128}));
    }
}

// The pictureless emitter is still in the scene at the second check, so that check covers both
// reasons for drawing nothing.
TEST_F(ParticleDraw, NothingWithoutAPictureOrWithoutParticles) {
    start(description({{"textureFileName", "no_such_picture.png"}}));
    stepSeconds(0.5);
    EXPECT_TRUE(drawScene().batches.empty());
    start(description());  // has a picture but no particles yet
    EXPECT_TRUE(drawScene().batches.empty());
}

struct BlendCase {
    int source, destination;
    BlendMode expected;
};

void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.source << "/" << c.destination; }

class BlendFunctions : public ParticleDraw, public ::testing::WithParamInterface<BlendCase> {};

// The source factor varies within both outcomes in the table, which shows that the destination
// alone decides. A quarter second is enough to have particles, and so a batch to look at.
TEST_P(BlendFunctions, AreAdditiveWhenTheDestinationIsOne) {
    start(description({{"blendFuncSource", GetParam().source}, {"blendFuncDestination", GetParam().destination}}));
    stepSeconds(0.25);
    EXPECT_EQ(drawScene().batches.at(0).blend, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlendFunctions,
                         ::testing::Values(BlendCase{770, 771, BlendMode::Normal}, BlendCase{1, 771, BlendMode::Normal},
                                           BlendCase{770, 1, BlendMode::Additive},
                                           BlendCase{1, 1, BlendMode::Additive}));

}  // namespace
