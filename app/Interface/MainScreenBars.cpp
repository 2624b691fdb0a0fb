/*
 * Decides when the spectrum, magnitude and blend bars may show, builds them, and turns the drum's
 * position into label places, label alphas and Milky Way bands. The visibility and position rules
 * are pure functions of their arguments, while the Milky Way's band and blend are kept in
 * GalaScript and read back from there each time. The builders return inactive nodes, so the caller
 * has to activate them and slide them in. Labels need the drum to exist first, since they hang
 * under it and take their places from its size and position.
 */
#include "app/Interface/MainScreenBars.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Interface/RainbowBand.h"
#include "common/Interface/Controls/Slider.h"
#include "common/Interface/Controls/Spinner.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/Localization.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/MilkyWay/GalaScript.h"

namespace Morvane::Noctilo::MainScreenBars {

namespace {

// The strip: a column of rules a cell apart with a window the drum's height and one
// cell to scroll through; beside it the drum's fixed shading.
constexpr int kCellRows = static_cast<int>(kCell);
constexpr int kWindow = static_cast<int>(kSpectrumHeight);
// The window may start anywhere within one cell before it repeats, so the strip needs 220 + 44
// rows; 4 more are spare, which makes 268. The left 32 columns hold the rules, the right 32 the
// shading.
constexpr int kTexWidth = 64, kTexHeight = kWindow + kCellRows + 4, kColumn = 32;
constexpr const char* kFolder = "Prefabs/Interface/";

// Templates carry colour tags, which take the style's colours (day or night) here.
void Colorize(Engine::SceneObject* node) {
    Interface::UIUtils::ColorizeRecursively(
        node, [](const std::string& key) { return Interface::Styles::Instance().ColorByKey(key); });
}

} // namespace

// Needs the sensor off while MagnitudeShown needs it on, so the two bars that share the left edge
// are never wanted together.
bool SpectrumShown(const Facts& f) {
    return f.spectrumSetting && !f.sensorOn && !f.covered && !f.infoAnimating && !f.cameraPictureShown;
}

bool MagnitudeShown(const Facts& f) { return !f.covered && !f.infoAnimating && f.sensorOn; }

bool BlendShown(const Facts& f) { return MagnitudeShown(f) && f.arMode; }

const std::array<const char*, kBands>& BandNameKeys() {
    static constexpr std::array<const char*, kBands> keys = {"GALA_GAMMA_RAY", "GALA_X_RAY",    "GALA_VISIBLE",
                                                             "GALA_H_ALPHA",   "GALA_INFRARED", "GALA_MICROWAVE",
                                                             "GALA_RADIO"};
    return keys;
}

// Band 2, the visible one, is centred at position 0. With a bar of 220, a label of 20 and cells of
// 44, its bottom is at 100 and band 3 is at 56; turning to position 44 brings band 3 to 100.
float LabelBottom(int band, float barHeight, float labelHeight, double discretization, double position) {
    return static_cast<float>((barHeight - labelHeight) / 2 + discretization * (2 - band) + position);
}

float LabelAlpha(int band, double position, double discretization) {
    // Written as a negation so that NaN is turned away along with zero and negative steps, before
    // the division below.
    if (!(discretization > 0)) return 0;
    const double r = 2 - band;
    // The bracket is the label's distance from the centre in points. Each cell of distance costs
    // 0.4: one cell away gives 0.6, two give 0.2, and from two and a half on the minimum holds the
    // result at 0.
    return static_cast<float>(1 - std::min(1.0, std::abs(0.4 * (r * discretization + position) / discretization)));
}

float VisibleSpectreFade(double position, double discretization) {
    // A drum without a usable step or position counts as resting on the visible band, so the
    // result is full strength and not NaN.
    if (!(discretization > 0) || !std::isfinite(position)) return 1;
    // A quarter of a cell off, 11 points of 44, gives 0.75.
    return static_cast<float>(1 - std::min(1.0, std::abs(position / discretization)));
}

void ApplyBand(Sky::GalaScript& gala, double position, double discretization) {
    const SpectrumBand band = SpectrumBand::For(position, discretization);
    // The mode is set before the blend. On an exact band no blend follows, and the code counts on
    // SetMode alone to end an earlier one.
    gala.SetMode(static_cast<Sky::GalaModes>(band.mode));
    if (band.blendTowards)
        gala.SetBlendedMode(static_cast<Sky::GalaModes>(*band.blendTowards), static_cast<float>(band.coefficient));
}

bool OffVisible(const Sky::GalaScript& gala) {
    // A visible band with a neighbour blended over it is not the plain band either.
    if (gala.GalaMode() != Sky::GalaModes::Visible) return true;
    const auto blended = gala.BlendedMode();
    // Visible blended over Visible still counts as the plain band.
    return blended && *blended != Sky::GalaModes::Visible;
}

// Meant to be called each frame, with dt in seconds, until it returns true. It keeps no progress
// of its own: the current mode and blend coefficient tell it which way to go on, so it can take
// over from whatever the drum left behind. A full fade takes half a second.
bool ReturnToVisible(Sky::GalaScript& gala, float dt) {
    if (!OffVisible(gala)) return true;
    const auto blended = gala.BlendedMode();
    if (gala.GalaMode() == Sky::GalaModes::Visible) {
        // On the visible band with a neighbour over it: the neighbour fades at the same rate.
        const float coefficient = gala.BlendCoef().value_or(0) - 2 * dt;
        // A neighbour at 0.5 goes to 0.3 after a frame of 0.1 s. Once nothing of it is left,
        // setting the plain mode below ends the blend.
        if (coefficient > 0 && blended) {
            gala.SetBlendedMode(*blended, coefficient);
            return false;
        }
        gala.SetMode(Sky::GalaModes::Visible);
        return true;
    }
    if (!blended || *blended != Sky::GalaModes::Visible) {
        // From the band shown now: a blend between two other bands starts over at the band.
        gala.SetMode(gala.GalaMode());
        // This frame only sets up the blend at 0; the next call finds Visible as its target and
        // starts to raise it.
        gala.SetBlendedMode(Sky::GalaModes::Visible, 0);
        return false;
    }
    const float coefficient = gala.BlendCoef().value_or(0) + 2 * dt;
    if (coefficient < 1) {
        gala.SetBlendedMode(Sky::GalaModes::Visible, coefficient);
        return false;
    }
    // At a coefficient of 1 the blend already shows just the visible band, so changing the mode
    // here causes no jump.
    gala.SetMode(Sky::GalaModes::Visible);
    return true;
}

// Paints two things side by side in one texture: on the left the ruled column that scrolls with
// the drum, on the right the shading that stays still. CreateSpectrumBar points the spinner's two
// uv windows at these halves, so the column widths and heights must agree in both.
std::shared_ptr<Engine::Texture2D> SpectrumStripTexture() {
    auto texture = std::make_shared<Engine::Texture2D>(kTexWidth, kTexHeight, Engine::TextureFormat::RGBA32, false);
    std::vector<Engine::Color32> pixels(static_cast<size_t>(kTexWidth * kTexHeight));
    for (int row = 0; row < kTexHeight; ++row) {
        // Rows from the top, as the drum's texture window counts them; a band's label
        // sits half a cell from the rules, so the rules part the bands.
        const int y = kTexHeight - 1 - row;
        for (int x = 0; x < kTexWidth; ++x) {
            Engine::Color32 c(14, 20, 34, 150);
            if (x < kColumn) {
                // Rules fall on rows 0, 44, 88 and so on up to 264. The pattern repeats after each
                // cell, so the window can jump back by 44 rows without a visible step.
                if (y % kCellRows == 0 && x >= 4 && x < kColumn - 4) c = {110, 126, 150, 200};
                if (x == kColumn - 1) c = {70, 84, 110, 200};
            } else if (y < kWindow) {
                // The drum's curve, with two short marks at the right edge either side of the chosen band.
                const double u = (y + 0.5) / kWindow * 2 - 1;
                const auto shade = static_cast<uint8_t>(std::clamp(std::pow(std::abs(u), 3) * 235, 0.0, 235.0));
                c = {6, 8, 14, shade};
                const int centre = kWindow / 2, half = kCellRows / 2;
                // The centre is row 110, so the marks lie on rows 88 and 132, exactly where two
                // rules stand when the drum rests on a band.
                if ((y == centre - half || y == centre + half) && x >= kTexWidth - 5) c = {255, 196, 90, 230};
            } else {
                // The shading does not scroll and its window ends at row 220, so the rows below
                // stay transparent.
                c = {0, 0, 0, 0};
            }
            pixels[static_cast<size_t>(row * kTexWidth + x)] = c;
        }
    }
    texture->SetPixels32(pixels);
    texture->Apply(false);
    return texture;
}

Interface::Spinner* CreateSpectrumBar(Interface::Control* parent) {
    if (!parent) return nullptr;
    auto* node = Engine::SceneObject::Create("SpectrumBar", parent->sceneObject());
    // Switched off before the spinner is added, so the bar cannot show while it is only partly set
    // up.
    node->SetActive(false);
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    node->SetLayerRecursively(parent->sceneObject()->layer());
    auto* bar = node->AddComponent<Interface::Spinner>();
    bar->Anchor = {Interface::Control::MIN_SIDE, Interface::Control::CENTER};
    bar->DesignSize = {kSpectrumWidth, kSpectrumHeight};
    // A full width beyond the left edge, the hidden end of the slide.
    bar->BorderMin = {-kSpectrumWidth, 0};
    bar->uv_size = {static_cast<float>(kTexWidth), static_cast<float>(kTexHeight)};
    // A strip unit a point, so the rules turn with the labels and the finger.
    bar->uv_left = 0, bar->uv_top = 0, bar->uv_width = kColumn, bar->uv_height = kWindow;
    // One cell, the period of the rules. The furthest window ends near row 264, still inside the
    // 268 rows of the strip.
    bar->repeat_pos = static_cast<float>(kCell);
    bar->back_uv_left = kColumn, bar->back_uv_top = 0, bar->back_uv_width = kColumn;
    bar->back_uv_height = kWindow;
    bar->discretization = kCell;
    bar->minimalPos = kMinPosition;
    bar->maximalPos = kMaxPosition;
    // Let go, it comes to rest on a band.
    bar->physicsType = Interface::Spinner::SLOWDOWN;
    bar->MouseControl(true);
    if (auto shared = Engine::Resources::Load<Engine::Material>("Materials/Interface/Spinner")) {
        // The loaded material may be shared, so the strip is set on a copy; otherwise its other
        // users would show the strip too.
        auto material = std::make_shared<Engine::Material>(*shared);
        material->SetMainTexture(SpectrumStripTexture());
        bar->SetMaterial(material, true);
    }
    return bar;
}

// Returns an empty list when there is no bar or no template, which PlaceLabels accepts as it is.
std::vector<Interface::SpriteText*> CreateSpectrumLabels(Interface::Spinner* bar) {
    std::vector<Interface::SpriteText*> labels;
    if (!bar) return labels;
    auto original = Engine::Template::Load(std::string(kFolder) + "BandLabel");
    if (!original) {
        Engine::Debug::LogError("MainScreenBars: no template BandLabel");
        return labels;
    }
    const auto& keys = BandNameKeys();
    for (int i = 0; i < kBands; ++i) {
        Engine::SceneObject* node = Engine::Instantiate(original, bar->sceneObject()->transform());
        node->SetName(std::string("BandLabel") + std::to_string(i));
        node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -0.5f));
        node->SetLayerRecursively(bar->sceneObject()->layer());
        auto* label = node->GetComponent<Interface::SpriteText>();
        if (!label) continue;
        label->Text(Localization::Localize(keys[static_cast<size_t>(i)]));
        // Starts transparent, so a label that is activated stays unseen until its alpha is raised,
        // for which LabelAlpha gives the value.
        label->alpha = 0;
        Colorize(node);
        node->SetActive(false);
        labels.push_back(label);
    }
    PlaceLabels(labels, *bar);
    return labels;
}

