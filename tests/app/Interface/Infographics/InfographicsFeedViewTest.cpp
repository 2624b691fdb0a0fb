// The infographics screen over the loopback server: an id that the list does
// not hold is fetched, merged as read and shown, and one that cannot be
// fetched slides back to the list; a detail answer for an infographic no
// longer asked for is dropped; the web button hands on only web addresses.
#include "app/Interface/Infographics/InfographicsFeedView.h"

#include <gtest/gtest.h>

#include "app/Interface/Infographics/InfographicsFeedList.h"
#include "app/Interface/Infographics/InfographicsView.h"
#include "app/Interface/Infographics/Provider/InfographicsFeedProvider.h"
#include "common/AssetLocations.h"
#include "common/Interface/GalleryView/GalleryList.h"
#include "common/Interface/GalleryView/ImagesManager.h"
#include "common/Localization/Localization.h"
#include "platform/Scene/Template.h"
#include "tests/app/Quizzes/QuizFeedSupport.h"
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/common/LogCapture.h"

namespace Morvane::Noctilo::Infographics {
namespace {

using namespace QuizFeedSupport;

Json Picture(const std::string& id) {
    return {{"id", id},
            {"content",
             {{"langCode", "en"},
              {"name", id},
              {"thumbnails", Json::array({{{"fileName", id + ".jpg"},
                                           {"etag", "e"},
                                           {"width", 64},
                                           {"height", 32},
                                           {"length", 10},
                                           {"contentType", "image/jpeg"}}})}}}};
}

// An empty shareUrl means the default address for that index; a test passes its own to try one the
// web button must refuse.
Json Node(int i, const std::string& shareUrl = "") {
    char date[32];
    std::snprintf(date, sizeof date, "2026-11-%02dT08:00:00Z", 28 - i);
    return {{"id", "info-" + std::to_string(i)},
            {"content", {{"title", "Moon phases " + std::to_string(i)}}},
            {"date", date},
            {"shareUrl", shareUrl.empty() ? "https://example.invalid/i/" + std::to_string(i) : shareUrl},
            {"previewImage", Picture("preview-" + std::to_string(i))}};
}

// The detail form of a node, with slide ids built from both numbers: Full(7, 3) holds slide-7-0 to
// slide-7-2. Zero slides would give an empty array, not a missing key.
Json Full(int i, int slides, const std::string& shareUrl = "") {
    Json node = Node(i, shareUrl);
    node["slides"] = Json::array();
    for (int s = 0; s < slides; ++s)
        node["slides"].push_back(Picture("slide-" + std::to_string(i) + "-" + std::to_string(s)));
    return node;
}

// Builds the real panel from its template under a scaled root, with the feed, the close action and
// the link opener supplied by the test. Closing is only counted and links are only recorded, so a
// test has to call DidClose itself when it wants the screen closed.
class InfographicsFeedViewTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        Engine::Screen::SetSize(360, 640);
        ServiceInitializer::RegisterInstance<InputCapture::IInputManager>(&input_);
        AssetLocations::SetResourcesPath(std::string(NOCTILO_SOURCE_DIR) + "/resources/Resources");
        Localization::ResetForTests();
        InfographicsFeedView::RegisterComponentType();
        root_ = Engine::SceneObject::Create("Root")->AddComponent<BaseInterfaceScript>();
        root_->Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
        root_->forcedScale = 1;
        auto* holder = Engine::SceneObject::Create("Holder", root_->sceneObject());
        // The holder stays inactive while the panel is made, so the feed, hooks and timing are all
        // in place before it first becomes active further down.
        holder->SetActive(false);
        auto* node = Engine::Instantiate(Engine::Template::Load(InfographicsFeedView::PanelPath), holder->transform());
        view_ = node->GetComponent<InfographicsFeedView>();
        view_->Feed(std::make_unique<InfographicsFeedProvider>(&states_));
        view_->ClosePanel = [this] { ++closed_; };
        // A short slide keeps the waits for it short.
        view_->_openingTime = 0.1f;
        view_->_detailView->OpenURL = [this](const std::string& url) {
            opened_.push_back(url);
            return true;
        };
        holder->SetActive(true);
        root_->ForcedScaleRecursive(1);
    }
    void TearDown() override {
        // The panel goes first: its feed was given the address of states_ and its hooks capture
        // this fixture, so both must still be there while it is destroyed.
        Engine::Object::DestroyImmediate(root_->sceneObject());
        Engine::Template::ClearCache();
        ServerFixture::TearDown();
    }
    void Open(std::optional<std::string> id) {
        // The state has to be set before WillOpen, since it carries the id to open. The way back
        // is an empty function because no test here follows it.
        view_->SetState(std::make_shared<InfographicsPanelState>(std::move(id)), [] {});
        view_->WillOpen();
    }
    bool Listed(const std::string& id) const {
        for (const auto& item : view_->Feed()->Items())
            if (item && item != view_->Feed()->FindMoreInfographics() && item->Id() == id) return true;
        return false;
    }
    InfographicsFeedItemPtr Item(const std::string& id) const {
        for (const auto& item : view_->Feed()->Items())
            if (item && item != view_->Feed()->FindMoreInfographics() && item->Id() == id) return item;
        return nullptr;
    }
    // A null control counts as hidden, and so does an active one under an inactive parent.
    static bool Shown(Interface::Control* c) { return c && c->sceneObject()->activeInHierarchy(); }
    std::string ShownId() const {
        auto item = view_->_detailView->ShownItem();
        // An empty string stands for nothing shown, so comparing with a real id simply fails until
        // the item arrives.
        return item ? item->Id() : "";
    }

