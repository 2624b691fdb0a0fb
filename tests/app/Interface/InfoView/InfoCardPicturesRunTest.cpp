// The information card at a phone's full-HD sizes, in the shipped app run in
// process: Sirius (a fact, then its figures), M31 (its general text),
// Jupiter (figures, its missions, the interior with its labels), Mars's
// missions with their captions over the globe and a tap on one, the ISS's
// figures, the Moon's atlas searched for "mar" with Mare Imbrium chosen, and
// the atlas again at night. Every picture is measured: the card's parts lie
// inside the screen and apart, their texts have ink where they stand, and the
// close view between them shows its object. Only the pictures' frames are drawn.
//
// Each orientation still steps about two thousand full-HD frames (half a
// minute here, several under the sanitizers), too long for the suite, so the
// run is made on request: NOCTILO_CARD_PICTURES names a folder, which keeps
// the pictures for a look.
#include "app/InfoCamera/InfoCameraScript.h"
#include "app/Interface/InfoView/AtlasView/AtlasList.h"
#include "app/Interface/InfoView/AtlasView/AtlasView.h"
#include "app/Interface/InfoView/FiguresTableList.h"
#include "app/Interface/InfoView/ISkyMediaProvider.h"
#include "app/Interface/InfoView/InfoCaptions.h"
#include "app/Interface/InfoView/InfoGalleryView.h"
#include "app/Interface/InfoView/InfoPictureView.h"
#include "app/Interface/InfoView/InfoView.h"
#include "app/Interface/InfoView/InteriorView.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/MainScreenMenu.h"
#include "app/Interface/MenuController/MenuController.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Objects/Other/Caption.h"
#include "app/Objects/Other/ISelection.h"
#include "app/Objects/Selection/SelectionScript.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/States.h"
#include "app/Objects/Solar/SolarScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/GalleryView/FullscreenPicture.h"
#include "common/Interface/GalleryView/GalleryList.h"
#include "common/Interface/GalleryView/GridPicture.h"
#include "common/Network/DownloadFile.h"
#include "common/Services/Media/MediaItem.h"
#include "common/Services/Media/MediaPicture/SimpleAnimator.h"
#include "common/Utils/Paths.h"
#include "math/MathEx.h"
#include "platform/Core/Screen.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/RenderDevice.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/Solar/Atlas/AtlasProvider.h"
#include "sky/Objects/Solar/Atlas/PlanetAtlas.h"
#include "sky/Objects/Solar/Scene/SolarSceneObject.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "sky/Objects/Solar/Surface/BaseSurface.h"
#include "tests/app/InProcessApp.h"
#include "tests/app/Objects/Satellites/IssInTheCache.h"
#include "tests/app/PictureMeasure.h"
#include "tests/common/Services/Media/MediaPictureFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using AppTestSupport::FrameScript;
using AppTestSupport::Picture;
using AppTestSupport::PictureBox;
using Morvane::ServiceInitializer;
using Morvane::Interface::Control;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::InfoView::InfoView;
using Morvane::Noctilo::InfoView::SliderState;

// What one picture shows, with the card's parts where its layout put them.
struct Shot {
    std::string name, section, title;
    Picture picture;
    PictureBox bar, menu, slider, fact, titleText, strip; // strip: the slider closed to its edge
    bool sliderOpen = false, factShown = false, night = false;
    bool pictures = false; // the slider shows pictures, not text
    int seam = 1;          // the parts' designed overlap in pixels, and one more
    std::vector<PictureBox> captions, labels;
    int captionsMade = 0;                   // shown or not
    std::vector<std::string> captionTitles; // the shown ones
    std::vector<std::string> figureTexts;   // the figures table's texts
    std::string factLine;                   // the fact shown
    std::string found;                      // what the step counted, for the failure messages
};

// A control's box in the picture's pixels, rows from the top (controls are placed
// by their centres from the screen's centre, upwards).
PictureBox BoxOf(const Control* c, int width, int height) {
    if (!c) return {};
    const float left = width / 2.0f + c->position.x - c->size.x / 2;
    const float top = height / 2.0f - c->position.y - c->size.y / 2;
    return {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
            static_cast<int>(std::lround(left + c->size.x)), static_cast<int>(std::lround(top + c->size.y))};
}

