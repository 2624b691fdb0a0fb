/*
 * Checks the web view control through a recording back end, so no real browser is needed. The
 * fixture lays out a small packaged site in a temporary folder, points the global paths at it and
 * collects the addresses sent to the desktop. Tests build a laid-out control with MakeView, drive
 * it through its load calls or through events raised on the back end, then read the log, the frame
 * or the disk. Paths, URL opener and own scheme are process-wide, so the fixture sets them before
 * each test and resets them afterwards.
 */
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/common/TempDir.h"

#include <filesystem>

#include "common/Interface/Controls/WebView/LocalHtmlWebViewExtensions.h"
#include "common/Interface/Controls/WebView/RecordingWebView.h"
#include "common/Interface/Controls/WebView/WebView.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Application.h"

namespace {

using namespace Morvane::Interface;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

class WebViewTest : public TestSupport::InterfaceTest {
protected:
    WebViewTest() {
        Morvane::Paths::TemporaryCachePath((dir.Path() / "cache").string());
        Morvane::Paths::StreamingAssetsPath((dir.Path() / "assets").string());
        fs::create_directories(dir.Path() / "cache");
        fs::create_directories(dir.Path() / "assets/HTML/css");
        // The list mixes two real pages with a blank line and an entry that climbs out of its
        // folder, which the unpacking test relies on.
        TestSupport::TempDir::Write(dir.Path() / "assets/html.txt", "index.html\ncss/site.css\n\n../escape.txt\n");
        TestSupport::TempDir::Write(dir.Path() / "assets/HTML/index.html", "<p>local</p>");
        TestSupport::TempDir::Write(dir.Path() / "assets/HTML/css/site.css", "p{}");
        LocalHtmlWebViewExtensions::ResetForTests();
        // Addresses meant for the desktop land in opened, where a test can compare them.
        Engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
        WebView::SelfScheme() = "noctilo";
    }
    // The body runs before dir and opened are destroyed, so the opener that captured this and the
    // paths into dir are reset while both still exist.
    ~WebViewTest() override {
        Engine::Application::ResetForTests();
        Morvane::Paths::ResetForTests();
        LocalHtmlWebViewExtensions::ResetForTests();
        WebView::SelfScheme().clear();
    }
    WebView* MakeView(Engine::Vector2 design = {40, 20}) {
        auto* root = Root();
        auto* v = Make<WebView>("Web", root->sceneObject(), design);
        Frame();
        return v;
    }
    // Gives null when the back end is of another type.
    Web::RecordingWebView* Back(WebView* v) { return dynamic_cast<Web::RecordingWebView*>(v->Impl()); }

