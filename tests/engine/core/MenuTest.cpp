// Menus and their image items: which touch activates which item, and which touches pass on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
// Sends simulated touches to menus lying over a layer that listens too, and checks who gets them.
// Item callbacks push their sender into `senders` while the layer counts what reaches it in
// `touchesBelow`, so the two together tell an activation from a swallowed touch and from one that
// passed on. Tests that touch first build the menu, add it to the tree and call runScene(). The
// two parametrised suites run one body over a table of misses and of disabled or hidden nodes.
constexpr const char* kPicture = "box_40x20.png";  // 40 × 20

class MenuTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        below = Layer::create();
        // Added before the tests add their menus, so the menus lie above it and scene-graph
        // priority offers them a touch first.
        scene->addChild(below);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++touchesBelow;
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
    }

    // An item whose activations land in `senders`.
    MenuItemImage* makeItem(int tag) {
        // `senders` holds bare pointers and keeps no item alive, so a test may look into them only
        // while something else still owns the item.
        MenuItemImage* item =
            MenuItemImage::create(kPicture, kPicture, [this](Node* sender) { senders.push_back(sender); });
        item->setTag(tag);
        return item;
    }

    Menu* addMenu(std::initializer_list<MenuItemImage*> items, Vec2 position) {
        Menu* menu = Menu::create(items);
        // An item left at the menu's origin has its centre there, so this is also the point to
        // tap.
        menu->setPosition(position);
        scene->addChild(menu);
        return menu;
    }

    Scene* scene = nullptr;
    Layer* below = nullptr;
    std::vector<Node*> senders;
    int touchesBelow = 0;
};

TEST_F(MenuTest, ItemTakesTheSizeOfItsPictureAndStartsAtTheWindowCentreOfItsMenu) {
    MenuItemImage* item = makeItem(1);
    Menu* menu = Menu::create({item});

    EXPECT_EQ(item->getContentSize(), Size(40, 20));
    EXPECT_EQ(item->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    // Half of the 768 × 1024 design size. A menu keeps this place until it is given another, so
    // the tests that touch set a position.
    EXPECT_EQ(menu->getPosition(), Vec2(384, 512));
    EXPECT_EQ(menu->getContentSize(), Size(768, 1024));
}

TEST_F(MenuTest, TapOnAnItemActivatesItOnceWithItselfAsSenderAndSwallowsTheTouch) {
    MenuItemImage* item = makeItem(7);
    addMenu({item}, {675, 828});
    runScene(scene);

    // The item spans x 655 to 695 and y 818 to 838, so (694, 819) lies just inside its right and
    // bottom edges.
    tap({675 + 19, 828 - 9});

    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], item);
    EXPECT_EQ(senders[0]->getTag(), 7);
    EXPECT_EQ(touchesBelow, 0);
}

struct MissCase {
    const char* what;
    Vec2 down;
    Vec2 up;
    int expectedBelow;  // the touch passes on when it did not begin on an item
};

class MenuMiss : public MenuTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(MenuMiss, DoesNotActivate) {
    const MissCase c = GetParam();
    MenuItemImage* item = makeItem(1);
    // The scaled item covers x 290 to 310. A touch at x = 315 therefore misses it, though the
    // unscaled picture, 280 to 320, would contain that point.
    item->setScale(0.5f);  // 20 × 10 about (300, 300)
    addMenu({item}, {300, 300});
    runScene(scene);

    // A touch that goes down on the item belongs to the menu from then on: lifting it at (340,
    // 300) activates nothing, yet the layer below still counts 0.
    touchDown(c.down);
    step();
    touchUp(c.up);
    step();