// The mean colour of a box's pixels.
AppTestSupport::Rgb MeanColour(const Picture& p, PictureBox box) {
    box = AppTestSupport::Clipped(p, box);
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const auto c = AppTestSupport::PixelAt(p, x, y);
            r += c.r, g += c.g, b += c.b, ++n;
        }
    if (n == 0) return {};
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

bool Shown(const Control* c) { return c && c->sceneObject()->activeInHierarchy(); }
bool Empty(const PictureBox& b) { return b.right <= b.left || b.bottom <= b.top; }
bool Inside(const PictureBox& b, int width, int height) {
    return b.left >= 0 && b.top >= 0 && b.right <= width && b.bottom <= height;
}
// Sharing more than `seam` pixels each way (the card's parts overlap by its border on purpose).
bool Overlap(const PictureBox& a, const PictureBox& b, int seam = 1) {
    if (Empty(a) || Empty(b)) return false;
    return std::min(a.right, b.right) - std::max(a.left, b.left) > seam &&
           std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > seam;
}
std::string Describe(const PictureBox& b) {
    return "[" + std::to_string(b.left) + "," + std::to_string(b.top) + " - " + std::to_string(b.right) + "," +
           std::to_string(b.bottom) + "]";
}

// The last frame drawn, rows from the top.
Picture LastFrame(int width, int height) {
    Picture p;
    Engine::RenderDevice* device = Engine::RenderDevice::current();
    if (!device) return p;
    const std::vector<Engine::Color32> rows = device->ReadPixels(device->screenTarget(), 0, 0, width, height);
    if (rows.size() != static_cast<size_t>(width) * height) return p;
    p.width = width, p.height = height;
    p.argb.resize(rows.size() * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Engine::Color32 c = rows[static_cast<size_t>(height - 1 - y) * width + x];
            uint8_t* out = &p.argb[(static_cast<size_t>(y) * width + x) * 4];
            out[0] = 255, out[1] = c.r, out[2] = c.g, out[3] = c.b;
        }
    return p;
}

void Keep(const Picture& p, const fs::path& file) {
    Engine::Texture2D image(p.width, p.height, Engine::TextureFormat::RGBA32, false);
    std::vector<Engine::Color32> pixels(static_cast<size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* in = &p.argb[(static_cast<size_t>(y) * p.width + x) * 4];
            pixels[static_cast<size_t>(p.height - 1 - y) * p.width + x] = Engine::Color32(in[1], in[2], in[3], 255);
        }
    if (!image.SetPixels32(pixels) || !Engine::HeadlessHost::WriteFile(file.string(), image.EncodeToPNG()))
        ADD_FAILURE() << "could not keep " << file;
}

Morvane::Sky::BaseBody* BodyNamed(const std::string& name) {
    auto* solar = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::SolarScript>();
    if (!solar) return nullptr;
    for (const auto& each : solar->sceneObjects)
        if (each && each->solarObject && each->solarObject->name == name) return each->BodyObject();
    return nullptr;
}

// The gallery's pictures: the xplanet-images package's, cut in three sizes, their thumbnails already in
// the app's media cache as a download would leave them (the real media store is the server's).
class FixtureSkyMedia : public Morvane::Noctilo::InfoView::ISkyMediaProvider {
public:
    explicit FixtureSkyMedia(const fs::path& home) {
        const fs::path cut = home / "media-fixture", cache = fs::path(Morvane::Paths::TemporaryCachePath()) / "Media";
        fs::create_directories(cut);
        fs::create_directories(cache);
        for (const char* file : {"earth.jpg", "night.jpg", "iss.png"}) {
            const std::string name(file), id = name.substr(0, name.find('.'));
            auto picture = TestSupport::MediaPictureFixtures::Cut(name, id, cut, "http://127.0.0.1:9/f/");
            Morvane::Service::Media::ImageMediaItem item(&picture.node);
            for (const auto& f : *item.Content()->Thumbnails()) {
                const fs::path copy = cache / (id + "_" + *f.FileName);
                fs::copy_file(cut / *f.FileName, copy, fs::copy_options::overwrite_existing);
                Morvane::Network::DownloadFile::SaveEtagToFile(copy.string(), *f.Etag);
            }
            pictures_.push_back(std::const_pointer_cast<Morvane::Service::Media::ImageContent>(item.Content()));
        }
    }
    void RequestMedia(const std::shared_ptr<Morvane::Sky::SkyObject>& object,
                      Morvane::Noctilo::InfoView::SkyMediaType type, Delivery delivered) override {
        if (delivered) delivered(object, type, pictures_);
    }

private:
    Pictures pictures_;
};