    TestSupport::ScriptedInput input_;
    BaseInterfaceScript* root_ = nullptr;
    InfographicsFeedView* view_ = nullptr;
    int closed_ = 0;
    std::vector<std::string> opened_;
};

// An empty string is treated like no id at all: IdToOpen is cleared and the opening is an ordinary
// one.
TEST(InfographicsPanelStateTest, AnIdMakesACustomOpeningAndTheScrollStartsAtTheTop) {
    const InfographicsPanelState plain, empty(std::string("")), named(std::string("info-3"));
    EXPECT_FALSE(plain.IsCustomOpening);
    EXPECT_FALSE(empty.IsCustomOpening);
    EXPECT_FALSE(empty.IdToOpen);
    EXPECT_TRUE(named.IsCustomOpening);
    EXPECT_EQ(named.IdToOpen.value_or(""), "info-3");
    EXPECT_EQ(named.ScrollPositionFeedList, 0);
}

TEST(InfographicsWebButton, OnlyWebAddressesWithAHostAreHandedOn) {
    const struct {
        const char* url;
        bool web;
    } cases[] = {{"https://example.org/i/1", true},    {"http://example.org", true},   {"https://", false},
                 {"https:///etc/passwd", false},       {"file:///etc/passwd", false},  {"javascript:alert(1)", false},
                 {"noctilo2://infographics/1", false}, {"HTTPS://example.org", false}, {"", false},
                 {"intent://x#Intent;end", false}};
    for (const auto& c : cases) EXPECT_EQ(InfographicsView::IsWebAddress(c.url), c.web) << c.url;
}

