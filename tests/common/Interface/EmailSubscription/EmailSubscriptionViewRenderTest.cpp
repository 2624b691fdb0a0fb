// The newsletter form drawn by the GPU through a whole sign-up against the
// loopback server: entry, waiting, a refusal with retry, and success. The
// pictures are written beside the tests for a look by eye; the checks read
// pixels that only the right window colours.
#include "tests/common/Interface/ReferencePicture.h"
#include "tests/platform/Text/TextTestUtil.h"

#include <chrono>
#include <thread>

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/EmailSubscription/EmailSubscriptionView.h"
#include "common/Interface/Styles.h"
#include "common/Localization/ILocalizationModifier.h"
#include "common/Localization/Localization.h"
#include "common/Utils/Dispatcher.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using namespace Morvane::Interface;
using Morvane::Json;
using Morvane::EmailSubscription::EmailSubscriptionView;

// The scene is drawn at this size, and At takes W / 2 and H / 2 as the origin of control
// positions, so picture and sampling change together.
constexpr int W = 240, H = 320;

// Turns a newsletter tag into its own name in angle brackets, so COMMON_EMAIL_SUBSCRIPTION_WAIT
// shows as <WAIT>. The checks can then tell which text was chosen without depending on a
// translation. A tag outside the prefix gives no text.
class Texts : public Morvane::ILocalizationModifier {
public:
    bool MapTag(const std::string&, const std::string&, std::string&) override { return false; }
    std::optional<std::string> Localize(const std::string& tag, const std::string&, const std::string&, bool) override {
        const std::string prefix = "COMMON_EMAIL_SUBSCRIPTION_";
        if (tag.rfind(prefix, 0) != 0) return std::nullopt;
        return "<" + tag.substr(prefix.size()) + ">";
    }
    int AddMappingUpdatedHandler(std::function<void()>) override { return 1; }
    void RemoveMappingUpdatedHandler(int) override {}
};

// Fixed answers for what the view asks about its surroundings. The test fills in url before Init;
// the language and time zone offset come back later as langCode and tzOffset in the request it
// inspects.
class FakeStates : public Morvane::Service::Core::IServiceStates {
public:
    std::string url;
    std::string ServerUrl(Morvane::Service::Core::RequestType) override { return url; }
    std::string ViewerId() override { return "viewer"; }
    std::string ChannelId() override { return "channel"; }
    Morvane::VersionNumber AppVersion() override { return Morvane::VersionNumber(); }
    std::string Language() override { return "en"; }
    std::string TimeZoneOffset() override { return "-300"; }
    std::string TimeZoneName() override { return "America/New_York"; }
    std::vector<std::string> InstalledApps() override { return {}; }
    Morvane::Event<>& StatesUpdated() override { return updated; }
    void Update() override {}
    Morvane::Event<> updated;
};

