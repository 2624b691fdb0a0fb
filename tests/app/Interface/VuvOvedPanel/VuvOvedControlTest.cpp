// The shipped card and entry templates over day data of the test's making:
// the card grows out of the entry and back, its halves in portrait and
// landscape, the one-line coordinates of a short screen, the picture under a
// bare title and the lines rebuilt after a change of day.
#include "app/Interface/VuvOvedPanel/VuvOvedControl.h"

#include "tests/common/Interface/InterfaceFixture.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Interface/VuvOvedPanel/VuvOvedAltAzmRaDecControl.h"
#include "app/Interface/VuvOvedPanel/VuvOvedListItem.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Lines/MilkyWayObject.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Core/Screen.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Template.h"
#include "tests/app/Interface/VuvOvedPanel/FakeVuvOvedProvider.h"
#include "tests/app/Interface/VuvOvedPanel/NowClock.h"
#include "tests/common/LogCapture.h"
#include "tests/platform/EngineTestUtil.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Noctilo::VuvOved::VuvOvedControl;
using Morvane::Noctilo::VuvOved::VuvOvedDayInfo;
using Morvane::Noctilo::VuvOved::VuvOvedDayType;
using Morvane::Noctilo::VuvOved::VuvOvedListItem;

// Without a comment: the picture hangs under the title.
class NoCommentProvider : public TestSupport::FakeVuvOvedProvider {
public:
    std::string GetComment(const SkyObjectPtr&, double, bool) override { return ""; }
};

// Puts a real entry and card from the templates on one root and steps them frame by frame. The
// provider and the clock are test doubles that both share.
class VuvOvedCard : public TestSupport::InterfaceTest {
protected:
    void SetUp() override {
        // The last argument replaces a value already in the environment, so the templates come
        // from the source tree whatever the shell had set.
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Template::ClearCache();
        // Registered before Build instantiates the templates, whose nodes carry the app's own
        // components that Build then fetches.
        Morvane::Noctilo::NoctiloTypes::Register();
        provider_.objects.push_back(std::make_shared<Morvane::Noctilo::MilkyWayObject>());
        // A day type without an event list, so the card shows no rise or set times here.
        provider_.day = std::make_shared<VuvOvedDayInfo>(VuvOvedDayType::AboveHorizon, std::nullopt);
    }
    // Members of this class are destroyed before those of its base, so without this reset the
    // scene held by the base would outlive clock_ and provider_.
    void TearDown() override {
        // The scene goes before the clock it listens to.
        player.reset();
        Engine::Template::ClearCache();
        Engine::Resources::Reset();
        unsetenv("NOCTILO_RESOURCES");
    }
    // The card and one entry at the top of the screen, as the list places it.
    void Build(int width, int height) {
        Engine::Screen::SetSize(width, height);
        auto* root = Root();
        auto* entryNode = Engine::Instantiate(Engine::Template::Load("Templates/Interface/VuvOved/VuvOvedListItem"),
                                              root->sceneObject()->transform());
        // ASSERT macros need a function returning void, and a failure leaves Build only, not the
        // test that called it.
        ASSERT_NE(entryNode, nullptr);
        entry_ = entryNode->GetComponent<VuvOvedListItem>();
        entry_->SetState(provider_.objects[0], &clock_, &provider_);
        // The entry is laid out before the card is used because the expansion starts from the size
        // of the entry's background.
        entry_->LayoutControl(static_cast<float>(width));
        auto* cardNode = Engine::Instantiate(Engine::Template::Load("Templates/Interface/VuvOved/VuvOvedControl"),
                                             root->sceneObject()->transform());
        ASSERT_NE(cardNode, nullptr);
        card_ = cardNode->GetComponent<VuvOvedControl>();
        ASSERT_NE(card_, nullptr);
        backdrop_ = Make("Backdrop", root->sceneObject(), {}, true);
        card_->SetBackdrop(backdrop_);
        card_->SetProvider(&provider_);
        card_->Init(&clock_);
        card_->StartEndAnimation = [this](bool start, bool expand) { notices_.emplace_back(start, expand); };
        // One frame lays everything out, so a test can measure right after Build.
        Frame();
    }
    // Frames until the card rests; false when it never does.
    bool Settle() {
        // Runs at least one frame before asking, so a card that is already at rest also gets its
        // pending layout. The limit turns an endless animation into a failed assertion.
        for (int i = 0; i < 200; ++i) {
            Frame();
            if (!card_->IsAnimating()) return true;
        }
        return false;
    }
    // The path is relative to the card's node. A path that is not found gives null.
    Control* Part(const char* path) const {
        auto* node = card_->sceneObject()->Find(path);
        return node ? node->GetComponent<Control>() : nullptr;
    }
    // BorderMax.y is the distance from the top here, so adding the height gives the lower edge. A
    // missing part gives -1.
    float Bottom(const char* path) const {
        auto* c = Part(path);
        return c ? c->BorderMax.y + c->DesignSize.y : -1;
    }