// Two openings of the same panel: the first finds its id on the server and leaves by back, the
// second asks for an unknown id and must end on the list. DidClose between them clears the open
// id, so the second starts fresh.
TEST_F(InfographicsFeedViewTest, AnIdNotInTheListIsFetchedMergedAsReadAndShownAndAMissingOneSlidesBack) {
    std::vector<Json> nodes;
    for (int i = 0; i < 3; ++i) nodes.push_back(Node(i));
    // info-7 is served only as a detail answer and is absent from the list nodes, so finding it
    // listed later proves it was merged.
    ServeInfographics({{"nodes", nodes}, {"full", {{"info-7", Full(7, 3, "javascript:alert(1)")}}}});
    Open(std::string("info-7"));
    // The detail frame shows at once, before anything came back.
    EXPECT_TRUE(Shown(view_->_detailView));
    EXPECT_FALSE(Shown(view_->_list));
    // 1 is the detail end of the slide and 0, checked at the end, the list end.
    EXPECT_FLOAT_EQ(view_->Shift(), 1);
    // The list and the detail are separate answers that may come in either order, so both are
    // waited for.
    ASSERT_TRUE(FramesUntil([&] { return ShownId() == "info-7" && Listed("info-0"); }));
    ASSERT_TRUE(Listed("info-7")) << "the fetched infographic is merged into the list";
    EXPECT_TRUE(view_->Feed()->IsItemRead(Item("info-7")));
    EXPECT_EQ(view_->OpenId().value_or(""), "info-7");
    EXPECT_EQ(view_->_detailView->_imagesManager->ImageCount(), 3);
    EXPECT_TRUE(Shown(view_->_detailView->_grid));
    EXPECT_TRUE(Shown(view_->_detailView->_webButton));
    EXPECT_FALSE(view_->State()->IdToOpen) << "the id is taken once";
    // The server's address is no web page: it is logged and dropped.
    {
        TestSupport::LogCapture log;
        view_->_detailView->OpenWeb();
        EXPECT_TRUE(opened_.empty());
        bool logged = false;
        // Any one matching line is enough; other messages logged meanwhile don't matter.
        for (const auto& line : log.Lines()) logged |= line.message.find("scheme \"javascript\"") != std::string::npos;
        EXPECT_TRUE(logged);
    }
    // Opened for that infographic, back leaves the screen.
    view_->Back();
    EXPECT_EQ(closed_, 1);
    // The stack closes the screen: the detail goes with it, and the next opening starts at the list.
    view_->DidClose();
    EXPECT_FALSE(view_->OpenId());

    // An id the server does not know slides back to the list.
    Open(std::string("info-99"));
    // Not sliding is also true before the slide begins, so the wait asks as well for the list to
    // be visible and the open id to be gone.
    ASSERT_TRUE(FramesUntil([&] { return !view_->IsSliding() && Shown(view_->_list) && !view_->OpenId(); }));
    Frames(2);
    EXPECT_FALSE(Shown(view_->_detailView));
    EXPECT_FLOAT_EQ(view_->Shift(), 0);
    EXPECT_FALSE(Listed("info-99"));
}

// Works by timing. The answer for info-0 is delayed 400 ms, and info-1 is asked for about 150 ms
// later without a delay. Once info-1 shows, frames run for another 600 ms, so at least 750 ms have
// passed since the first request and its late answer has had time to arrive and be dropped.
TEST_F(InfographicsFeedViewTest, ADetailAnswerForAnInfographicNoLongerAskedForIsDropped) {
    std::vector<Json> nodes;
    for (int i = 0; i < 3; ++i) nodes.push_back(Node(i));
    const Json full = {{"info-0", Full(0, 2)}, {"info-1", Full(1, 4)}};
    ServeInfographics({{"nodes", nodes}, {"full", full}});
    Open(std::nullopt);
    // The list must be there first, or Item would return null for the selections below.
    ASSERT_TRUE(FramesUntil([&] { return Listed("info-1"); }));
    // The first answer is held back; the second is not.
    ServeInfographics({{"nodes", nodes}, {"full", full}, {"delayMs", 400}});
    view_->SelectItem(Item("info-0"), true);
    // Long enough for that request to reach the server before the delay is lifted.
    const auto sent = std::chrono::steady_clock::now();
    FramesUntil([&] { return std::chrono::steady_clock::now() - sent > std::chrono::milliseconds(150); });
    ServeInfographics({{"nodes", nodes}, {"full", full}});
    view_->SelectItem(Item("info-0"), true); // the same one again: nothing happens
    // Clears the detail before the other infographic is loaded into it directly, without going
    // through the list's selection.
    view_->_detailView->Reset();
    view_->_detailView->LoadInfographics(Item("info-1"));
    ASSERT_TRUE(FramesUntil([&] { return ShownId() == "info-1"; }));
    const auto start = std::chrono::steady_clock::now();
    // Frames keep running during the wait, so a late answer has its chance to be delivered; a
    // plain sleep would prove nothing.
    FramesUntil([&] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(600); });
    EXPECT_EQ(ShownId(), "info-1");
    // info-0 has two slides and info-1 four, so images taken from the late answer would show in
    // the count even if the id stayed right.
    EXPECT_EQ(view_->_detailView->_imagesManager->ImageCount(), 4);
    // The web button opens the shown infographic's page.
    view_->_detailView->OpenWeb();
    EXPECT_EQ(opened_, (std::vector<std::string>{"https://example.invalid/i/1"}));
}

} // namespace
} // namespace Morvane::Noctilo::Infographics
