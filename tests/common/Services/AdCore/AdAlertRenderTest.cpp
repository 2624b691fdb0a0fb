// House ads drawn by the GPU as the alert manager shows them: a text ad with
// two actions and an image ad whose picture comes from the loopback file
// server. The pictures are written beside the tests to be looked at; the
// checks below read the pixels that tell the two apart.
#include "tests/common/Interface/ReferencePicture.h"
#include "tests/platform/Text/TextTestUtil.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/Alerts/ImageAlert.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/CroppedSprite.h"
#include "common/Interface/Controls/MaskedSprite.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Services/AdCore/AdParser.h"
#include "common/Services/AdCore/ImageAd.h"
#include "common/Services/AdCore/MorvaneInterfaceProvider.h"
#include "tests/common/Services/AdCore/AdFixtures.h"
#include "tests/common/TempDir.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace Morvane::Interface;
using Engine::Vector2;
using Morvane::Json;
using Morvane::Interface::Alerts::Alert;
using Morvane::Interface::Alerts::AlertManager;
using namespace Morvane::Service::AdCore;
using namespace TestSupport::AdCore;

// A landscape screen; the pixel positions read by the checks are derived from these two numbers.
constexpr int W = 480, H = 320;

// The parts of the alert templates, in the toolkit's test atlas and DejaVu Sans.
struct Look {
    std::shared_ptr<Engine::Material> material;
    // Stays null when the system has no DejaVu Sans; the test skips itself in that case before it
    // builds an alert.
    std::shared_ptr<Engine::Font> font;

    // Pins the scale of each control to 1, so that the design sizes of parents and children can be
    // added and compared as plain numbers.
    template <class T>
    T* Node(const char* name, Engine::SceneObject* parent, Vector2 design) const {
        auto* c = Engine::SceneObject::Create(name, parent)->AddComponent<T>();
        c->forcedScale = 1;
        c->DesignSize = design;
        return c;
    }
    // The atlas rectangle is measured against a uv_size of 64 x 64: {24, 0, 24, 24} runs from 24
    // to 48 across and from 0 to 24 on the other axis. T must have the uv and border fields of a
    // nine-part sprite.
    template <class T = Sprite9>
    T* Frame(const char* name, Engine::SceneObject* parent, Engine::Rect atlas, Vector2 design = {}) const {
        auto* s = Node<T>(name, parent, design);
        // A width of 0, the default, means no size of its own: the sprite is tied to both sides of
        // its parent on both axes. Only x is tested, so the height plays no part in this choice.
        if (design.x == 0) s->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        s->uv_size = {64, 64};
        s->uv_left = atlas.x;
        s->uv_top = atlas.y;
        s->uv_width = atlas.width;
        s->uv_height = atlas.height;
        // Borders of 8 on each side leave a middle of 8 x 8 in the 24 x 24 button rectangles and
        // of 16 x 16 in the 32 x 32 box rectangle.
        s->BorderLeft = s->BorderRight = s->BorderTop = s->BorderBottom = 8;
        s->SetMaterial(material, true);
        return s;
    }
    SpriteText* Label(const char* name, Engine::SceneObject* parent, float size, Vector2 design) const {
        auto* t = Node<SpriteText>(name, parent, design);
        t->font.font = font;
        t->BaseCharacterSize(size);
        t->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
        t->multiline = true;
        return t;
    }
    // The caption is an out parameter: the label goes straight into the alert's own reference,
    // through which the alert can reach the button's text. Both frames and the label exist before
    // the Button component is added, so the component starts with its children in place.
    Button* MakeButton(const char* name, Engine::SceneObject* parent, Engine::Ref<SpriteText>& caption) const {
        auto* b = Engine::SceneObject::Create(name, parent);
        Frame("normal", b, {0, 0, 24, 24}, {120, 28});
        Frame("pressed", b, {24, 0, 24, 24}, {120, 28});
        caption = Label("Caption", b, 13, {120, 20});
        auto* button = b->AddComponent<Button>();
        button->forcedScale = 1;
        button->DesignSize = {120, 28};
        return button;
    }

