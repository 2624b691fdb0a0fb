// The share card from its shipped template over day data of the test's
// making: the blocks a day fills or hides, the coloured event lines, the
// surplus events, and one capture through the scene's capture service into
// the sharing stand-in's outbox.
#include "app/Interface/VuvOvedPanel/VuvOvedSharing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/Interface/VuvOvedPanel/VuvOvedSharingService.h"
#include "app/Interface/Vuvoved/ObjectPhoto/VuvOvedObjectPhoto.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Lines/MilkyWayObject.h"
#include "common/CaptureScreenshotManager.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Sharing.h"
#include "common/Utils.h"
#include "platform/Android/PluginThread.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/DeviceFrameRenderer.h"
#include "platform/Rendering/OpenGL/GLContext.h"
#include "platform/Rendering/OpenGL/GraphicsDevice.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "tests/app/Interface/VuvOvedPanel/FakeVuvOvedProvider.h"
#include "tests/common/LogCapture.h"
#include "tests/common/MainLoop.h"
#include "tests/common/SettingsHome.h"
#include "tests/platform/Rendering/OpenGL/HeadlessDevice.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Interface::SpriteText;
using Morvane::Noctilo::VuvOved::VuvOvedAppearanceType;
using Morvane::Noctilo::VuvOved::VuvOvedDayInfo;
using Morvane::Noctilo::VuvOved::VuvOvedDayType;
using Morvane::Noctilo::VuvOved::VuvOvedSharing;
using Morvane::Noctilo::VuvOved::VuvOvedSharingAppearanceControl;
using Morvane::Noctilo::VuvOved::VuvOvedSharingState;

// A whole Julian date falls at noon, so kJd - 0.25 is 06:00 and kJd + 0.25 is 18:00.
constexpr double kJd = 2461120.0; // 2026-03-20 12:00 UTC

// Size and magnitude on request; an empty comment for a bare card.
class ShareProvider : public TestSupport::FakeVuvOvedProvider {
public:
    // Returned for every object, date and form alike, so a test sets the card's comment by
    // assigning this field.
    std::string comment = "FULL MOON (99.0%)";
    // Both start empty; with an empty comment as well, the card has nothing for its info block.
    std::optional<double> size, magnitude;
    std::string GetComment(const SkyObjectPtr&, double, bool) override { return comment; }
    std::optional<double> GetAngularSize(const SkyObjectPtr&, double) override { return size; }
    std::optional<double> GetMagnitude(const SkyObjectPtr&, double) override { return magnitude; }
};

// Builds a share card over a provider whose answers each test sets. Resources, templates, screen
// and services are process-wide state, so SetUp clears them before use and TearDown clears them
// again for the next test.
class VuvOvedShareCard : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Template::ClearCache();
        Engine::Screen::ResetForTests();
        Morvane::Utils::ResetPixelScale();
        Morvane::ServiceInitializer::ClearAll();
        Morvane::Noctilo::NoctiloTypes::Register();
        // Every card is made for the Milky Way object, even where its texts say Sun or Moon: those
        // names come from provider_, while the object decides the size of the picture's frame.
        object_ = std::make_shared<Morvane::Noctilo::MilkyWayObject>();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Noctilo::VuvOved::IVuvOvedProvider>(&provider_);
    }
    void TearDown() override {
        // The card goes first, while the loop and the registered provider still exist.
        if (card_) Engine::Object::DestroyImmediate(card_->sceneObject());
        loop_.Shutdown();
        Morvane::ServiceInitializer::ClearAll();
        Engine::Template::ClearCache();
        Engine::Resources::Reset();
        Engine::Screen::ResetForTests();
        unsetenv("NOCTILO_RESOURCES");
    }
    // The card from its template, filled for the object and date.
    void Fill() {
        // The assertions here end Fill alone, not the test that called it, which is why the tests
        // check card_ again before using it.
        auto* node = Engine::Instantiate(Engine::Template::Load("Templates/Interface/VuvOved/VuvOvedSharing"));
        ASSERT_NE(node, nullptr);
        card_ = node->GetComponent<VuvOvedSharing>();
        ASSERT_NE(card_, nullptr);
        card_->SetState(std::make_shared<VuvOvedSharingState>(object_, kJd), false);
    }
    // Returns the active lines in the order of the card's own array, skipping empty slots. The
    // pointers are borrowed and die with the card.
    std::vector<VuvOvedSharingAppearanceControl*> ShownLines() const {
        std::vector<VuvOvedSharingAppearanceControl*> out;
        for (auto& line : card_->_apearanceControls)
            if (line && line->sceneObject()->activeSelf()) out.push_back(line.get());
        return out;
    }

    ShareProvider provider_;
    std::shared_ptr<Morvane::Sky::SkyObject> object_;
    // Null until Fill succeeds. The scene object owns the component, so TearDown destroys the
    // object and not this pointer.
    VuvOvedSharing* card_ = nullptr;
    TestSupport::MainLoop loop_;
};

