// The device module's contract in process: what each call does in each state, the surface's
// size and the frame time it accepts, input held until the next frame, the back key, cancels,
// refusals and calls from the wrong thread. The JVM test plays the same contract through Java.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "BookModule.h"
#include "DeviceModule.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/FileUtils.h"
#include "engine/core/GLView.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/store/UserDefault.h"
#include "support/EngineTest.h"

namespace {
using engine::Director;

// Stands in for the drawer the module owns and writes each call down as one short string, so a
// test can compare the whole sequence, order included, with a plain list. A size is part of its
// entry, as in "changed 768x1024".
class RecordingDrawer : public FrameDrawer {
public:
    explicit RecordingDrawer(std::vector<std::string>& calls) : calls_(calls) {}
    void surfaceCreated() override { calls_.push_back("created"); }
    void surfaceChanged(int width, int height) override {
        calls_.push_back("changed " + std::to_string(width) + "x" + std::to_string(height));
    }
    // A null scene gets its own word, so a frame drawn with no running scene cannot pass for a
    // normal one.
    void draw(engine::Scene* scene) override { calls_.push_back(scene ? "draw" : "draw nothing"); }
    void surfaceLost() override { calls_.push_back("lost"); }

private:
    // Belongs to the fixture, not to this object. The module takes ownership of the drawer, so the
    // test reads the calls through its own vector, which must outlive the module.
    std::vector<std::string>& calls_;
};

// Coordinates are surface pixels with y growing downwards. The engine's y grows upwards, which is
// why tests write 1024 - 200 for a point that should be heard at height 200.
HostInput touch(HostInput::Kind kind, int id, float x, float y) {
    HostInput input;
    input.kind = kind;
    input.code = id;
    input.x = x;
    input.y = y;
    return input;
}

// Builds a key release. The position fields keep their defaults, and the code is the host's number
// rather than the engine's.
HostInput key(int code) {
    HostInput input;
    input.kind = HostInput::Kind::KeyReleased;
    input.code = code;
    return input;
}

// Runs a real module against the real director, with only the drawer and the audio replaced by
// recorders. The module is a member, so it is already constructed when SetUp runs, but it is not
// launched: each test chooses when that happens.
class DeviceModuleTest : public testing_support::EngineTest {
protected:
    static constexpr double kFrame = 1.0 / 60;

    // The base class goes first. The writable path and the store both lie in the test's temporary
    // folder, so nothing saved by one test is read by another.
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({PB_SOURCE_DIR "/tests/book/data"});
        engine::FileUtils::getInstance()->setWritablePath(tempDir());
        engine::UserDefault::open(tempDir() + "/store.sqlite");
        engine::AudioEngine::install(std::make_shared<engine::RecordingAudioEngine>());
        book::nativeInit();
    }

    // The store and the audio engine are process-wide, so they are let go here, before the base
    // class's own clean-up. The module itself is destroyed later, with the fixture.
    void TearDown() override {
        engine::UserDefault::close();
        engine::AudioEngine::install(nullptr);
        EngineTest::TearDown();
    }

    // After the launch: a scene of ours whose layer hears every touch and key.
    void launchIntoListeningScene() {
        // The surface is 768 x 1024, the same as the design space, so touches keep their x and
        // only have their y flipped: no scaling enters the expected numbers.
        module.surfaceCreated();
        module.surfaceChanged(768, 1024);
        module.launch("en");
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        auto* touches = engine::EventListenerTouchOneByOne::create();
        // The result of hear is handed on as the listener's answer to the touch; the other three
        // handlers drop it.
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return hear("began", t); };
        touches->onTouchMoved = [this](engine::Touch* t, engine::Event*) { hear("moved", t); };
        touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) { hear("ended", t); };
        touches->onTouchCancelled = [this](engine::Touch* t, engine::Event*) { hear("cancelled", t); };
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
            heard.push_back("key " + std::to_string(static_cast<int>(code)));
        };
        engine::EventDispatcher* events = Director::getInstance()->getEventDispatcher();
        events->addEventListenerWithSceneGraphPriority(touches, layer);
        events->addEventListenerWithSceneGraphPriority(keys, layer);
        Director::getInstance()->replaceScene(scene);
        // One frame runs with the new scene before the test queues anything, and the list is
        // emptied after it, so a test sees only what it caused itself.
        module.drawFrame(kFrame);
        heard.clear();
    }

    // Counts lines that contain the text anywhere. Each comparison adds 0 or 1, so a line that
    // holds the text twice still counts once.
    std::size_t linesWith(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& line : logs->lines()) n += line.text.find(text) != std::string::npos;
        return n;
    }

    // Rounds the position to whole units, so small floating-point errors from scaling do not upset
    // the string comparison. A touch at 383.9999, 512.0 is written as "384,512".
    bool hear(const char* what, engine::Touch* t) {
        const engine::Vec2 at = t->getLocation();
        heard.push_back(std::string(what) + " " + std::to_string(t->getId()) + " at " +
                        std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(at.y)));
        return true;
    }

    // Must stay declared before the module. Members are destroyed in reverse order, so the vector
    // is still alive for as long as the module's drawer refers to it.
    std::vector<std::string> drawer;
    DeviceModule module{std::make_unique<RecordingDrawer>(drawer)};
    std::vector<std::string> heard;
};