// Takes a label's index as its band number, so the list must stay in the order of BandNameKeys. It
// has to run again whenever the drum's position changes, since the labels do not follow by
// themselves.
void PlaceLabels(const std::vector<Interface::SpriteText*>& labels, const Interface::Spinner& bar) {
    for (size_t i = 0; i < labels.size(); ++i)
        labels[i]->BorderMin.y = LabelBottom(static_cast<int>(i), bar.DesignSize.y, labels[i]->DesignSize.y,
                                             bar.discretization, bar.sliderPos);
}

Interface::Control* CreateSliderBar(Interface::Control* parent, const char* name) {
    if (!parent) return nullptr;
    auto original = Engine::Template::Load(std::string(kFolder) + name);
    // The name serves as both template file and node name, so a misspelt one ends here with a
    // logged error and null.
    if (!original) {
        Engine::Debug::LogError(std::string("MainScreenBars: no template ") + name);
        return nullptr;
    }
    Engine::SceneObject* node = Engine::Instantiate(original, parent->sceneObject()->transform());
    node->SetName(name);
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    node->SetLayerRecursively(parent->sceneObject()->layer());
    Colorize(node);
    node->SetActive(false);
    return node->GetComponent<Interface::Control>();
}

Interface::Slider* FindSlider(Interface::Control* bar) {
    if (!bar) return nullptr;
    // Looks at direct children only and takes the first slider; one nested deeper is not found.
    for (int i = 0; i < bar->sceneObject()->childCount(); ++i)
        if (auto* slider = bar->sceneObject()->GetChild(i)->GetComponent<Interface::Slider>()) return slider;
    return nullptr;
}

} // namespace Morvane::Noctilo::MainScreenBars