TEST_F(VuvOvedShareCard, ABareCardHasNoInfoBlockAndAPolarNightOneCentredLine) {
    provider_.comment = "";
    provider_.name = "Sun";
    provider_.title = "Sun";
    // A polar night has no event list, so the card has a single text to show in place of event
    // lines.
    provider_.day = std::make_shared<VuvOvedDayInfo>(VuvOvedDayType::PolarNight, std::nullopt);
    Fill();
    ASSERT_NE(card_, nullptr);
    EXPECT_FALSE(card_->_infoBlock->sceneObject()->activeSelf());
    EXPECT_FALSE(card_->IsNormalDay());
    // The card shows the title in capitals, while the sharing title keeps the provider's spelling.
    EXPECT_EQ(card_->_title->Text(), "SUN");
    EXPECT_EQ(card_->State()->SharingTitle(), "Sun");
    EXPECT_EQ(card_->State()->SharingType(), Morvane::SharingTypes::VuvOved);
    const auto lines = ShownLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0]->_title->sceneObject()->activeSelf());
    EXPECT_FALSE(lines[0]->_time->sceneObject()->activeSelf());
    EXPECT_FALSE(lines[0]->_azm->sceneObject()->activeSelf());
    EXPECT_FALSE(lines[0]->_title->Text().empty());
    // The line must hold a translated text and not the bare localisation key.
    EXPECT_NE(lines[0]->_title->Text(), "SKY_LIVE_POLAR_NIGHT_TEXT");
    // The picture centred on the frame, its body under the line.
    auto* image = card_->_image.get();
    // The frame is larger than the body drawn in it, by the deep-space coefficient; the rounding
    // repeats the card's whole-unit size.
    const float side = std::round(card_->_imageWidth / VuvOvedSharing::ImageSizeCoefForDeepSpace);
    EXPECT_FLOAT_EQ(image->DesignSize.x, side) << "the Milky Way centre's frame";
    EXPECT_NEAR(image->BorderMin.x + side / 2, VuvOvedSharing::DefaultFrameWidth / 2.0f, 0.5f);
    // The body sits in the middle of its frame, so half the difference of the two sizes is empty
    // margin above it: a 200 frame around a 100 body would leave 50. The frame may overlap the
    // line, the body may not.
    const float bodyTop = image->BorderMax.y + (side - card_->_imageWidth) / 2;
    EXPECT_GE(bodyTop, card_->_apearancesControl->BorderMax.y + card_->_apearancesControl->DesignSize.y);
}

