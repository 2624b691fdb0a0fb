/*
 * Builds a pop-up by hand inside an article 1080 wide and checks how its buttons, pointers and
 * size follow from its content and the link's position. Init decides which buttons show, and
 * CustomLayout then places everything for a link at the given x, so Init has to come first. A
 * click on an inner button travels through the pop-up's ButtonClick event with that button's
 * address.
 */
#include "common/Interface/NewsFeedView/PopUp/PopUp.h"

#include "common/Interface/Controls/Button.h"
#include "tests/common/Interface/InterfaceFixture.h"

namespace Morvane::Interface::NewsFeed {
namespace {

class PopUpTest : public TestSupport::InterfaceTest {
protected:
    // The clickable Button is a child of the PopUpButton, so tests raise the click on _button.
    PopUpButton* MakeButton(const char* name, Engine::SceneObject* parent, float height) {
        auto* b = Make<PopUpButton>(name, parent, {0, height});
        b->_button = Make<Button>("Button", b->sceneObject(), {0, height});
        return b;
    }
    void SetUp() override {
        parent_ = Make("Article", nullptr, {1080, 1600});
        popUp_ = Make<PopUp>("PopUp", parent_->sceneObject());
        popUp_->_buttonsContainer = Make("Buttons", popUp_->sceneObject());
        // These borders add 8 + 10 = 18 to the height of the button stack.
        popUp_->_buttonsContainer->BorderMin.y = 8;
        popUp_->_buttonsContainer->BorderMax.y = 10;
        auto* box = popUp_->_buttonsContainer->sceneObject();
        popUp_->_firstInSkyButton = MakeButton("First", box, 40);
        popUp_->_secondInSkyButton = MakeButton("Second", box, 40);
        // The fraction is dropped when the stack is measured: 36.6 counts as 36.
        popUp_->_reedMoreButton = MakeButton("ReadMore", box, 36.6f);
        popUp_->_pointersContainer = Make("Pointers", popUp_->sceneObject());
        auto* pointers = popUp_->_pointersContainer->sceneObject();
        popUp_->_centralPointer = Make("Central", pointers, {20, 10});
        popUp_->_leftEdgePointer = Make("Left", pointers, {20, 10});
        popUp_->_rightEdgePointer = Make("Right", pointers, {20, 10});
        popUp_->_buttonsOffset = 4;
        popUp_->_maxWidth = 320;
        popUp_->_minWidth = 200;
        popUp_->_sideOffset = 16;
        popUp_->_pointerLimit = 12;
        popUp_->_offsetFromText = 6;
    }
    Control* parent_ = nullptr;
    PopUp* popUp_ = nullptr;
};

TEST_F(PopUpTest, OnlyReadMoreShowsOneButtonAndALinkNearTheLeftEdgeShowsTheLeftPointer) {
    std::vector<std::string> clicks;
    popUp_->ButtonClick.Subscribe([&clicks](const std::string& url) { clicks.push_back(url); });
    popUp_->Init(std::nullopt, std::nullopt, PopUpButton::Info("Read more", "self://news/n1"));
    // Centred over x = 30, a pop-up 320 wide would start at 30 - 160 = -130, so it is held at the
    // side offset of 16 and the left pointer is used.
    popUp_->CustomLayout(30);
    EXPECT_FALSE(popUp_->_firstInSkyButton->sceneObject()->activeSelf());
    EXPECT_FALSE(popUp_->_secondInSkyButton->sceneObject()->activeSelf());
    EXPECT_TRUE(popUp_->_reedMoreButton->sceneObject()->activeSelf());
    EXPECT_EQ(popUp_->DesignSize.x, 320);
    EXPECT_EQ(popUp_->DesignSize.y, 36 + 8 + 10);
    EXPECT_EQ(popUp_->BorderMin.x, 16);
    EXPECT_TRUE(popUp_->_leftEdgePointer->sceneObject()->activeSelf());
    EXPECT_FALSE(popUp_->_centralPointer->sceneObject()->activeSelf());
    EXPECT_FALSE(popUp_->_rightEdgePointer->sceneObject()->activeSelf());
    EXPECT_EQ(popUp_->OffsetFromText(), 6);

    popUp_->_reedMoreButton->_button->OnButtonClick.Raise(popUp_->_reedMoreButton->_button);
    EXPECT_EQ(clicks, (std::vector<std::string>{"self://news/n1"}));
}

TEST_F(PopUpTest, TwoObjectsAndReadMoreStackAndANarrowArticleCentresThePopUp) {
    popUp_->Init(PopUpButton::Info("Mars", "self://select/type=Planet&objectID=5"),
                 PopUpButton::Info("Phobos", "self://select/type=Moon&objectID=401"),
                 PopUpButton::Info("Read more", "self://news/n1"));
    // Each top is the previous one plus 40 and the gap of 4, giving 0, 44 and 88; the last button
    // ends at 88 + 36 = 124. The left edge is 540 - 160 = 380, and the 20 wide pointer starts at
    // 540 - 380 - 10 = 150.
    popUp_->CustomLayout(540);
    EXPECT_EQ(popUp_->_firstInSkyButton->BorderMax.y, 0);
    EXPECT_EQ(popUp_->_secondInSkyButton->BorderMax.y, 44);
    EXPECT_EQ(popUp_->_reedMoreButton->BorderMax.y, 88);
    EXPECT_EQ(popUp_->DesignSize.y, 124 + 18);
    EXPECT_EQ(popUp_->BorderMin.x, 380);
    EXPECT_TRUE(popUp_->_centralPointer->sceneObject()->activeSelf());
    EXPECT_EQ(popUp_->_centralPointer->BorderMin.x, 150);
    // The parent's new size is noticed without a new Init.
    parent_->DesignSize = {220, 400};
    // The offsets leave 220 - 32 = 188, less than the minimum, so the width is 200 and the pop-up
    // is centred at (220 - 200) / 2 = 10.
    popUp_->CustomLayout(110);
    EXPECT_EQ(popUp_->DesignSize.x, 200);
    EXPECT_EQ(popUp_->BorderMin.x, 10);
}

} // namespace
} // namespace Morvane::Interface::NewsFeed