    TestSupport::TempDir dir;
    Strings opened;
};

TEST_F(WebViewTest, LoadsBeforeInitAnswerFalseAndLoadNothing) {
    Web::RecordingWebView view("1", "noctilo");
    EXPECT_FALSE(view.Load("https://example.org/"));
    EXPECT_FALSE(view.LoadHTML("<p>x</p>"));
    // A frame set before Init is dropped: the width stays 0 instead of becoming 3.
    view.Frame({1, 2, 3, 4});
    EXPECT_EQ(view.Frame().width, 0);
    EXPECT_TRUE(view.Log().empty());
    auto* node = Engine::SceneObject::Create("Web");
    // Deactivated before the control is added, so the control is still without a back end when
    // LoadURL is called.
    node->SetActive(false);
    auto* control = node->AddComponent<WebView>();
    EXPECT_FALSE(control->LoadURL("https://example.org/")) << "no back end before Init";
    EXPECT_FALSE(control->LoadURL(""));
}

TEST_F(WebViewTest, RemotePagesGoToTheDesktopAndTheViewRecordsEveryLoad) {
    auto* v = MakeView();
    ASSERT_NE(Back(v), nullptr);
    EXPECT_TRUE(v->LoadURL("https://example.org/page"));
    EXPECT_TRUE(v->LoadURL("about:blank"));
    EXPECT_EQ(v->LoadedUrl(), "https://example.org/page") << "about:blank is not remembered";
    EXPECT_EQ(opened, Strings{"https://example.org/page"});
    EXPECT_EQ(Back(v)->Log(), (Strings{"Init", "Load: https://example.org/page", "Load: about:blank"}));
}

TEST_F(WebViewTest, OnlyMessagesOfTheAppsSchemeWithASchemeAndAPathReachTheHandler) {
    auto* v = MakeView();
    Strings heard;
    v->OnUrlLoading = [&](WebView*, const std::string& url) {
        heard.push_back(url);
        return false;
    };
    Back(v)->PageStarted("https://example.org/");
    Back(v)->MessageReceived("noctilo", "menu/settings");
    Back(v)->MessageReceived("", "menu");
    Back(v)->MessageReceived("noctilo", "");
    Back(v)->MessageReceived("javascript", "alert(1)");
    EXPECT_EQ(heard, (Strings{"https://example.org/", "noctilo://menu/settings"}));
    EXPECT_FALSE(Back(v)->AllowsFileAccessFromFileURLs());
}

// The root here is 100 by 100 with its centre as origin and y up, while the frame counts y down.
// For centre (-10, 20) and size 40x20, x = 50 - 10 - 20 = 20 and y = 50 - 20 - 10 = 20. In the
// last case the position still comes from the design size, 50 - 0.25 = 49.75, and only the size is
// raised to 1.
TEST_F(WebViewTest, TheFrameFollowsTheControlFromTheTopLeftAndIsNeverBelowOnePixel) {
    const struct {
        Engine::Vector2 design, centre;
        Engine::Rect frame;
    } cases[] = {{{40, 20}, {0, 0}, {30, 40, 40, 20}},
                 {{40, 20}, {-10, 20}, {20, 20, 40, 20}},
                 {{0.5f, 0}, {0, 0}, {49.75f, 50, 1, 1}}};
    for (auto& c : cases) {
        auto* v = MakeView(c.design);
        // Border offsets move a centred control by half their value, hence the doubling.
        v->BorderMin = c.centre * 2.0f;
        Frame();
        Engine::Rect f = v->Impl()->Frame();
        EXPECT_FLOAT_EQ(f.x, c.frame.x);
        EXPECT_FLOAT_EQ(f.y, c.frame.y);
        EXPECT_FLOAT_EQ(f.width, c.frame.width);
        EXPECT_FLOAT_EQ(f.height, c.frame.height);
        Engine::Object::DestroyImmediate(v->sceneObject()->parent());
    }
}

TEST_F(WebViewTest, TwoHtmlStringsWriteTwoFilesAndEachGoesWhenTheNextPageLoads) {
    auto* v = MakeView();
    ASSERT_TRUE(LocalHtmlWebViewExtensions::LoadHtmlStringWithLocalHtmlResources(*v, "<p>one</p>"));
    std::string first = v->LoadedUrl().substr(7);
    EXPECT_EQ(TestSupport::TempDir::Read(first), "<p>one</p>");
    EXPECT_TRUE(fs::exists(dir.Path() / "cache/HTML/index.html")) << "the packaged pages are unpacked";
    EXPECT_TRUE(fs::exists(dir.Path() / "cache/HTML/css/site.css"));
    EXPECT_FALSE(fs::exists(dir.Path() / "cache/escape.txt"));
    ASSERT_TRUE(LocalHtmlWebViewExtensions::LoadHtmlStringWithLocalHtmlResources(*v, "<p>two</p>"));
    std::string second = v->LoadedUrl().substr(7);
    EXPECT_NE(first, second);
    EXPECT_FALSE(fs::exists(first)) << "the previous temporary page is deleted";
    EXPECT_TRUE(fs::exists(second));
    v->LoadURL(v->LoadedUrl());
    EXPECT_TRUE(fs::exists(second)) << "loading the same page again keeps it";
    Engine::Object::DestroyImmediate(v->sceneObject());
    EXPECT_FALSE(fs::exists(second)) << "the control takes its temporary page with it";
}

TEST_F(WebViewTest, ATemporaryPageOutsideTheCacheFolderIsNeverDeleted) {
    auto* v = MakeView();
    fs::path outside = dir.Path() / "keep.html";
    TestSupport::TempDir::Write(outside, "mine");
    // As text this path starts with the cache folder, yet it resolves to keep.html beside it, so
    // comparing prefixes without resolving ".." would let the file be deleted.
    fs::path sneaky = dir.Path() / "cache/../keep.html";
    for (const fs::path& p : {outside, sneaky}) {
        v->LoadURL("file://" + p.string());
        // Marks the loaded page as temporary by hand; the next load is the moment such a page
        // would be removed.
        v->isTMP = true;
        v->LoadURL("https://example.org/");
        EXPECT_TRUE(fs::exists(outside)) << p;
    }
}

} // namespace