TEST_F(VuvOvedShareCard, EventLinesAreColouredLabelsWithTimesAndAzimuthsAndSurplusEventsAreLogged) {
    // About 0.53 degrees, close to the Moon's real size.
    provider_.size = 0.0092; // radians
    provider_.magnitude = -12.3;
    const auto rise = Morvane::Noctilo::VuvOved::VuvOvedAppearance{VuvOvedAppearanceType::Rise, kJd - 0.25};
    const auto max = Morvane::Noctilo::VuvOved::VuvOvedAppearance{VuvOvedAppearanceType::Max, kJd};
    const auto set = Morvane::Noctilo::VuvOved::VuvOvedAppearance{VuvOvedAppearanceType::Set, kJd + 0.25};
    // Five events are more than the card has lines for. The surplus must show up as one log entry
    // while every line stays in use.
    provider_.day = std::make_shared<VuvOvedDayInfo>(
        VuvOvedDayType::Normal, std::vector<Morvane::Noctilo::VuvOved::VuvOvedAppearance>{rise, max, set, rise, max});
    // Has to exist before Fill, which is when the message is logged.
    TestSupport::LogCapture log;
    Fill();
    ASSERT_NE(card_, nullptr);
    EXPECT_EQ(log.CountStartingWith("No more controls for appearance: skyObject [Moon]"), 1u);
    EXPECT_TRUE(card_->IsNormalDay());
    const auto lines = ShownLines();
    ASSERT_EQ(lines.size(), card_->_apearanceControls.size());
    using S = Morvane::Noctilo::VuvOved::Symbols;
    // Accepts any colour of eight lowercase hex digits, so a change of palette does not break the
    // test.
    const std::string hex = "<color=#[0-9a-f]{8}>";
    // The culmination: its mark, the altitude mark and whole degrees, then the local time.
    const std::regex culmination(hex + S::ToUtf8(S::MaxPlanet) + " \\(" + S::ToUtf8(S::Altitude) +
                                 " 38°\\)</color> 12:00 PM");
    EXPECT_TRUE(std::regex_match(lines[1]->_time->Text(), culmination)) << lines[1]->_time->Text();
    EXPECT_TRUE(
        std::regex_match(lines[0]->_time->Text(), std::regex(hex + S::ToUtf8(S::RiseMoon) + "</color> 6:00 AM")))
        << lines[0]->_time->Text();
    EXPECT_TRUE(std::regex_match(lines[1]->_azm->Text(), std::regex(hex + S::ToUtf8(S::Azimuth) + "</color> 123°")))
        << lines[1]->_azm->Text();
    EXPECT_TRUE(lines[1]->_azm->sceneObject()->activeSelf()) << "always the long form";
    // Stacked from the bottom, in order, a gap apart.
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        EXPECT_FLOAT_EQ(lines[i]->BorderMin.y,
                        lines[i + 1]->BorderMin.y + lines[i + 1]->DesignSize.y + card_->_apearanceControlOffset);
    EXPECT_FLOAT_EQ(lines.back()->BorderMin.y, 0);
    // The size and magnitude on one line, the magnitude after the size.
    EXPECT_TRUE(card_->_infoBlock->sceneObject()->activeSelf());
    // -12.3 is shown with two decimals, after the closing tag of its coloured mark.
    EXPECT_NE(card_->_magnitude->Text().find("</color> -12.30"), std::string::npos) << card_->_magnitude->Text();
    // The offset follows the drawn width of the size text, so a longer size pushes the magnitude
    // to the right.
    EXPECT_FLOAT_EQ(card_->_magnitude->BorderMin.x, card_->_angularSize->RealTextWidth() + card_->_magnitudeLeftOffset);
    EXPECT_FLOAT_EQ(card_->_magnitude->BorderMax.y, card_->_angularSize->BorderMax.y);
    // The picture to the right of the lines.
    EXPECT_FLOAT_EQ(card_->_image->BorderMin.x, VuvOvedSharing::DefaultFrameWidth / 2 - card_->_imageBorderMinX / 2);
}