    TestSupport::FakeVuvOvedProvider provider_;
    TestSupport::NowClock clock_;
    VuvOvedListItem* entry_ = nullptr;
    VuvOvedControl* card_ = nullptr;
    Control* backdrop_ = nullptr;
    std::vector<std::pair<bool, bool>> notices_;
};

TEST_F(VuvOvedCard, GrowsOutOfItsEntryStackedInPortraitAndShrinksBack) {
    Build(360, 640);
    auto* content = Part("Content");
    ASSERT_NE(content, nullptr);
    const float p = card_->PixelScale();
    // The background's size is in pixels and DesignSize in design units, hence the division by the
    // scale.
    const float entryHeight = entry_->Background()->size.y / p;
    card_->Expand(0, provider_.objects[0], nullptr, entry_);
    ASSERT_TRUE(card_->IsAnimating());
    EXPECT_TRUE(card_->IsShown());
    EXPECT_NEAR(content->DesignSize.y, entryHeight, 0.01) << "it starts as the entry";
    float midHeight = 0;
    // The backdrop fades first, so the height stands still for some frames. This keeps the first
    // height more than one unit above the entry's; if none comes within 20 frames, midHeight stays
    // 0 and the check below fails.
    for (int i = 0; i < 20 && midHeight == 0; ++i) {
        Frame();
        if (content->DesignSize.y > entryHeight + 1) midHeight = content->DesignSize.y;
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(notices_, (std::vector<std::pair<bool, bool>>{{true, true}, {false, true}}));
    const float cardHeight = content->DesignSize.y;
    EXPECT_GT(midHeight, entryHeight);
    // A height strictly between the two ends shows that the card grows gradually and does not
    // jump.
    EXPECT_LT(midHeight, cardHeight);
    // Portrait: the right half stands under the left one, both as wide as the card.
    EXPECT_FLOAT_EQ(Part("Content/Left")->DesignSize.x, content->DesignSize.x);
    EXPECT_FLOAT_EQ(Part("Content/Right")->DesignSize.x, content->DesignSize.x);
    EXPECT_FLOAT_EQ(Part("Content/Right")->BorderMax.y, Bottom("Content/Left"));
    EXPECT_FLOAT_EQ(content->DesignSize.x, 360 / p);
    EXPECT_FLOAT_EQ(Part("Content/Left/Title")->alpha, 1);
    EXPECT_FLOAT_EQ(Part("Content/Left/TitleFake")->alpha, 0);
    EXPECT_FLOAT_EQ(backdrop_->alpha, 1);
    EXPECT_TRUE(Part("Content/Share")->sceneObject()->activeSelf());

    // Past midnight: the lines are rebuilt at the next layout, not before.
    const int calls = provider_.dayInfoCalls;
    // The clock stood at noon, so 0.6 of a day later it is 02:24 on the next day. Setting jd
    // directly raises no event; only the day event is raised, by hand.
    clock_.jd += 0.6;
    clock_.day.Raise(clock_.jd);
    // The handler just marks the lines as pending. The provider is asked again in the next frame,
    // which also updates LastJd.
    EXPECT_EQ(provider_.dayInfoCalls, calls);
    EXPECT_TRUE(card_->AppearancesPending());
    Frame();
    EXPECT_GT(provider_.dayInfoCalls, calls);
    EXPECT_DOUBLE_EQ(card_->LastJd(), clock_.jd);

    notices_.clear();
    card_->Close();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(notices_, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}}));
    EXPECT_NEAR(content->DesignSize.y, entryHeight, 0.01) << "it ends as the entry";
    EXPECT_FLOAT_EQ(backdrop_->alpha, 0);
}