    // A box of 300 x 170 points with a title, a message and one or two buttons.
    template <class A = Alert>
    A* Build(Engine::SceneObject& root, bool withCancel, Vector2 box = {300, 170}) const {
        auto* frame = Frame("Box", &root, {0, 24, 32, 32}, box);
        auto* title = Node<Control>("Title", frame->sceneObject(), {box.x, 34});
        title->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
        auto* message = Node<Control>("Message", frame->sceneObject(), {box.x, 90});
        message->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        // The message fills what the title and the buttons leave. 44 is the button row's height of
        // 36 plus its margin of 8, and 34 is the title's height, so a box 170 high keeps 170 - 44
        // - 34 = 92 points for it. Change these numbers together.
        message->BorderMin.y = 44;
        message->BorderMax.y = 34;
        auto* buttons = Node<Control>("Buttons", frame->sceneObject(), {box.x, 36});
        buttons->Anchor = {Control::BOTH_SIDE, Control::MIN_SIDE};
        buttons->BorderMin.y = 8;
        auto* alert = root.AddComponent<A>();
        alert->forcedScale = 1;
        alert->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        // No opening time, so that the few frames of Draw are enough to show the alert fully open.
        alert->_openingTime = 0;
        alert->boxControl = frame;
        alert->titleControl = title;
        alert->messageControl = message;
        alert->alertTitle = Label("TitleLabel", title->sceneObject(), 16, {box.x - 20, 24});
        alert->alertText = Label("TextLabel", message->sceneObject(), 12, {box.x - 30, 60});
        alert->buttonOk = MakeButton(Alert::kButtonOk, buttons->sceneObject(), alert->buttonOkCaption);
        // Without a Cancel button the OK button keeps a margin of 0 and stays centred. With one,
        // the centres stand 132 points apart and the buttons are 120 wide, which leaves a gap of
        // 12.
        if (withCancel) {
            alert->buttonCancel = MakeButton(Alert::kButtonCancel, buttons->sceneObject(), alert->buttonCancelCaption);
            // Centred controls move by half of min minus max: centres 66 points either side.
            alert->buttonOk->BorderMin.x = -132;
            alert->buttonCancel->BorderMin.x = 132;
        }
        return alert;
    }
};

// A picture of the loopback file server: 480 x 480 pixels, warm on the left, cold on the right.
std::vector<uint8_t> Picture() {
    Engine::Texture2D picture(480, 480, Engine::TextureFormat::RGBA32, false);
    std::vector<Engine::Color32> pixels(480 * 480);
    // Red falls and blue rises with x: at x = 0 they are 230 and 40, at x = 479 they are 230 - 119
    // = 111 and 40 + 159 = 199. Green ends at 60 + 119 = 179. The results fit a byte, so the casts
    // do not wrap.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 480; ++x)
            pixels[static_cast<size_t>(y) * 480 + x] =
                Engine::Color32(static_cast<uint8_t>(230 - x / 4), static_cast<uint8_t>(60 + y / 4),
                                static_cast<uint8_t>(40 + x / 3), 255);
    picture.SetPixels32(pixels);
    return picture.EncodeToPNG();
}

// Hands the ad the picture the file server sends for the chosen size.
class FileServerMedia : public FakeMediaDataProvider {
public:
    void Serve() {
        // The list is emptied before the first completion runs, so a request made from inside a
        // completion waits for the next Serve and does not disturb this loop.
        auto waiting = std::move(requests);
        requests.clear();
        for (auto& r : waiting) {
            // The address is the source URL with the file name put directly behind it, so the
            // source URL must end in a slash. The file name is dereferenced unchecked: a request
            // without one must not get here.
            const std::string body = TestSupport::HttpFetch(r.sourceUrl + *r.file.FileName);
            auto texture = std::make_shared<Engine::Texture2D>(2, 2);
            const std::vector<uint8_t> bytes(body.begin(), body.end());
            // A body that is no picture reaches the completion as a null texture; the request is
            // still answered.
            if (!texture->LoadImage(bytes)) texture.reset();
            if (r.args && r.args->Completion) r.args->Completion(r.file, texture);
        }
    }
};