TEST_F(VuvOvedShareCard, TheShareFlowDrawsTheCardIntoTheOutbox) {
    auto* device = HeadlessTestDevice();
    ASSERT_NE(device, nullptr) << "no headless OpenGL context";
    TestSupport::SettingsHome home;
    Engine::Shader::ResetForTests();
    Engine::RenderTexture::ResetForTests();
    Morvane::Sharing::ResetForTests();
    auto renderer = std::make_unique<Engine::DeviceFrameRenderer>(*device);
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Noctilo::VuvOved::IVuvOvedProvider>(&provider_);
    provider_.day = std::make_shared<VuvOvedDayInfo>(
        VuvOvedDayType::Normal,
        std::vector<Morvane::Noctilo::VuvOved::VuvOvedAppearance>{{VuvOvedAppearanceType::Rise, kJd - 0.25},
                                                                  {VuvOvedAppearanceType::Max, kJd},
                                                                  {VuvOvedAppearanceType::Set, kJd + 0.25}});
    Morvane::Noctilo::VuvOved::VuvOvedShareFlow flow;
    {
        // Without a capture service the flow refuses and logs once. The block ends the log capture
        // before the real share begins.
        TestSupport::LogCapture log;
        EXPECT_FALSE(flow.Share(object_, kJd, {}));
        EXPECT_EQ(log.CountStartingWith("ICaptureScreenshotManager is not instantiated"), 1u);
    }
    auto* service = Engine::Instantiate(Engine::Template::Load("Prefabs/Interface/SharingCapture"));
    ASSERT_NE(service, nullptr);
    // The service registers itself during its first frame; before that, Share would refuse as it
    // did above.
    loop_.Frame(0.1); // the service starts
    ASSERT_NE(Morvane::ServiceInitializer::Instance<Morvane::ICaptureScreenshotManager>(), nullptr);
    bool transit = false;
    // The callback refers to a local variable, so transit must live as long as the flow may ask
    // for it.
    ASSERT_TRUE(flow.Share(object_, kJd, [&transit] { return transit; }));
    const fs::path outbox = Engine::Android::StandInSettings::OutboxFolder();
    // Gives an empty path while there is no picture yet. The folder test comes first because
    // iterating over a missing directory throws.
    const auto png = [&outbox]() -> fs::path {
        if (!fs::is_directory(outbox)) return {};
        for (auto& e : fs::directory_iterator(outbox))
            if (e.path().extension() == ".png") return e.path();
        return {};
    };
    // Waits at most 20 frames of 0.1 s, or 2 s of loop time, and stops as soon as a picture
    // appears.
    for (int i = 0; i < 20 && png().empty(); ++i) {
        // Lets the plugin thread finish its queued work, so the next frame can pick up the result.
        Engine::Android::PluginThread::WaitIdle();
        loop_.Frame(0.1);
    }
    const fs::path picture = png();
    ASSERT_FALSE(picture.empty()) << "nothing reached the outbox " << outbox;
    std::ifstream in(picture, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The 2 by 2 size is a placeholder; LoadImage gives the texture the size of the picture.
    Engine::Texture2D decoded(2, 2);
    ASSERT_TRUE(decoded.LoadImage(bytes));
    EXPECT_EQ(decoded.width(), 1080);
    EXPECT_EQ(decoded.height(), 1350);
    // The title's letters in the top band differ from the background in the margin.
    const auto px = decoded.GetPixels32();
    // Pixel rows run from the bottom up, so the row is flipped: at(20, 20) reads row 1329, index
    // 1329 * 1080 + 20 = 1435340.
    const auto at = [&](int x, int yFromTop) { return px[static_cast<size_t>((1349 - yFromTop) * 1080 + x)]; };
    const auto margin = at(20, 20);
    int ink = 0;
    for (int y = 80; y < 150; ++y)
        for (int x = 80; x < 600; ++x) {
            const auto p = at(x, y);
            // The sum is taken before the comparison, so each pixel adds 1 when its three channels
            // together differ from the margin by more than 120. The band holds 70 * 520 = 36400
            // pixels, of which over 200 must differ.
            ink += std::abs(p.r - margin.r) + std::abs(p.g - margin.g) + std::abs(p.b - margin.b) > 120;
        }
    EXPECT_GT(ink, 200) << "the title is drawn";
    // Set this variable to a file path to keep a copy of the picture for viewing.
    if (const char* keep = std::getenv("NOCTILO_KEEP_SHARE_PNG"))
        fs::copy_file(picture, keep, fs::copy_options::overwrite_existing);
    // TearDown destroys just the card, so the service is destroyed here, and it must take itself
    // out of the registry as it goes.
    Engine::Object::DestroyImmediate(service);
    EXPECT_EQ(Morvane::ServiceInitializer::Instance<Morvane::ICaptureScreenshotManager>(), nullptr);
    // The loop stops before the renderer is released. TearDown calls Shutdown again, so a second
    // call has to be harmless.
    loop_.Shutdown();
    renderer.reset();
    Morvane::Sharing::ResetForTests();
    Engine::Android::StandInSettings::ResetForTests();
    Engine::Shader::ResetForTests();
}

} // namespace