// The name is what the log line has to start with. The call is a plain function pointer, so the
// lambdas in the table cannot capture and receive the module as an argument.
struct RefusedCall {
    const char* name;
    void (*call)(DeviceModule&);
};
// The log speaks of the host's entry points, not of the module's methods: pause() is reported as
// nativeEnterBackground. The last row goes through allows(), which is given the name to report.
const RefusedCall kEngineThreadCalls[] = {
    {"nativeDrawFrame", [](DeviceModule& m) { m.drawFrame(1.0 / 60); }},
    {"nativeEnterBackground", [](DeviceModule& m) { m.pause(); }},
    {"nativeEnterForeground", [](DeviceModule& m) { m.resume(); }},
    {"nativeShutdown", [](DeviceModule& m) { m.shutdown(); }},
    {"ScaleMyView", [](DeviceModule& m) { m.allows("ScaleMyView"); }},
};
}  // namespace

TEST_F(DeviceModuleTest, EngineCallsBeforeTheLaunchLogOneLineAndDoNothing) {
    for (const RefusedCall& c : kEngineThreadCalls) {
        SCOPED_TRACE(c.name);
        // Cleared on every turn, so the two counts below concern this call alone.
        logs->clear();
        c.call(module);
        EXPECT_EQ(logs->count(std::string(c.name) + " before the launch; ignored"), 1u);
        EXPECT_EQ(logs->lines().size(), 1u);
    }
    // A frame index of 0 shows that the refused drawFrame did not step the director either.
    EXPECT_EQ(Director::getInstance()->getFrameIndex(), 0u);
    EXPECT_FALSE(module.isLaunched());
    EXPECT_FALSE(Director::getInstance()->isPaused());
}

// A shutdown is final. The same calls are refused with a different reason, and a new launch is
// refused too instead of bringing the book back.
TEST_F(DeviceModuleTest, EngineCallsAfterTheShutdownLogOneLineAndDoNothing) {
    module.launch("en");
    module.shutdown();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    for (const RefusedCall& c : kEngineThreadCalls) {
        SCOPED_TRACE(c.name);
        logs->clear();
        c.call(module);
        EXPECT_EQ(logs->count(std::string(c.name) + " after the shutdown; ignored"), 1u);
    }
    logs->clear();
    module.launch("en");
    EXPECT_TRUE(logs->contains("nativeLaunch after the shutdown; ignored"));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
}

// The size arrives before the launch and has to be kept until the view can take it. The frame
// becomes 1080 x 1920 while the design width stays at 768, so layouts do not depend on the
// device's pixels.
TEST_F(DeviceModuleTest, LaunchTakesTheSurfaceSizeAndRunsTheSplash) {
    module.surfaceChanged(1080, 1920);
    module.launch("de");
    module.launch("en");  // once only

    const engine::GLView* view = Director::getInstance()->getOpenGLView();
    EXPECT_EQ(view->getFrameSize().width, 1080);
    EXPECT_EQ(view->getFrameSize().height, 1920);
    EXPECT_EQ(Director::getInstance()->getWinSize().width, 768);
    EXPECT_TRUE(logs->contains("nativeLaunch a second time; ignored"));
    module.drawFrame(kFrame);
    ASSERT_NE(Director::getInstance()->getRunningScene(), nullptr);
    // The screen's name is on the scene's first child, not on the scene.
    EXPECT_EQ(Director::getInstance()->getRunningScene()->getChildren().front()->getName(), "SplashScreen");
}

namespace {
struct SizeCase {
    int width;
    int height;
    bool accepted;
};
// Zero and negative values appear on either side, and 1 x 1 is the smallest size taken. The 1536 x
// 2048 row must stay last, because the touch check after the loop relies on it.
const SizeCase kSizes[] = {{0, 0, false},    {-1, 1024, false}, {768, 0, false},
                           {384, -2, false}, {1, 1, true},      {1536, 2048, true}};
}  // namespace