// Builds a small interface scene with its own texts, colours, material and font. The dispatcher,
// localization and styles are shared by the whole process, so they are reset on the way in and
// again on the way out.
class EmailSubscriptionViewRenderTest : public TestSupport::InterfaceScreenScene {
protected:
    EmailSubscriptionViewRenderTest() : InterfaceScreenScene(W, H) {
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        Morvane::Localization::ResetForTests();
        // This hands over the address of a member, which is why the destructor sets the modifier
        // back to null while texts still exists.
        Morvane::Localization::LocalizationModifier(&texts);
        Styles::ResetForTests();
        // The colours are picked to be told apart by red minus blue: orange gives 255, while the
        // grey of the disabled button gives 0.
        Styles::Instance().LoadText(
            R"({"colors": {"orange": [255, 128, 0, 255], "grey": [70, 70, 70, 255], "white": [255, 255, 255, 255],
                           "dark": [20, 20, 20, 255]}, "alpha": {}, "fontSizes": {},
                "modes": {"normal": {"EmailSubscriptionButton": "orange", "EmailSubscriptionButtonDisabled": "grey",
                                     "EmailSubscriptionButtonText": "dark",
                                     "EmailSubscriptionButtonTextDisabled": "white"}}})");
        Styles::Instance().CurrentModeTag("normal");
        material = Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1");
        // Without the system font the pointer stays null, and the test skips itself before any
        // label needs it.
        if (auto dejavu = SystemFont("DejaVuSans.ttf"))
            font = std::make_shared<Engine::Font>(std::vector<Engine::FontFile>{*dejavu}, 16, "DejaVu Sans");
        TestSupport::MakeInterfaceCamera(screen, kBackground);
        root = Engine::SceneObject::Create("Root")->AddComponent<Control>();
        // A forced scale of 1 keeps layout units equal to pixels, which At relies on when it turns
        // a position into a pixel.
        root->forcedScale = 1;
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    }
    ~EmailSubscriptionViewRenderTest() override {
        Morvane::Localization::LocalizationModifier(nullptr);
        Morvane::Localization::ResetForTests();
        Styles::ResetForTests();
        Morvane::Dispatcher::ResetForTests();
    }
    // Gives a node a visible frame cut from a 64 by 64 atlas; the rectangle is in atlas pixels. An
    // existing Sprite9 is dressed in place, while a new one is first stretched over its parent.
    void Look(Engine::SceneObject& node, Engine::Rect atlas) {
        auto* s = node.GetComponent<Sprite9>();
        if (!s) {
            s = node.AddComponent<Sprite9>();
            s->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
            s->transform()->SetLocalPosition({0, 0, 1});
        }
        s->uv_size = {64, 64};
        s->uv_left = atlas.x, s->uv_top = atlas.y, s->uv_width = atlas.width, s->uv_height = atlas.height;
        // The border must fit twice into the atlas piece: a 24 pixel piece keeps a 12 pixel middle
        // to stretch, a 32 pixel piece keeps 20.
        s->BorderLeft = s->BorderRight = s->BorderTop = s->BorderBottom = 6;
        s->SetMaterial(material, true);
        s->UpdateMesh();
    }
    void Font(SpriteText* t, float size) {
        t->font.font = font;
        t->BaseCharacterSize(size);
    }
    // Creates the view and dresses it by hand. The edit bars get a child node to carry their
    // frame, whereas the two button sprites already exist and are only given a picture.
    EmailSubscriptionView* MakeView() {
        auto* view = EmailSubscriptionView::Create(root->sceneObject());
        view->ForcedScaleRecursive(1);
        for (Control* bar : {view->_emailEditBar, view->_firstNameEditBar, view->_lastNameEditBar})
            Look(*Engine::SceneObject::Create("Look", bar->sceneObject()), {0, 0, 24, 24});
        for (EditText* field : {view->_emailEditText, view->_firstNameEditText, view->_lastNameEditText}) {
            // The same family name is given to the font loaded in the constructor, so both must
            // change together.
            field->fontNameIOS = "DejaVu Sans";
            Font(field->placeHolder, 12);
        }
        Look(*view->_confirmButtomNormalSprite->sceneObject(), {0, 24, 32, 32});
        Look(*view->_confirmButtonPressedSprite->sceneObject(), {0, 24, 32, 32});
        Font(view->_description, 12);
        Font(view->_confirmButtonText, 14);
        return view;
    }
    // Advances engine time in steps of a sixtieth of a second without waiting in real time, so it
    // suits interface updates but not a server's answer.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) player.Step(1.0 / 60.0);
    }
    // Steps frames until the condition holds. The limit is ten seconds of real time, because the
    // answer comes from another process; a missing answer then returns false instead of hanging. A
    // condition that already holds costs no frame.
    bool FramesUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            player.Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Lays out first, so changes made since the last frame are in the picture, then steps by zero
    // time so that drawing does not move the clock. The pixels are returned for the checks and
    // also saved as a PNG in the working directory.
    std::vector<Engine::Color32> Draw(const std::string& name) {
        root->Layout(nullptr);
        player.Step(0);
        auto px = device->ReadPixels(screen, 0, 0, W, H);
        Engine::Texture2D shot(W, H, Engine::TextureFormat::RGBA32, false);
        shot.SetPixels32(px);
        EXPECT_TRUE(
            Engine::HeadlessHost::WriteFile((std::filesystem::current_path() / name).string(), shot.EncodeToPNG()));
        return px;
    }
    // The pixel under a control's centre (positions are pixels from the screen's centre, y up).
    static Engine::Color32 At(const std::vector<Engine::Color32>& px, const Control* c, float dy = 0) {
        // On the 240 wide screen a control at x = 0 reads column 120, and one at x = -200 is
        // clamped to column 0. A control off the screen therefore reads an edge pixel rather than
        // memory outside the vector.
        const int x = std::clamp(static_cast<int>(W / 2 + c->position.x), 0, W - 1);
        const int y = std::clamp(static_cast<int>(H / 2 + c->position.y + dy), 0, H - 1);
        return px[static_cast<size_t>(y * W + x)];
    }
    // The numbers are the bytes of kBackground and must follow it. The margin of 3 per channel
    // absorbs rounding in the drawing.
    static bool IsBackground(Engine::Color32 c) {
        return std::abs(c.r - 20) <= 3 && std::abs(c.g - 26) <= 3 && std::abs(c.b - 46) <= 3;
    }
    // Raises the click event directly, with no pointer involved, so it also reaches a button that
    // is switched off. The second click during the wait depends on that.
    void Click(Button* button) { button->OnButtonClick.Raise(button); }

    static inline const Engine::Color kBackground{20 / 255.0f, 26 / 255.0f, 46 / 255.0f, 1};
    Texts texts;
    std::shared_ptr<Engine::Material> material;
    std::shared_ptr<Engine::Font> font;
    Control* root = nullptr;
};