    EXPECT_TRUE(senders.empty());
    EXPECT_EQ(touchesBelow, c.expectedBelow);
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuMiss,
                         ::testing::Values(MissCase{"ends off the item", {300, 300}, {340, 300}, 0},
                                           MissCase{"begins off the item", {340, 300}, {300, 300}, 1},
                                           MissCase{"inside the unscaled picture only", {315, 300}, {315, 300}, 1}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "ends off the item" becomes "ends_off_the_item".
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

struct HiddenCase {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing; each
    // changes one of the three nodes and ignores the others.
    void (*hide)(Layer& parent, Menu& menu, MenuItemImage& item);
};

class MenuHidden : public MenuTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(MenuHidden, LetsTheTouchPassAndActivatesNothing) {
    const HiddenCase c = GetParam();
    Layer* parent = Layer::create();
    scene->addChild(parent);
    MenuItemImage* item = makeItem(1);
    Menu* menu = Menu::create({item});
    menu->setPosition(200, 200);
    parent->addChild(menu);
    runScene(scene);
    // The change comes after the scene has started, so the menu has to judge the state when the
    // touch arrives and not when it was added.
    c.hide(*parent, *menu, *item);

    tap({200, 200});

    EXPECT_TRUE(senders.empty());
    EXPECT_EQ(touchesBelow, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuHidden,
    ::testing::Values(HiddenCase{"item_disabled", [](Layer&, Menu&, MenuItemImage& i) { i.setEnabled(false); }},
                      HiddenCase{"item_hidden", [](Layer&, Menu&, MenuItemImage& i) { i.setVisible(false); }},
                      HiddenCase{"menu_disabled", [](Layer&, Menu& m, MenuItemImage&) { m.setEnabled(false); }},
                      HiddenCase{"menu_hidden", [](Layer&, Menu& m, MenuItemImage&) { m.setVisible(false); }},
                      HiddenCase{"parent_hidden", [](Layer& p, Menu&, MenuItemImage&) { p.setVisible(false); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(MenuTest, MenuAddedLaterIsAskedFirstAndTheTopItemWins) {
    MenuItemImage* lower = makeItem(1);
    MenuItemImage* upper = makeItem(2);
    // The items overlap: the lower one spans x 80 to 120 and the upper one 90 to 130. The tap at x
    // = 105 is inside both, and the single sender shows that the first menu to take it ends the
    // search.
    addMenu({lower}, {100, 100});
    addMenu({upper}, {110, 100});
    runScene(scene);

    tap({105, 100});

    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0]->getTag(), 2);
}

TEST_F(MenuTest, ItemShowsItsSelectedPictureOnlyWhileTheFingerRestsOnIt) {
    MenuItemImage* item = MenuItemImage::create(kPicture, "box_10x10.png", nullptr);
    addMenu({item}, {100, 100});
    runScene(scene);

    touchDown({100, 100});
    step();
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // Leaves the item's box, x 80 to 120, with the finger still down; the selection must drop now
    // and not wait for the lift.
    touchMove({300, 300});
    step();
    EXPECT_FALSE(item->isSelected());
    touchUp({300, 300});
    step();
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
}

TEST_F(MenuTest, CallbackMayRemoveTheMenuItsItemAndTheirParent) {
    Layer* popup = Layer::create();
    scene->addChild(popup);
    // Removing popup drops the tree's hold on the menu and on the very item whose callback is
    // running, so the touch handling must not depend on the tree to keep them alive until the call
    // returns.
    MenuItemImage* item = MenuItemImage::create(kPicture, kPicture, [popup](Node*) { popup->removeFromParent(); });
    Menu* menu = Menu::create({item});
    menu->setPosition(200, 200);
    popup->addChild(menu);
    runScene(scene);

    tap({200, 200});
    step();

    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only the layer below is left
    // The same point now reaches the layer below. A total of 1 also shows that the first tap was
    // swallowed.
    tap({200, 200});
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(MenuTest, MenuCleanedUpAndAddedAgainStillHearsTouches) {
    MenuItemImage* item = makeItem(3);
    Menu* menu = addMenu({item}, {200, 200});
    runScene(scene);
    // removeFromParent() drops the scene's reference, so without this one the menu could be
    // destroyed before it is added again.
    RefPtr<Menu> kept(menu);

    menu->removeFromParent();
    scene->addChild(menu);
    tap({200, 200});

    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], item);
}

}  // namespace