TEST_F(DeviceModuleTest, SurfaceSizesMustBePositiveAndTheViewFollowsThem) {
    launchIntoListeningScene();
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        logs->clear();
        drawer.clear();
        module.surfaceChanged(c.width, c.height);
        const engine::Size frame = Director::getInstance()->getOpenGLView()->getFrameSize();
        if (c.accepted) {
            EXPECT_EQ(frame.width, c.width);
            EXPECT_EQ(frame.height, c.height);
            EXPECT_EQ(drawer, (std::vector<std::string>{"changed " + std::to_string(c.width) + "x" +
                                                        std::to_string(c.height)}));
        } else {
            EXPECT_TRUE(logs->contains("nativeSurfaceChanged refused " + std::to_string(c.width) + " x " +
                                       std::to_string(c.height) + ": a surface has a positive size"));
            // A refused size must not reach the drawer at all.
            EXPECT_TRUE(drawer.empty());
        }
    }
    // The last size holds: the middle of a 1536 x 2048 view is the middle of the design space.
    module.queueInput(touch(HostInput::Kind::TouchBegan, 0, 768, 1024));
    module.drawFrame(kFrame);
    // The surface is twice the design size: 768 / 2 = 384 and 1024 / 2 = 512. Halfway down,
    // flipping y changes nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"began 0 at 384,512"}));
}

namespace {
struct FrameTimeCase {
    double host;
    double engine;
};
// NaN needs its own row because every ordered comparison with it is false, so a plain minimum and
// maximum could let it through. The 0.1 row passes unchanged, which keeps the upper limit from
// being set below it.
const FrameTimeCase kFrameTimes[] = {
    {1.0 / 60, 1.0 / 60},
    {0, 0},
    {-0.5, 0},
    {std::numeric_limits<double>::quiet_NaN(), 0},
    {0.1, 0.1},
    {3.0, DeviceModule::kLongestFrame},
    {std::numeric_limits<double>::infinity(), DeviceModule::kLongestFrame},
};
}  // namespace

TEST_F(DeviceModuleTest, FrameTimeIsClampedToASaneRange) {
    module.launch("en");
    for (const FrameTimeCase& c : kFrameTimes) {
        SCOPED_TRACE(c.host);
        EXPECT_DOUBLE_EQ(DeviceModule::clampFrameTime(c.host), c.engine);
        // The total runs on from row to row, so only the difference across one frame is compared.
        // This proves that drawFrame applies the clamp and not merely that the function is right.
        const double before = Director::getInstance()->getTotalTime();
        module.drawFrame(c.host);
        EXPECT_DOUBLE_EQ(Director::getInstance()->getTotalTime() - before, c.engine);
    }
    // Frames that are too long are shortened without this line, so 3.0 and infinity add nothing to
    // the count.
    EXPECT_EQ(linesWith("nativeDrawFrame: frame time"), 2u);  // the negative and the NaN
}

TEST_F(DeviceModuleTest, InputWaitsForTheNextFrameAndKeepsItsOrder) {
    launchIntoListeningScene();
    module.queueInput(touch(HostInput::Kind::TouchBegan, 0, 100, 1024 - 200));
    module.queueInput(touch(HostInput::Kind::TouchBegan, 1, 300, 1024 - 400));
    module.queueInput(touch(HostInput::Kind::TouchMoved, 0, 110, 1024 - 210));
    // Queueing alone delivers nothing; listeners run inside drawFrame.
    EXPECT_TRUE(heard.empty());

    module.drawFrame(kFrame);
    module.queueInput(touch(HostInput::Kind::TouchEnded, 1, 300, 1024 - 400));
    module.queueInput(touch(HostInput::Kind::TouchCancelled, 0, 110, 1024 - 210));
    module.drawFrame(kFrame);

    EXPECT_EQ(heard, (std::vector<std::string>{"began 0 at 100,200", "began 1 at 300,400", "moved 0 at 110,210",
                                               "ended 1 at 300,400", "cancelled 0 at 110,210"}));
}

// Moves, ends and cancels for a pointer that never began are dropped. A touch that begins far
// outside the surface is still delivered, unclamped: 1024 - 9000 = -7976.
TEST_F(DeviceModuleTest, StrayPointersAndRefusalsAreHarmless) {
    launchIntoListeningScene();
    HostInput refused;
    // A refused call travels through the same queue as real input, carrying only its text, and
    // ends up as a log line instead of an event.
    refused.refusal = "nativeTouchesBegan refused: 2 ids, 1 xs and 2 ys";
    module.queueInput(refused);
    module.queueInput(touch(HostInput::Kind::TouchMoved, 42, 10, 10));
    module.queueInput(touch(HostInput::Kind::TouchEnded, 42, 10, 10));
    module.queueInput(touch(HostInput::Kind::TouchCancelled, 43, 10, 10));
    module.queueInput(touch(HostInput::Kind::TouchBegan, 5, -4000, 9000));
    module.queueInput(touch(HostInput::Kind::TouchEnded, 5, -4000, 9000));
    module.drawFrame(kFrame);

    EXPECT_TRUE(logs->contains("nativeTouchesBegan refused: 2 ids, 1 xs and 2 ys"));
    EXPECT_EQ(heard, (std::vector<std::string>{"began 5 at -4000,-7976", "ended 5 at -4000,-7976"}));
}