TEST_F(EmailSubscriptionViewRenderTest, ASignUpWalksThroughEntryWaitingRetryAndSuccess) {
    if (!SystemFont("DejaVuSans.ttf")) GTEST_SKIP() << "system fonts missing";
    ASSERT_TRUE(material);
    auto server = TestSupport::ServerProcess::GraphQL();
    // The first answer is a refusal held back for 400 ms, which leaves time to draw the waiting
    // state and click again before it arrives.
    TestSupport::HttpFetch(
        server->Url("/__control"),
        Json{{"reset", true}, {"set", {{"delayMs", 400}, {"newsletter", {{"success", false}, {"message", "Busy"}}}}}}
            .dump());
    FakeStates states;
    states.url = server->Url("");
    EmailSubscriptionView* view = MakeView();
    std::vector<bool> completions;
    // Records each outcome in order, so the vector's size tells how many sign-ups have finished
    // and its values tell how they ended.
    view->SubscriptionComplition = [&](bool ok) { completions.push_back(ok); };
    Frames(2);
    view->Init(&states);
    Frames(2);

    // Entry: an address without a dotted domain keeps the button off; a good one turns it on.
    view->_emailEditText->SetText("ada@example");
    Frames(2);
    EXPECT_FALSE(view->IsConfirmEnabled());
    auto off = Draw("email_entry_disabled.png");
    // The spaces around the address and the first name are deliberate: the request checked below
    // must carry them trimmed, with the capitals kept. The last name stays untouched to show that
    // it is optional.
    view->_emailEditText->SetText("  Ada@Example.org ");
    view->_firstNameEditText->SetText(" Ada");
    Frames(2);
    EXPECT_TRUE(view->IsConfirmEnabled());
    auto entry = Draw("email_entry.png");
    EXPECT_EQ(view->_description->Text(), "<DESCRIPTION>");
    EXPECT_EQ(view->_confirmButtonText->Text(), "<BUTTON_CONFIRM>");
    EXPECT_FALSE(IsBackground(At(entry, view->_emailEditBar))) << "the e-mail row is drawn";
    EXPECT_FALSE(IsBackground(At(entry, view->_lastNameEditBar))) << "the last-name row is drawn";
    // Above the button's text, inside its frame: the light square under the button's tint.
    const float fill = 14;
    const auto enabledButton = At(entry, view->_confirmButton, fill),
               disabledButton = At(off, view->_confirmButton, fill);
    // Comparing red with blue avoids exact colours, which depend on the frame's texture and on
    // what shows through. Orange pushes red well ahead; neutral grey leaves the background's blue
    // in the lead.
    EXPECT_GT(enabledButton.r - enabledButton.b, 20) << "the enabled button takes its orange";
    EXPECT_LT(disabledButton.r - disabledButton.b, 0) << "the disabled button is grey over the blue";
    // Kept from the entry state, since the waiting state must place the description higher than
    // this.
    const float descriptionWithRows = view->_description->position.y;

    // Waiting: the rows go, the description moves up and the button is off.
    Click(view->_confirmButton);
    auto waiting = Draw("email_waiting.png");
    EXPECT_EQ(view->_description->Text(), "<WAIT>");
    EXPECT_FALSE(view->IsConfirmEnabled());
    EXPECT_TRUE(IsBackground(At(waiting, view->_emailEditBar)));
    EXPECT_GT(view->_description->position.y, descriptionWithRows);
    Click(view->_confirmButton); // off: nothing more is sent

    // The refusal: the server's message and the retry button.
    EXPECT_TRUE(FramesUntil([&] { return !completions.empty(); }));
    auto retry = Draw("email_retry.png");
    EXPECT_EQ(view->State(), EmailSubscriptionView::SubscriptionState::Retry);
    EXPECT_EQ(view->_description->Text(), "Busy");
    EXPECT_EQ(view->_confirmButtonText->Text(), "<BUTTON_RETRY>");
    EXPECT_TRUE(IsBackground(At(retry, view->_emailEditBar)));
    const auto retryButton = At(retry, view->_confirmButton, fill);
    EXPECT_GT(retryButton.r - retryButton.b, 20);
    auto answered = Json::parse(TestSupport::HttpFetch(server->Url("/__answered")));
    // The button was clicked twice, so a single answered request proves that the click during the
    // wait sent nothing. It is an assertion because the next check indexes the first element.
    ASSERT_EQ(answered.size(), 1u);
    // A blank last name is sent as an empty string, not left out.
    EXPECT_EQ(answered[0]["variables"]["input"], (Json{{"email", "Ada@Example.org"},
                                                       {"firstName", "Ada"},
                                                       {"lastName", ""},
                                                       {"langCode", "en"},
                                                       {"tzOffset", "-300"}}));

    // Retry leads back to an empty entry; then a confirmation without a message.
    Click(view->_confirmButton);
    Frames(2);
    EXPECT_EQ(view->State(), EmailSubscriptionView::SubscriptionState::Entry);
    EXPECT_EQ(view->_emailEditText->GetText(), "");
    EXPECT_FALSE(view->IsConfirmEnabled());
    // The second answer comes at once and has no message, so the view has to fall back on its own
    // confirmation text, where the refusal showed the server's words.
    TestSupport::HttpFetch(
        server->Url("/__control"),
        Json{{"set", {{"delayMs", 0}, {"newsletter", {{"success", true}, {"message", nullptr}}}}}}.dump());
    // A numeric domain in square brackets is accepted too, although it is not a dotted name like
    // the earlier address.
    view->_emailEditText->SetText("ada@[192.168.0.1]");
    Frames(2);
    // Stops here if the button is off, as the click would send nothing and the wait below would
    // run to its full limit.
    ASSERT_TRUE(view->IsConfirmEnabled());
    Click(view->_confirmButton);
    // The refusal is already in the vector, so the second entry marks the end of this attempt.
    EXPECT_TRUE(FramesUntil([&] { return completions.size() == 2; }));
    auto success = Draw("email_success.png");
    EXPECT_EQ(view->_description->Text(), "<CONFIRMED>");
    // The whole button group is switched off, not just the confirm button; the pixel check then
    // shows that nothing of it is still drawn.
    EXPECT_FALSE(view->_buttons->sceneObject()->activeSelf());
    EXPECT_TRUE(IsBackground(At(success, view->_confirmButton))) << "no button after success";
    EXPECT_EQ(completions, (std::vector<bool>{false, true}));
}

} // namespace