// One step of the walk: the object to open (empty: the one open), the section to choose
// (empty: none), something to do once it rests, and the picture's name.
struct Step {
    std::string object, section, name;
    std::function<std::string(InfoView&)> act;
    int shootAfter = 0; // frames after the act to take the picture at, moving or not; 0: once all rests
};

class InfoCardPictures : public AppTestSupport::InProcessAppTest, public ::testing::WithParamInterface<bool> {
protected:
    InfoCardPictures() : InProcessAppTest("noctilo-card-pictures-" + std::to_string(::getpid())) {}
    ~InfoCardPictures() override {
        Morvane::Noctilo::SkyStartOptions::Current() = Morvane::Noctilo::SkyStartOptions();
        Morvane::Noctilo::States::SetIsNightMode(false);
    }
};

TEST_P(InfoCardPictures, EachNamedPictureShowsTheCardsPartsInPlaceOverItsObject) {
    const char* keep = std::getenv("NOCTILO_CARD_PICTURES");
    if (!keep || !*keep)
        GTEST_SKIP() << "half a minute of full-HD frames; set NOCTILO_CARD_PICTURES to a folder to run";
    const bool portrait = GetParam();
    const int width = portrait ? 1080 : 1920, height = portrait ? 1920 : 1080;
    auto& start = Morvane::Noctilo::SkyStartOptions::Current();
    start.place = Morvane::Noctilo::SkyStartOptions::Place{51.4769, -0.0005};
    start.speed = 0.0; // the globes keep still between a step and its picture

    std::string missionTapped, selectedAfterTap, imbriumChosen;
    Engine::Vector2 imbriumOnScreen{-1, -1};
    Engine::Vector2 cellSize{0, 0}, zoomSize{0, 0};
    bool viewerOpen = false, viewerOnItsCamerasLayer = false;
    PictureBox zoomBox, tappedBox;
    const std::vector<Step> steps = {
        {"Jupiter", "Interior", "jupiter-interior", nullptr},
        {"", "Figures", "jupiter-figures", nullptr},
        {"", "Missions", "jupiter-missions", nullptr},
        // Mars's landers stand on its globe, so their captions lie over it.
        {"Mars", "Missions", "mars-missions", nullptr},
        {"ISS (ZARYA)", "Figures", "iss-figures", nullptr},
        {"Sirius", "", "sirius-fact", nullptr},
        {"", "", "sirius-next-fact",
         [](InfoView& card) {
             card.OnFactClick();
             return std::string();
         }},
        {"", "Figures", "sirius-figures", nullptr},
        {"M31", "GenInfo", "m31-about", nullptr},
        {"", "Gallery", "m31-gallery", nullptr},
        {"", "", "m31-gallery-zoom",
         [&](InfoView& card) {
             auto cells = card.galleryView ? card.galleryView->Grid()->Pictures()
                                           : std::map<int, Morvane::Interface::GridPicture*>{};
             if (cells.size() < 2)
                 return std::string("the gallery shows ") + std::to_string(cells.size()) + " pictures";
             cellSize = cells.at(0)->size;
             cells.at(0)->OnClick({});
             return std::string();
         },
         9},
        {"Moon", "Atlas", "moon-atlas-mar",
         [](InfoView& card) {
             // The atlas opens closed to its strip; its button brings the list out.
             if (card.sliderState != SliderState::OPENED) card.OnSlideButtonClick();
             if (!card.atlas || !card.atlas->editText) return std::string("no atlas search field");
             card.atlas->editText->SetText("mar");
             return std::string();
         }},
        {"", "", "moon-atlas-imbrium",
         [&](InfoView& card) {
             if (!card.atlas || !card.atlas->commonList) return std::string("no atlas list");
             auto& list = *card.atlas->commonList;
             for (int i = 0; i < list.ItemCount(0); ++i) {
                 auto* row = dynamic_cast<Morvane::Interface::ListItem*>(list.CreateItem(0, i));
                 const std::string title = row ? row->Title() : std::string();
                 if (row) list.WillItemDestroy(row, 0, i);
                 if (title == "Mare Imbrium") {
                     list.OnItemClick(0, i);
                     imbriumChosen = title;
                     break;
                 }
             }
             return std::string();
         }},
        {"", "", "moon-atlas-night",
         [](InfoView&) {
             // As the menu's night row does.
             auto* screen = InterfaceScript::Instance();
             if (!screen || !screen->Menu()) return std::string("no menu");
             screen->Menu()->Controller().SetValue("NightMode", true);
             return std::string();
         }},
    };

    std::vector<Shot> shots;
    size_t next = 0;
    enum class Phase { Closing, Opening, Choosing, Acting, Settling } phase = Phase::Closing;
    int still = 0, phaseFrames = 0;
    std::string failure;
    int drawn = -1; // frames drawn for the picture due; -1 while none is

    SatelliteTestSupport::LeaveTheIssInTheCache(home_);
    if (!TestSupport::MediaPictureFixtures::Available()) GTEST_SKIP() << "xplanet-images not fetched";
    auto media = std::make_shared<FixtureSkyMedia>(home_);
    ServiceInitializer::RegisterInstance<Morvane::Noctilo::InfoView::ISkyMediaProvider>(media);
    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* node = Engine::SceneObject::Create("CardPicturesScript");
    Engine::Object::DontDestroyOnLoad(node);
    node->AddComponent<FrameScript>()->step = [&](int frame) {
        if (frame < 5 || next >= steps.size() || !failure.empty()) return;
        auto* screen = InterfaceScript::Instance();
        auto* nav = ServiceInitializer::Instance<Morvane::Noctilo::Navigation::NavigationManager>();
        auto* flight = ServiceInitializer::Instance<Morvane::Noctilo::InfoState>();
        auto* selection = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::SelectionScript>();
        if (!screen || !nav || !flight || !selection) return;
        auto* card = dynamic_cast<InfoView*>(nav->TopPanel());
        const Step& step = steps[next];
        ++phaseFrames;
        if (phaseFrames > 900) {
            failure = step.name + ": stuck in phase " + std::to_string(static_cast<int>(phase)) + " (card " +
                      std::to_string(card != nullptr) + ", main screen " + std::to_string(nav->IsMainScreenOpened()) +
                      ", transit " + std::to_string(nav->IsTransitInProgress()) + ", flight " +
                      std::to_string(flight->IsAnimating) + ", close view " + std::to_string(flight->IsInfoMode) +
                      ", slider " + std::to_string(card ? static_cast<int>(card->sliderState) : -1) + ")";
            player.RequestQuit();
            return;
        }
        const auto to = [&](Phase p) {
            phase = p;
            phaseFrames = 0;
            still = 0;
        };
        const bool resting = card && card->Opened() && !nav->IsTransitInProgress() && flight->IsInfoMode &&
                             !flight->IsAnimating && !card->switchAnimation.Processing() &&
                             !card->switchObjectAnimation.Processing() && !card->factAnimation.Processing() &&
                             card->sliderState <= SliderState::HIDDEN;
        switch (phase) {
        case Phase::Closing:
            if (step.object.empty()) {
                to(step.section.empty() ? Phase::Acting : Phase::Choosing);
                return;
            }
            // Back, as often as the card needs (a section's slider first, then the card).
            if (card && !nav->IsMainScreenOpened() && !nav->IsTransitInProgress() && phaseFrames % 30 == 1)
                nav->HardwareBack();
            if (!nav->IsMainScreenOpened() || nav->IsTransitInProgress() || flight->IsAnimating || flight->IsInfoMode)
                return;
            if (auto object = selection->FindByName(step.object)) {
                selection->SelectedObject(object);
                if (!screen->OpenInfo()) failure = step.name + ": the card did not open";
                to(Phase::Opening);
            } else {
                failure = step.name + ": no object " + step.object;
            }
            return;
        case Phase::Opening:
            if (!resting || ++still < 10) return;
            to(step.section.empty() ? Phase::Acting : Phase::Choosing);
            return;
        case Phase::Choosing:
            if (!resting) return;
            card->OnButtonClick("Menu" + step.section);
            to(Phase::Acting);
            return;
        case Phase::Acting:
            if (!resting || ++still < 5) return;
            if (step.act) {
                const std::string said = step.act(*card);
                if (!said.empty()) failure = step.name + ": " + said;
            }
            to(Phase::Settling);
            return;
        case Phase::Settling: {
            auto* camera = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::InfoCamera::InfoCameraScript>();
            const bool turning =
                camera && (camera->Viewer().IsRotationAnimating() || camera->Viewer().IsZoomAnimating());
            // A body's surfaces change one at a time (the interior opens over 2 s): wait for the last.
            auto* body = flight->InfoObject ? BodyNamed(flight->InfoObject->name) : nullptr;
            const bool changing = body && (body->ActionQueue().CurrentAction() || body->ActionQueue().Count() > 0);
            if (step.shootAfter > 0) {
                if (phaseFrames < step.shootAfter && drawn < 0) return;
            } else if (!resting || turning || changing) {
                still = 0;
                return;
            } else if (++still < 40) {
                return; // fades of 0.3 s and a list's first layout
            }
            // The frames so far ran undrawn; two are drawn now, and the second reads the first.
            if (drawn < 0) {
                drawn = 0;
                return;
            }
            if (++drawn < 2) return;
            drawn = -1;
            Shot shot;
            shot.name = step.name;
            shot.section = card->selectedItem;
            shot.title = card->navigationTitle ? card->navigationTitle->Text() : "";
            shot.picture = LastFrame(width, height);
            shot.night = Morvane::Noctilo::States::IsNightMode();
            shot.pictures = step.name.find("gallery") != std::string::npos;
            shot.bar = BoxOf(card->navigationBar, width, height);
            shot.seam = static_cast<int>(std::ceil(card->BorderOverlay * card->PixelScale())) + 1;
            const Control* menu = Shown(card->menuLandscape) ? card->menuLandscape : card->menuPortrait;
            shot.menu = Shown(menu) ? BoxOf(menu, width, height) : PictureBox{};
            shot.sliderOpen = card->sliderState == SliderState::OPENED;
            const Control* slider = Shown(card->sliderLandscape) ? card->sliderLandscape : card->sliderPortrait;
            shot.slider = shot.sliderOpen && Shown(slider) ? BoxOf(slider, width, height) : PictureBox{};
            if (card->sliderState == SliderState::CLOSED && Shown(slider)) {
                // Only the part of the closed slider inside the screen shows.
                const PictureBox whole = BoxOf(slider, width, height);
                shot.strip = {std::max(0, whole.left), std::max(0, whole.top), std::min(width, whole.right),
                              std::min(height, whole.bottom)};
            }
            shot.factShown = Shown(card->factView) && card->factAnimation.Current() > 0.99f;
            shot.fact = shot.factShown ? BoxOf(card->factView, width, height) : PictureBox{};
            shot.titleText = BoxOf(card->navigationTitle, width, height);
            if (shot.factShown && card->factText) shot.factLine = card->factText->Text();
            if (card->infoCaptions && step.name.find("missions") != std::string::npos) {
                shot.found += "captions " + std::to_string(card->infoCaptions->sorted.size()) + ";";
                for (const auto& caption : card->infoCaptions->sorted)
                    if (caption)
                        shot.found += " " + caption->Text() + " " + std::to_string(Shown(caption.get())) + "/" +
                                      std::to_string(caption->Alpha()) + " at " + std::to_string(caption->center.x) +
                                      "," + std::to_string(caption->center.y) + "," +
                                      std::to_string(caption->center.z) + ";";
            }
            if (card->infoCaptions) {
                shot.captionsMade = static_cast<int>(card->infoCaptions->sorted.size());
                for (const auto& caption : card->infoCaptions->sorted)
                    if (caption && Shown(caption.get()) && caption->Alpha() > 0.5f) {
                        shot.captions.push_back(BoxOf(caption.get(), width, height));
                        shot.captionTitles.push_back(caption->Text());
                    }
            }
            if (card->tableList)
                for (auto* text :
                     card->tableList->sceneObject()->GetComponentsInChildren<Morvane::Interface::SpriteText>())
                    if (text) shot.figureTexts.push_back(text->Text());
            if (card->interiorView) {
                shot.found += "interior layers " + std::to_string(card->interiorView->layers.size()) +
                              (card->interiorView->interiorSurface ? " on its surface" : " without a surface");
                for (const auto& layer : card->interiorView->layers)
                    if (layer && layer->text) shot.found += " " + std::to_string(layer->text->color.a);
            }
            if (card->interiorView)
                for (const auto& layer : card->interiorView->layers)
                    if (layer && layer->text && layer->text->color.a > 0.99f)
                        shot.labels.push_back(BoxOf(layer->text.get(), width, height));
            if (step.name == "m31-gallery-zoom" && card->galleryView) {
                viewerOpen = card->galleryView->ViewerOpen();
                auto* viewer = card->galleryView->Viewer();
                if (viewer) {
                    // Drawn by its own camera after the lists' ones: every part on the layer it draws.
                    auto* camera = viewer->sceneObject()->GetComponentInChildren<Engine::Camera>(true);
                    viewerOnItsCamerasLayer = camera != nullptr;
                    for (auto* t : viewer->sceneObject()->GetComponentsInChildren<Engine::Transform>(true))
                        viewerOnItsCamerasLayer =
                            viewerOnItsCamerasLayer && (camera->cullingMask() & (1 << t->sceneObject()->layer())) != 0;
                }
                if (viewer && viewer->_fullscreenPicture) {
                    auto* page =
                        dynamic_cast<Morvane::Interface::GridMediaPicture*>(viewer->_fullscreenPicture->currentPicture);
                    if (page && page->scaler && page->scaler->sprite) {
                        zoomBox = BoxOf(page->scaler->sprite, width, height);
                    }
                    tappedBox = BoxOf(card->galleryView->Grid()->Pictures().at(0), width, height);
                    zoomSize = viewer->_fullscreenPicture->size;
                }
            }
            if (step.name == "moon-atlas-imbrium") {
                auto* moon = BodyNamed("Moon");
                const auto& atlas = Morvane::Sky::AtlasProvider::Instance().CurrentAtlas();
                if (moon && atlas && !moon->mainSurfaceNames.empty()) {
                    const auto f = atlas->GetFeatureDataByName("Mare Imbrium");
                    const auto p = Morvane::MathLib::MathEx::LonLatDegToDecart(f.lon, f.lat);
                    const auto* globe = moon->GetSurface(moon->mainSurfaceNames.front());
                    const Engine::Vector4 c = globe->mvp1 * Engine::Vector4(float(p.x), float(p.y), float(p.z), 1);
                    imbriumOnScreen = {(c.x / c.w * 0.5f + 0.5f) * width, (0.5f - c.y / c.w * 0.5f) * height};
                }
            }
            if (step.name == "mars-missions" && !card->infoCaptions->sorted.empty()) {
                // A tap on the first shown caption selects its mission.
                for (const auto& caption : card->infoCaptions->sorted)
                    if (caption && Shown(caption.get()) && caption->Alpha() > 0.5f && caption->captionedObject) {
                        missionTapped = caption->captionedObject->name;
                        selection->OnClick({caption->position.x, caption->position.y});
                        if (auto object = selection->SelectedObject()) selectedAfterTap = object->name;
                        break;
                    }
            }
            Keep(shot.picture, fs::path(keep) / ((portrait ? "portrait-" : "landscape-") + step.name + ".png"));
            shots.push_back(std::move(shot));
            ++next;
            to(Phase::Closing);
            if (next == steps.size()) player.RequestQuit();
            return;
        }
        }
    };
    // Only the pictures' frames are drawn: the walk runs undrawn until one is due.
    Engine::Screen::SetSize(width, height);
    int frames = 0, runs = 0;
    while (next < steps.size() && failure.empty() && frames < 6000 && runs < 300) {
        while (drawn < 0 && next < steps.size() && failure.empty() && frames++ < 6000) player.Step(1.0 / 60.0);
        if (drawn < 0) break;
        ++runs;
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(width, height, 2, "last.png")));
    }
    ASSERT_LT(frames, 6000) << "the walk did not end";
    player.Quit();
    ASSERT_TRUE(failure.empty()) << failure;
    ASSERT_EQ(shots.size(), steps.size());

    // Text ink: light by day; at night the same texts are drawn in red.
    const auto ink = [](const Shot& s) {
        return s.night ? std::function<bool(AppTestSupport::Rgb)>([](AppTestSupport::Rgb c) { return c.r >= 150; })
                       : AppTestSupport::Brighter(170);
    };
    // Something drawn: any channel lit.
    const auto lit = [](AppTestSupport::Rgb c) { return std::max({c.r, c.g, c.b}) >= 60; };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name + " (" + s.section + ", \"" + s.title + "\")");
        ASSERT_EQ(s.picture.width, width);
        // The parts lie inside the screen and apart.
        for (const auto& [part, box] : {std::pair{"bar", s.bar}, std::pair{"menu", s.menu},
                                        std::pair{"slider", s.slider}, std::pair{"fact", s.fact}}) {
            if (Empty(box)) continue;
            EXPECT_TRUE(Inside(box, width, height)) << part << " " << Describe(box);
        }
        EXPECT_FALSE(Empty(s.bar));
        EXPECT_FALSE(Empty(s.menu));
        EXPECT_FALSE(Overlap(s.bar, s.menu, s.seam)) << Describe(s.bar) << " " << Describe(s.menu);
        EXPECT_FALSE(Overlap(s.bar, s.slider, s.seam)) << Describe(s.bar) << " " << Describe(s.slider);
        EXPECT_FALSE(Overlap(s.menu, s.slider, s.seam)) << Describe(s.menu) << " " << Describe(s.slider);
        EXPECT_FALSE(Overlap(s.fact, s.menu, s.seam)) << Describe(s.fact) << " " << Describe(s.menu);
        EXPECT_FALSE(Overlap(s.fact, s.slider, s.seam)) << Describe(s.fact) << " " << Describe(s.slider);
        // The title's text has ink inside its box (the picture viewer dims the card while it opens).
        if (s.name != "m31-gallery-zoom") {
            EXPECT_GT(AppTestSupport::CountPixels(s.picture, s.titleText, ink(s)), 150) << Describe(s.titleText);
        }
        // An open section's view has text in it.
        if (!Empty(s.slider) && !s.pictures) {
            EXPECT_GT(AppTestSupport::CountPixels(s.picture, s.slider, ink(s)), 800) << Describe(s.slider);
            // No text runs into the slider's far edge (a line wider than the view is cut there).
            const PictureBox edge{s.slider.right - 8, s.slider.top, s.slider.right, s.slider.bottom};
            EXPECT_LT(AppTestSupport::CountPixels(s.picture, edge, ink(s)), 20) << "text cut at " << Describe(edge);
        }
        if (!Empty(s.fact)) {
            EXPECT_GT(AppTestSupport::CountPixels(s.picture, s.fact, ink(s)), 300) << Describe(s.fact);
        }
        // The close view between the card's parts shows its object.
        const PictureBox middle{width / 2 - width / 10, height / 2 - height / 10, width / 2 + width / 10,
                                height / 2 + height / 10};
        if (!Overlap(middle, s.slider) && !Overlap(middle, s.fact) && !Overlap(middle, s.menu)) {
            EXPECT_GT(AppTestSupport::CountPixels(s.picture, middle, lit), 500)
                << "nothing drawn at the middle " << Describe(middle);
        }
    }
    const auto shot = [&](const std::string& name) -> const Shot& {
        return *std::find_if(shots.begin(), shots.end(), [&](const Shot& s) { return s.name == name; });
    };
    // A fact, then the next one.
    EXPECT_TRUE(shot("sirius-fact").factShown);
    EXPECT_TRUE(shot("sirius-next-fact").factShown);
    EXPECT_FALSE(shot("sirius-fact").factLine.empty());
    EXPECT_NE(shot("sirius-fact").factLine, shot("sirius-next-fact").factLine) << "a tap shows the next fact";
    for (const char* name : {"sirius-figures", "m31-about", "jupiter-figures", "moon-atlas-mar"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(shot(name).sliderOpen);
        EXPECT_FALSE(shot(name).factShown) << "the facts card leaves for the slider";
    }
    // Jupiter's one craft joins the scene with its caption; at this date it is millions of kilometres out,
    // off the screen, so the caption waits hidden.
    EXPECT_GE(shot("jupiter-missions").captionsMade, 1) << shot("jupiter-missions").found;
    // The missions' captions: each inside the screen, none over another; a tap on one selects its mission.
    const Shot& missions = shot("mars-missions");
    EXPECT_FALSE(missions.captions.empty()) << "no mission caption over the globe: " << missions.found;
    for (size_t i = 0; i < missions.captions.size(); ++i) {
        EXPECT_TRUE(Inside(missions.captions[i], width, height)) << Describe(missions.captions[i]);
        for (size_t k = i + 1; k < missions.captions.size(); ++k)
            EXPECT_FALSE(Overlap(missions.captions[i], missions.captions[k]))
                << Describe(missions.captions[i]) << " " << Describe(missions.captions[k]);
    }
    EXPECT_FALSE(missionTapped.empty());
    EXPECT_EQ(selectedAfterTap, missionTapped);
    // The gallery's pictures, and one growing out of its cell towards the full screen.
    {
        const Shot& gallery = shot("m31-gallery");
        EXPECT_TRUE(gallery.sliderOpen);
        EXPECT_GT(AppTestSupport::CountPixels(gallery.picture, gallery.slider, lit), 5000) << Describe(gallery.slider);
        EXPECT_TRUE(viewerOpen);
        EXPECT_GT(cellSize.x, 0);
        EXPECT_GT(zoomSize.x, cellSize.x) << "wider than its cell";
        EXPECT_LT(zoomSize.x, width) << "not yet the whole screen";
        EXPECT_TRUE(viewerOnItsCamerasLayer);
        // The growing picture is drawn where it was measured, over the grid, and shows the tapped
        // thumbnail's own picture: its box has the colours the cell had (a placeholder, the grid's cells
        // drawn over it, or the picture drawn elsewhere all change them).
        const Shot& zoom = shot("m31-gallery-zoom");
        ASSERT_FALSE(Empty(zoomBox));
        ASSERT_FALSE(Empty(tappedBox));
        EXPECT_GT(zoomBox.right - zoomBox.left, tappedBox.right - tappedBox.left);
        // The middles of both boxes: the frame read back trails the measured layout a little, and the
        // cell shows the picture cropped where the viewer fits it.
        const auto middleOf = [](const PictureBox& b) {
            const int w4 = (b.right - b.left) / 4, h4 = (b.bottom - b.top) / 4;
            return PictureBox{b.left + w4, b.top + h4, b.right - w4, b.bottom - h4};
        };
        const PictureBox middle = middleOf(zoomBox);
        const AppTestSupport::Rgb was = MeanColour(gallery.picture, middleOf(tappedBox)),
                                  now = MeanColour(zoom.picture, middle);
        EXPECT_NEAR(now.r, was.r, 25) << Describe(middle) << " against the cell's " << Describe(tappedBox);
        EXPECT_NEAR(now.g, was.g, 25) << Describe(middle);
        EXPECT_NEAR(now.b, was.b, 25) << Describe(middle);
        EXPECT_GT(AppTestSupport::CountPixels(zoom.picture, middle, lit),
                  (middle.right - middle.left) * (middle.bottom - middle.top) / 2)
            << Describe(middle);
    }
    // The ISS's figures name its catalogue number.
    const Shot& iss = shot("iss-figures");
    EXPECT_TRUE(iss.sliderOpen);
    EXPECT_NE(iss.title.find("ISS"), std::string::npos) << iss.title;
    EXPECT_TRUE(std::any_of(iss.figureTexts.begin(), iss.figureTexts.end(),
                            [](const std::string& t) { return t.find("25544") != std::string::npos; }))
        << iss.figureTexts.size() << " texts";
    // The interior's labels, inside the screen, at most a third of it wide, with their text drawn.
    const Shot& interior = shot("jupiter-interior");
    EXPECT_FALSE(interior.labels.empty()) << "the cut-away has no labels: " << interior.found;
    for (const PictureBox& label : interior.labels) {
        EXPECT_TRUE(Inside(label, width, height)) << Describe(label);
        EXPECT_FALSE(Overlap(label, interior.strip)) << "under the slider's strip " << Describe(interior.strip);
        EXPECT_LE(label.right - label.left, width / 3 + 1) << Describe(label);
        EXPECT_GT(AppTestSupport::CountPixels(interior.picture, label, AppTestSupport::Brighter(150)), 30)
            << Describe(label);
    }
    // Mare Imbrium chosen from the search comes under the screen's centre.
    EXPECT_EQ(imbriumChosen, "Mare Imbrium");
    EXPECT_NEAR(imbriumOnScreen.x, width / 2.0, 2);
    EXPECT_NEAR(imbriumOnScreen.y, height / 2.0, 2);
    // At night the card's blue turns red.
    const auto blue = [](AppTestSupport::Rgb c) { return c.b > c.r + 12; };
    const Shot &day = shot("moon-atlas-imbrium"), &night = shot("moon-atlas-night");
    EXPECT_GT(AppTestSupport::CountPixels(day.picture, day.bar, blue), (day.bar.right - day.bar.left) * 10);
    EXPECT_LT(AppTestSupport::CountPixels(night.picture, night.bar, blue), 50);
}

INSTANTIATE_TEST_SUITE_P(LandscapeAndPortrait, InfoCardPictures, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

} // namespace