// Draws alerts on an offscreen screen of W x H. The services, the default panel size and the
// template cache are state shared beyond one test, so the fixture clears them on its way in or
// out.
class AdAlertRenderTest : public TestSupport::InterfaceScreenScene {
protected:
    AdAlertRenderTest() : InterfaceScreenScene(W, H) {
        Morvane::ServiceInitializer::ClearAll();
        Panel::ResetDefaultSizeForTests();
        look_.material = Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1");
        if (auto dejavu = SystemFont("DejaVuSans.ttf"))
            look_.font = std::make_shared<Engine::Font>(std::vector<Engine::FontFile>{*dejavu}, 16, "DejaVu Sans");
        TestSupport::MakeInterfaceCamera(screen, Engine::Color(0.05f, 0.07f, 0.14f, 1));
        // The root has no parent and is tied to both sides on both axes, so it covers the screen;
        // the manager puts its alerts under it.
        root_ = look_.Node<Control>("Root", nullptr, {});
        root_->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    }
    ~AdAlertRenderTest() override {
        Engine::Template::ClearCache();
        Panel::ResetDefaultSizeForTests();
        Morvane::ServiceInitializer::ClearAll();
    }
    AlertManager* Manager() {
        // The builders capture a copy of the look, not the fixture, so a registration that
        // outlives this test holds no pointer into it.
        const Look look = look_;
        Engine::Template::RegisterBuilder("Tests/AdRender/Ok",
                                          [look](Engine::SceneObject& r) { look.Build(r, false); });
        Engine::Template::RegisterBuilder("Tests/AdRender/OkCancel",
                                          [look](Engine::SceneObject& r) { look.Build(r, true); });
        Engine::Template::RegisterBuilder("Tests/AdRender/Image", [look](Engine::SceneObject& r) {
            // On a landscape screen the box is 440 x 220: the picture fills its left half,
            // the buttons stand one above the other in its right half.
            auto* alert = look.Build<Alerts::ImageAlert>(r, true, {440, 220});
            alert->DesignSize = {440, 240};
            // The button row spans the whole box, so a margin of 220 at its lower x side, half of
            // the box's 440, leaves it the right half.
            alert->buttonOk->get_parent()->BorderMin.x = 220;
            // The message hangs below the title; the alert sets how far.
            alert->alertText->Anchor = {Control::CENTER, Control::MAX_SIDE};
            // Build set the buttons side by side at -132 and 132. In this layout they share one
            // centre line, so those offsets go back to 0 and the buttons hang from the upper side
            // of their row.
            for (Button* b : {alert->buttonOk.get(), alert->buttonCancel.get()}) {
                b->BorderMin.x = 0;
                b->Anchor = {Control::CENTER, Control::MAX_SIDE};
            }
            auto* frame =
                look.Frame<MaskedSprite>("Frame", alert->boxControl->sceneObject(), {0, 24, 32, 32}, {220, 220});
            frame->Anchor = {Control::MIN_SIDE, Control::MAX_SIDE};
            alert->image = frame;
            // Frame, picture and sprite are nested and equally large. The alert gets the outer
            // two; the inner sprite gets only a material here.
            auto* picture = look.Node<CroppedSprite>("Picture", frame->sceneObject(), {220, 220});
            auto* sprite = look.Node<Sprite>("Sprite", picture->sceneObject(), {220, 220});
            sprite->SetMaterial(look.material, true);
            alert->imageControl = picture;
            alert->buttonsControl = alert->buttonOk->get_parent();
        });
        auto* node = Engine::SceneObject::Create("Alerts");
        // The object stays inactive while its fields are filled, so the manager's start-up code
        // finds the three templates and the parent in place.
        node->SetActive(false);
        auto* manager = node->AddComponent<AlertManager>();
        manager->_okTemplate = Engine::Template::Load("Tests/AdRender/Ok");
        manager->_okCancelTemplate = Engine::Template::Load("Tests/AdRender/OkCancel");
        manager->imageTemplate = Engine::Template::Load("Tests/AdRender/Image");
        manager->_parentTransform = root_->sceneObject();
        node->SetActive(true);
        return manager;
    }
    // Layout comes before each step, so every frame is drawn from fresh positions. Three rounds
    // give a change made during one frame the chance to show in a later one.
    void Draw() {
        for (int i = 0; i < 3; ++i) {
            root_->Layout(nullptr);
            player.Step(0.1);
        }
    }
    // Saves the whole screen in the current directory and returns the path. A failed write fails
    // the test but does not stop it.
    std::string Shot(const std::string& name) {
        const int w = screen->width(), h = screen->height();
        auto px = device->ReadPixels(screen, 0, 0, w, h);
        Engine::Texture2D shot(w, h, Engine::TextureFormat::RGBA32, false);
        shot.SetPixels32(px);
        auto out = (std::filesystem::current_path() / name).string();
        EXPECT_TRUE(Engine::HeadlessHost::WriteFile(out, shot.EncodeToPNG()));
        return out;
    }
    Engine::Color32 At(int x, int y) { return device->ReadPixels(screen, x, y, 1, 1).at(0); }