TEST_F(VuvOvedCard, ClosingACardNotShownLeavesItAtRest) {
    Build(360, 640);
    ASSERT_FALSE(card_->IsShown());
    // A close with nothing shown must not start the collapse: no animation and no notices.
    card_->Close();
    EXPECT_FALSE(card_->IsAnimating());
    EXPECT_TRUE(notices_.empty());
    // After a full open and close, hidden as the list hides it, the card stays at rest too and opens again.
    card_->Expand(0, provider_.objects[0], nullptr, entry_);
    ASSERT_TRUE(Settle());
    card_->Close();
    ASSERT_TRUE(Settle());
    // The node is hidden from outside after the collapse, so the second Close meets a card that
    // has been used before, not a fresh one.
    card_->SetActive(false);
    notices_.clear();
    card_->Close();
    EXPECT_FALSE(card_->IsAnimating());
    EXPECT_TRUE(notices_.empty());
    // Expand has to bring the hidden node back by itself, as nothing here activates it again.
    card_->Expand(0, provider_.objects[0], nullptr, entry_);
    EXPECT_TRUE(card_->IsAnimating());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(card_->IsShown());
}

TEST_F(VuvOvedCard, SharingWaitsUntilTheCardRestsAndNeedsTheCaptureService) {
    Build(360, 640);
    card_->Expand(0, provider_.objects[0], nullptr, entry_);
    ASSERT_TRUE(card_->IsAnimating());
    // The log shows how far a click gets: no capture service is registered, so a click that is
    // acted on leaves one error and an ignored one leaves none.
    TestSupport::LogCapture log;
    card_->ShareClick();
    EXPECT_EQ(log.CountStartingWith("ICaptureScreenshotManager is not instantiated"), 0u) << "nothing while animating";
    ASSERT_TRUE(Settle());
    // The count covers the whole capture, so 1 here means that the earlier click added nothing.
    card_->ShareClick();
    EXPECT_EQ(log.CountStartingWith("ICaptureScreenshotManager is not instantiated"), 1u);
}

TEST_F(VuvOvedCard, LandscapeSplitsTwoFifthsAndAShortScreenPutsTheCoordinatesOnOneLine) {
    Build(640, 360);
    card_->Expand(0, provider_.objects[0], nullptr, entry_);
    ASSERT_TRUE(Settle());
    const float w = Part("Content")->DesignSize.x;
    auto* left = Part("Content/Left");
    auto* right = Part("Content/Right");
    // Both widths are rounded to whole pixels and need not add up to w exactly. The right half is
    // therefore placed from the right edge, as w minus its own width.
    EXPECT_FLOAT_EQ(left->DesignSize.x, card_->WholePixel(2 * w / 5));
    EXPECT_FLOAT_EQ(right->DesignSize.x, card_->WholePixel(3 * w / 5));
    EXPECT_FLOAT_EQ(right->BorderMin.x, w - right->DesignSize.x) << "side by side";
    auto* coords = card_->sceneObject()
                       ->Find("Content/Right/AltAzmRaDec")
                       ->GetComponent<Morvane::Noctilo::VuvOved::VuvOvedAltAzmRaDecControl>();
    // _height.x is the height of the two-row column form and _height.y that of the single line, so
    // the height tells which form was chosen.
    EXPECT_FLOAT_EQ(coords->DesignSize.y, coords->_height.x) << "columns while there is room";

    // The same width at half the height, set while the card is open, so the form has to change by
    // relayout alone.
    Engine::Screen::SetSize(640, 180);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(coords->DesignSize.y, coords->_height.y) << "one line on a short screen";
    EXPECT_LE(Part("Content")->DesignSize.y, card_->size.y / card_->PixelScale() + 0.01f);
}

TEST_F(VuvOvedCard, WithoutCommentOrSizesThePictureTakesTwoMarginsUnderTheTitle) {
    Build(360, 640);
    // The card is shown without Expand, so the picture is measured in a resting layout.
    card_->SetActive(true);
    // The picture's margin over its anchor, with the comment as anchor and then the title.
    const auto margin = [this](Morvane::Noctilo::VuvOved::IVuvOvedProvider& provider, const char* anchor) {
        card_->SetState(provider_.objects[0], &provider);
        Frame();
        auto* image = Part("Content/Left/Image");
        // The picture's frame is a square larger than the body in it. For a side of 200 the body
        // is 110 and begins 45 below the frame's top, so the margin is measured to the body and
        // not to the frame.
        const float side = image->DesignSize.x;
        const float body = side * 0.55f; // in portrait the frame is the body over 0.55
        return image->BorderMax.y + (side - body) / 2 - Bottom(anchor);
    };
    NoCommentProvider bare;
    const float withComment = margin(provider_, "Content/Left/Comment");
    const float underTitle = margin(bare, "Content/Left/Title");
    // Without this check, margins of zero would satisfy the comparison below.
    EXPECT_GT(withComment, 0);
    EXPECT_NEAR(underTitle, 2 * withComment, 1.01);
}

} // namespace
