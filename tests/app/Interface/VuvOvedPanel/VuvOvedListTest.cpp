// The Vuv Oved list over ten objects of the test's making, with rows and
// entries built in code, on a portrait and a landscape screen.
#include "app/Interface/VuvOvedPanel/VuvOvedList.h"

#include "tests/common/Interface/InterfaceFixture.h"

#include <memory>
#include <string>

#include "app/Interface/VuvOvedPanel/VuvOvedListItem.h"
#include "app/Objects/Lines/MilkyWayObject.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/Template.h"
#include "tests/app/Interface/VuvOvedPanel/FakeVuvOvedProvider.h"
#include "tests/app/Interface/VuvOvedPanel/NowClock.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Noctilo::VuvOved::VuvOvedList;
using Morvane::Noctilo::VuvOved::VuvOvedListItem;

class VuvOvedListRows : public TestSupport::InterfaceTest {
protected:
    // The scene goes before the clock its entries listen to.
    void TearDown() override { player.reset(); }
    void SetUp() override {
        Engine::Screen::SetSize(360, 640);
        Engine::Template::RegisterBuilder(
            "Tests/VuvOvedRow", [](Engine::SceneObject& root) { root.AddComponent<Control>()->forcedScale = 1; });
        Engine::Template::RegisterBuilder("Tests/VuvOvedEntry", [](Engine::SceneObject& root) {
            auto* image = Engine::SceneObject::Create("Image", &root);
            image->AddComponent<Control>()->forcedScale = 1;
            auto* entry = root.AddComponent<VuvOvedListItem>();
            entry->forcedScale = 1;
            entry->_image = image->GetComponent<Control>();
            entry->_itemWidth = {100, 200};
            entry->_itemHeight = {100, 100};
        });
        for (int i = 0; i < 10; ++i) provider_.objects.push_back(std::make_shared<Morvane::Noctilo::MilkyWayObject>());
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("List", root->sceneObject());
        node->SetActive(false);
        list_ = node->AddComponent<VuvOvedList>();
        list_->forcedScale = 1;
        list_->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        list_->_rowItemTemplate = Engine::Template::Load("Tests/VuvOvedRow");
        list_->_vuvOvedItemTemplate = Engine::Template::Load("Tests/VuvOvedEntry");
        list_->_itemBorder = 5;
        list_->SetProvider(&provider_);
        list_->Init(&clock_);
        node->SetActive(true);
        list_->SetState();
    }
    // Entries placed in a row.
    int EntriesInRows() const {
        int n = 0;
        for (auto* e : list_->Entries())
            if (e->sceneObject()->activeSelf() && e->sceneObject()->parent() != list_->sceneObject()) ++n;
        return n;
    }

    TestSupport::FakeVuvOvedProvider provider_;
    TestSupport::NowClock clock_;
    VuvOvedList* list_ = nullptr;
};

// Ten rows in portrait, five of two in landscape; a rotation rebuilds them.
TEST_F(VuvOvedListRows, PortraitHasTenRowsAndLandscapeFiveOfTwo) {
    player->Step();
    player->Step();
    EXPECT_EQ(list_->ItemCount(0), 10);
    EXPECT_FLOAT_EQ(list_->TotalSpace(), 1000);
    const int portraitShown = EntriesInRows();
    EXPECT_GE(portraitShown, 6); // 640 px show six or seven rows of 100
    EXPECT_LE(portraitShown, 8);
    for (auto* e : list_->Entries()) {
        if (!e->sceneObject()->activeSelf()) continue;
        EXPECT_FLOAT_EQ(e->BorderMin.x, 0);
        EXPECT_FLOAT_EQ(e->BorderMax.x, 0);
    }

    Engine::Screen::SetSize(640, 360);
    player->Step();
    player->Step();
    EXPECT_EQ(list_->ItemCount(0), 5);
    EXPECT_FLOAT_EQ(list_->TotalSpace(), 500);
    // Every row shown holds a left and a right entry split at the middle.
    int left = 0, right = 0;
    for (auto* e : list_->Entries()) {
        if (!e->sceneObject()->activeSelf() || e->sceneObject()->parent() == list_->sceneObject()) continue;
        if (e->BorderMax.x > 0) {
            ++left;
            EXPECT_FLOAT_EQ(e->BorderMax.x, 320 + 5);
        } else {
            ++right;
            EXPECT_FLOAT_EQ(e->BorderMin.x, 320 + 5);
        }
    }
    EXPECT_EQ(left, right);
    EXPECT_GE(left, 3);
    // Entry n always shows object n.
    for (std::size_t i = 0; i < list_->Entries().size(); ++i) {
        if (list_->Entries()[i]->SkyObject()) {
            EXPECT_EQ(list_->Entries()[i]->SkyObject(), provider_.objects[i]);
        }
    }
}

// A tap opens the card; while it is open no entry takes touches; a tap during
// an animation does nothing; after the collapse everything takes touches again.
TEST_F(VuvOvedListRows, AnOpenCardBlocksTheEntriesUntilItsCollapseEnds) {
    player->Step();
    player->Step();
    int opened = -1, opens = 0;
    bool animating = false;
    list_->CardAnimating = [&] { return animating; };
    list_->ExpandEntry = [&](int index, const auto&, Control*, VuvOvedListItem*) {
        opened = index;
        ++opens;
    };
    auto* third = list_->Entries()[2];
    third->OnClick({0, 0});
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(list_->CurrentListItem().first, 2);
    list_->OnStartEndAnimation(true, true);
    animating = true;
    player->Step();
    list_->Entries()[3]->OnClick({0, 0});
    EXPECT_EQ(opens, 1);
    animating = false;
    list_->OnStartEndAnimation(false, true);
    player->Step();
    for (auto* e : list_->Entries()) {
        if (e->sceneObject()->activeSelf() && e->sceneObject()->parent() != list_->sceneObject()) {
            EXPECT_FALSE(e->MouseControl());
            EXPECT_FALSE(e->Image()->sceneObject()->activeSelf());
        }
    }
    // A rotation while open keeps the open entry's row at the top.
    Engine::Screen::SetSize(640, 360);
    player->Step();
    EXPECT_EQ(list_->CurrentListItem().first, 1);
    EXPECT_EQ(list_->FirstVisibleItem().second, 1);

    list_->OnStartEndAnimation(true, false);
    player->Step();
    list_->OnStartEndAnimation(false, false);
    player->Step();
    EXPECT_EQ(list_->CurrentAnimatedItemIndex(), -1);
    EXPECT_TRUE(list_->MouseControl());
    for (auto* e : list_->Entries()) {
        if (e->sceneObject()->activeSelf() && e->sceneObject()->parent() != list_->sceneObject()) {
            EXPECT_TRUE(e->MouseControl());
            EXPECT_TRUE(e->Image()->sceneObject()->activeSelf());
        }
    }
}

} // namespace