    Look look_;
    Control* root_ = nullptr;
};

TEST_F(AdAlertRenderTest, ATextAdAndAnImageAdAsTheirAlerts) {
    if (!SystemFont("DejaVuSans.ttf")) GTEST_SKIP() << "system fonts missing";
    ASSERT_TRUE(look_.material);
    auto* manager = Manager();
    MorvaneInterfaceProvider presenter(manager);
    ASSERT_EQ(presenter.SupportedAdTypes().size(), 2u);
    const auto background = At(10, 10);

    Json text = GoodAd("1");
    text["title"] = "Tonight: the Moon and Saturn";
    text["text"] = "They rise together after dusk. Open the sky to find them.";
    // Two actions need two buttons, so this ad appears in the OK/Cancel alert, the one closed
    // further down. The second action has an empty target: it has nothing to open.
    text["actions"] = Json::array({{{"id", "open"}, {"targetUrl", "self://show"}, {"title", "Show me"}},
                                   {{"id", "later"}, {"targetUrl", ""}, {"title", "Later"}}});
    Json list = Json::array({Unit("menu", text)});
    auto ad = AdParser().ParseAdUnits(&list)->at("menu").Ad();
    ASSERT_TRUE(presenter.ShowAd(ad, nullptr));
    Draw();
    Shot("adcore_text_ad.png");
    // A box of 300 x 170 centred on 480 x 320 covers 90 to 390 across and 75 to 245 down. The
    // point 240, 160 lies inside it, while 10, 10, where the background was read, lies outside.
    EXPECT_NE(At(W / 2, H / 2), background) << "the box is drawn in the middle";
    // The text ad has to go first: a manager with an open alert turns the next offer down.
    manager->OkCancel()->CloseImmediately();
    Draw();

    // The picture from the file server, through the ad's own preparation.
    TestSupport::TempDir served;
    {
        auto png = Picture();
        // Each temporary stream closes at the end of its statement, so both files are complete on
        // disk before the server starts.
        std::ofstream(served.Path() / "sky_480.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::ofstream(served.Path() / ".types.json") << R"({"sky_480.png": "image/png"})";
    }
    // Declared after the folder and therefore destroyed before it, so the served folder outlives
    // the server object.
    auto files = TestSupport::ServerProcess::Files(served.Path().string());
    auto media = std::make_shared<FileServerMedia>();
    // The ad is handed no media provider, so this one must be registered before Prepare looks for
    // it.
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Service::Media::IMediaDataProvider>(media);
    // Of the two sizes only 480 reaches the 420 pixels asked for. It alone is renamed to the file
    // that the server really has, so a wrong choice shows up in the requested name.
    Json thumbnails = Json::array({Thumbnail(120, 120), Thumbnail(480, 480)});
    thumbnails[1]["fileName"] = "sky_480.png";
    Json image = GoodImageAd("2", files->Url("/f/"), thumbnails);
    image["title"] = "Planets at dawn";
    image["text"] = "Four planets line up before sunrise this week.";
    image["actions"] = Json::array({{{"id", "open"}, {"targetUrl", "https://example.org"}, {"title", "Look"}},
                                    {{"id", "later"}, {"targetUrl", ""}, {"title", "Not now"}}});
    list = Json::array({Unit("photo", image)});
    auto imageAd = AdParser().ParseAdUnits(&list)->at("photo").Ad();
    imageAd->Prepare(&presenter);
    // Prepare only leaves a request behind; the ad becomes ready after Serve has answered it. The
    // check stops the test here because the next line reads the first request.
    ASSERT_EQ(media->requests.size(), 1u);
    EXPECT_EQ(*media->requests[0].file.FileName, "sky_480.png") << "the size of at least 420 pixels";
    media->Serve();
    ASSERT_TRUE(imageAd->IsReady());
    ASSERT_TRUE(presenter.ShowAd(imageAd, nullptr));
    Draw();
    Shot("adcore_image_ad.png");
    // The picture's warm left edge shows in the left half of the box.
    const auto left = At(W / 2 - 200, H / 2);
    // The point is x = 240 - 200 = 40, y = 160. The box, 440 wide, starts at 20, so this is 20
    // points inside the picture's left edge. The camera's background has more blue than red and
    // would fail the check.
    EXPECT_GT(left.r, left.b) << "the picture is on the screen";
}

} // namespace
