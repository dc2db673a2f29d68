// The page template in docs/templates, compiled as it stands, plays as a page: so the template a
// new page starts from stays current with the page framework.
#include <gtest/gtest.h>

#include "PageTest.h"
#include "StoryN.h"
#include "engine/core/SceneGraph.h"

namespace {

class PageTemplateTest : public PageTest {};

TEST_F(PageTemplateTest, BuildsItsRowsAndAnswersItsTapMarker) {
    enterPage<StoryN>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getPageIndex(), StoryN::kPageIndex);
    for (const char* row : {"sky", "cloud", "visitor", "marker 1"}) EXPECT_NE(node(row), nullptr) << row;
    EXPECT_FALSE(node("visitor")->isVisible());
    EXPECT_GT(node("cloud")->getNumberOfRunningActions(), 0u);
    stepSeconds(1.5);
    tapNode(node("marker 1"));
    EXPECT_EQ(played("Visitor_Tap.mp3"), 1u);
    EXPECT_TRUE(node("visitor")->isVisible());
    EXPECT_FALSE(node("marker 1")->isVisible());
}

}  // namespace