TEST_F(DeviceModuleTest, TheDeviceBackKeyIsTheBooksBackKeyAndOtherKeysAreIgnored) {
    launchIntoListeningScene();
    // Of these codes only 4, Android's back key, is heard, and it arrives as the engine's own code
    // 6. Zero and a negative code are ignored like the others.
    for (int code : {24, 66, 4, 111, 0, -1}) module.queueInput(key(code));
    module.drawFrame(kFrame);
    EXPECT_EQ(heard, (std::vector<std::string>{"key 6"}));
}

TEST_F(DeviceModuleTest, InputBeforeTheLaunchIsDroppedWithOneLine) {
    module.queueInput(touch(HostInput::Kind::TouchBegan, 0, 1, 1));
    module.queueInput(key(4));
    launchIntoListeningScene();
    module.drawFrame(kFrame);
    EXPECT_TRUE(heard.empty());
    // Touches and keys share one count, and the number is reported once rather than per event.
    EXPECT_EQ(logs->count("2 input events before the launch were dropped"), 1u);
}

TEST_F(DeviceModuleTest, TheQueueKeepsWhatFitsAndCountsTheRest) {
    InputQueue queue;
    // The codes run from 0 to kCapacity + 2. The oldest are kept, so the last one taken is
    // kCapacity - 1 and the three newest are counted as dropped. Reading that count sets it back
    // to 0.
    for (std::size_t i = 0; i < InputQueue::kCapacity + 3; ++i) queue.push(key(int(i)));
    const std::vector<HostInput> taken = queue.takeAll();
    ASSERT_EQ(taken.size(), InputQueue::kCapacity);
    EXPECT_EQ(taken.back().code, int(InputQueue::kCapacity - 1));
    EXPECT_EQ(queue.takeDropped(), 3u);
    EXPECT_EQ(queue.takeDropped(), 0u);
    EXPECT_TRUE(queue.takeAll().empty());
}

// The test's own thread made the launch, so it is the engine's thread. Only queueInput may be
// called from another one; the frame and the pause are refused there.
TEST_F(DeviceModuleTest, InputFromAnotherThreadArrivesEngineCallsFromItAreRefused) {
    launchIntoListeningScene();
    const std::uint64_t frames = Director::getInstance()->getFrameIndex();
    std::thread ui([this] {
        module.queueInput(touch(HostInput::Kind::TouchBegan, 3, 0, 1024));
        module.drawFrame(kFrame);
        module.pause();
    });
    // Joining first means the checks below cannot race with the thread.
    ui.join();
    EXPECT_EQ(logs->count("nativeDrawFrame off the engine's thread; ignored"), 1u);
    EXPECT_EQ(logs->count("nativeEnterBackground off the engine's thread; ignored"), 1u);
    EXPECT_EQ(Director::getInstance()->getFrameIndex(), frames);
    EXPECT_FALSE(Director::getInstance()->isPaused());

    module.drawFrame(kFrame);
    EXPECT_EQ(heard, (std::vector<std::string>{"began 3 at 0,0"}));
}

// Pauses do not nest: the second one is ignored, so a single resume is enough to run again.
TEST_F(DeviceModuleTest, PauseAndResumeAreTheBackgroundAndForegroundHooks) {
    module.launch("en");
    module.pause();
    module.pause();
    EXPECT_TRUE(Director::getInstance()->isPaused());
    EXPECT_TRUE(logs->contains("nativeEnterBackground while in the background; ignored"));
    module.resume();
    module.resume();
    EXPECT_FALSE(Director::getInstance()->isPaused());
    EXPECT_TRUE(logs->contains("nativeEnterForeground while in the foreground; ignored"));
}

// A second surfaceLost leaves no entry, and neither does a frame without a surface. Each "created"
// is thus paired with exactly one "lost", the last of them coming from the shutdown.
TEST_F(DeviceModuleTest, TheDrawerSeesEachContextAndDrawsOnlyWhileASurfaceExists) {
    module.surfaceCreated();
    module.surfaceChanged(768, 1024);
    module.launch("en");
    module.drawFrame(kFrame);
    module.surfaceLost();
    module.surfaceLost();
    module.drawFrame(kFrame);  // the engine runs on without a surface
    module.surfaceCreated();   // a new context: made again at the size it had
    module.drawFrame(kFrame);
    module.surfaceCreated();  // created twice: the first context counts as lost
    module.shutdown();

    EXPECT_EQ(drawer,
              (std::vector<std::string>{"created", "changed 768x1024", "draw", "lost", "created", "changed 768x1024",
                                        "draw", "lost", "created", "changed 768x1024", "lost"}));
    EXPECT_EQ(Director::getInstance()->getFrameIndex(), 0u);  // the shutdown reset the director
}
