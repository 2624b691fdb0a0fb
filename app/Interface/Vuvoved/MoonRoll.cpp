/*
 * Builds and lays out a scrolling strip of days, each with a lit Moon picture, a date and a phase
 * text. OnLayout first looks up the sky services and derives the picture and cell sizes from
 * MoonCoef; CreateItem and CurveSize read those sizes, while CurveOffset bends the strip by the
 * screen's orientation. Keys are shifted by one: key 1 is the sky date, and scrolling to key - 1
 * brings a key to the second visible place. A service that is absent is replaced by a plain
 * default, such as UTC, the present time, noon or 0 percent.
 */
#include "app/Interface/Vuvoved/MoonRoll.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/Interface/TimeMachine/DatePicker.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/Localization.h"
#include "common/LocationService/Location.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Material.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/DezOdirBase.h"
#include "sky/ILocationProvider.h"
#include "sky/ITimeProvider.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/MoonObjectCalculator.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "sky/Objects/Solar/SolarObject.h"

namespace Morvane::Noctilo::Vuvoved {

using Engine::Vector2;
using Interface::Control;
using Interface::SpriteText;

namespace {
constexpr const char* kMoonPhaseMaterial = "Materials/Interface/MoonPhase";
constexpr const char* kTextTemplate = "Templates/Text";
constexpr float kMainProgress = 0.3f;
} // namespace

// --- MoonScalingPanel ---

void MoonScalingPanel::RegisterComponentType() {
    Engine::ComponentRegistry::Register<MoonScalingPanel>("Morvane.Noctilo.Vuvoved.MoonScalingPanel");
}

// Falls off linearly with a different slope on each side of 0.3: progress 0.2 gives 1 - 0.1 * 5 =
// 0.5, progress 0.5 gives 1 - 0.2 * 1.5 = 0.7.
float MoonScalingPanel::TextAlpha(float progress) {
    // Gone 0.2 before the main place and about 0.67 after it.
    const float steep = progress <= kMainProgress ? 5.f : 1.5f;
    return std::clamp(1 - std::fabs(progress - kMainProgress) * steep, 0.f, 1.f);
}

void MoonScalingPanel::InitTextControls() {
    if (textsCollected_) return;
    // Set even when no text is found, so the first call has to come after the text children are
    // attached; children added later are not picked up.
    textsCollected_ = true;
    auto* tr = transform();
    for (int i = 0; i < tr->childCount(); ++i)
        if (auto* text = tr->GetChild(i)->sceneObject()->GetComponent<SpriteText>()) texts_.push_back(text);
}

void MoonScalingPanel::VisualProgressDidChanged(float progress) {
    InitTextControls();
    const float a = TextAlpha(progress);
    for (auto* text : texts_) text->alpha = a;
}

// --- MoonRoll ---

void MoonRoll::RegisterComponentType() {
    // VisibleCount comes from a base class, so its member pointer has the base's type; the cast
    // turns it into a MoonRoll member like the other fields.
    Engine::ComponentRegistry::Register<MoonRoll>("Morvane.Noctilo.Vuvoved.MoonRoll")
        .Inherit<Interface::CurveRoll>()
        .Field("alphaCoef1", &MoonRoll::alphaCoef1)
        .Field("alphaCoef2", &MoonRoll::alphaCoef2)
        .Field("textColorTag", &MoonRoll::textColorTag)
        .Field("VisibleCount", static_cast<int MoonRoll::*>(&MoonRoll::VisibleCount))
        .Field("CurveCoefV1", &MoonRoll::CurveCoefV1)
        .Field("CurveCoefV2", &MoonRoll::CurveCoefV2)
        .Field("CurveCoefV3", &MoonRoll::CurveCoefV3)
        .Field("CurveCoefV4", &MoonRoll::CurveCoefV4)
        .Field("CurveCoefH1", &MoonRoll::CurveCoefH1)
        .Field("CurveCoefH2", &MoonRoll::CurveCoefH2)
        .Field("CurveCoefH3", &MoonRoll::CurveCoefH3)
        .Field("CurveCoefH4", &MoonRoll::CurveCoefH4);
    MoonScalingPanel::RegisterComponentType();
}

// Each lookup stands alone: without the object catalogue sun and moon stay empty, while the clock
// and the place can still be found.
MoonRoll::Services MoonRoll::Services::FromRegistry() {
    Services s;
    if (auto* objects = ServiceInitializer::Instance<Sky::IObjects>()) {
        s.sun = objects->Sun();
        s.moon = objects->Moon();
    }
    s.navigator = Sky::DezOdirBase::Navigator();
    s.timeProvider = ServiceInitializer::Instance<Sky::ITimeProvider>();
    s.locationProvider = ServiceInitializer::Instance<Sky::ILocationProvider>();
    return s;
}

void MoonRoll::RefreshServices() {
    // The sky core may come up after the roll.
    if (!ownServices_) services_ = Services::FromRegistry();
}

const Astronomy::AstronomyTimeZoneInfo& MoonRoll::Zone() const {
    return services_.timeProvider ? services_.timeProvider->TimeZone() : Astronomy::AstronomyTimeZoneInfo::Utc();
}

// A square screen counts as landscape, since the comparison is strict.
bool MoonRoll::Portrait() const { return Engine::Screen::width() < Engine::Screen::height(); }

// Rounds a sixth of the curve scale to the nearest step: 300 gives 50 / 22.5 = 2.22, so 2 steps
// and a side of 45. A scale of 0 still gives 22.5.
float MoonRoll::SpriteSizeFor(float moonCoef) {
    const float steps = std::floor(moonCoef / 6 / kSpriteStep + 0.5f);
    return kSpriteStep * std::max(1.f, steps);
}

float MoonRoll::SizeFactor(int visibleCount, float progress) {
    return std::pow(0.72f, static_cast<float>(visibleCount) * progress - 1.5f);
}

std::string MoonRoll::FormatDate(double jdUtc, const Astronomy::AstronomyTimeZoneInfo& zone) {
    return DatePicker::FormatDate(jdUtc, zone);
}

std::string MoonRoll::DayLabel(double day, double today, const Astronomy::AstronomyTimeZoneInfo& zone) {
    if (today <= day && day < today + 1) return Localization::Localize("Today");
    return FormatDate(day, zone);
}

// The number becomes the suffix of the localization key, so the order here has to match the
// MOON_PHASE_ texts. A value outside the enum throws instead of yielding a wrong name.
int MoonRoll::MoonPhaseIndex(Sky::MoonPhase phase) {
    switch (phase) {
    case Sky::MoonPhase::Full: return 4;
    case Sky::MoonPhase::WaningGibbous: return 5;
    case Sky::MoonPhase::LastQuarter: return 6;
    case Sky::MoonPhase::WaningCrescent: return 7;
    case Sky::MoonPhase::New: return 0;
    case Sky::MoonPhase::WaxingCrescent: return 1;
    case Sky::MoonPhase::FirstQuarter: return 2;
    case Sky::MoonPhase::WaxingGibbous: return 3;
    case Sky::MoonPhase::None: return -1;
    }
    throw std::out_of_range("MoonRoll::MoonPhaseIndex: phase " + std::to_string(static_cast<int>(phase)));
}

std::string MoonRoll::MoonPhaseTag(int index) { return Localization::Localize(MoonPhaseTagKey(index)); }

// The light stays in the x-z plane: angle 0 gives (0, 0, 1, 0) and pi / 2 gives (1, 0, 0, 0).
Engine::Vector4 MoonRoll::LightVector(double phaseAngle) {
    return {static_cast<float>(std::sin(phaseAngle)), 0, static_cast<float>(std::cos(phaseAngle)), 0};
}

// Counts from the sky's date, not from the present day: key 1 is that date, key 0 the day before.
// Whole days are added first and the result is then cut to the local day start.
double MoonRoll::ItemDay(int key) const {
    const double sky = services_.timeProvider ? services_.timeProvider->Jd() : Astronomy::TimeUtils::GetNowJD();
    return Astronomy::TimeUtils::StartOfDay(sky + key - 1, Zone());
}

double MoonRoll::PhaseTime(Sky::SolarObject& moon, double jdUtc) const {
    const double start = Astronomy::TimeUtils::StartOfDay(jdUtc, Zone());
    if (!services_.navigator) return start + 0.5;
    const double transit = Sky::SkyObjectCalculator::MeridianTime(moon, start, *services_.navigator);
    // A transit of 0 stands for none, and the tolerance avoids an exact comparison of doubles.
    // Noon is then taken as half a day after the local day start.
    return std::fabs(transit) < 1e-7 ? start + 0.5 : transit;
}

// The percent is measured at the transit and cut, not rounded, so 0.239 shows as 23%, while the
// name comes from the phase at the given day value. Without Moon, Sun or navigator the percent is
// 0 but the name is still worked out.
std::string MoonRoll::MoonName(Sky::SolarObject* moon, double day) const {
    int percent = 0;
    if (moon && services_.sun && services_.navigator)
        percent =
            static_cast<int>(moon->Illumination(*services_.sun, PhaseTime(*moon, day), *services_.navigator) * 100);
    const std::string name = MoonPhaseTag(MoonPhaseIndex(Sky::MoonObjectCalculator::Phase(day)));
    return name + " (" + std::to_string(percent) + "%)";
}

// Grows with the shorter side of the parent, or of the roll itself without one, and stops at 15: a
// side of 480 gives 0.75 * 15 = 11.25, so 11.
int MoonRoll::CalcBaseCharacterSize() {
    Control* parent = get_parent();
    const Vector2 s = parent ? parent->get_size(true) : get_size(true);
    const float k = std::min(std::min(s.x, s.y) / 640.f, 1.f);
    return static_cast<int>(std::floor(k * 15 + 0.5f));
}

void MoonRoll::SetItemAlpha(int index, Control* item) {
    if (!item) return;
    // With the default coefficients this is index - scrollPosition + 0.1: at scroll 3.5 item 3
    // gets 0, item 4 gets 0.6 and item 5 gets 1, so items fade out as they pass the start of the
    // roll.
    const float a = std::clamp(alphaCoef1 * (static_cast<float>(index) - scrollPosition + 1) - alphaCoef2, 0.f, 1.f);
    if (item->alpha != a) item->alpha = a;
}

Vector2 MoonRoll::CurveOffset(float progress) {
    const float t = 1 - progress - 0.1f;
    // The power is taken of the absolute value and the sign put back, because pow with a negative
    // base and a fractional exponent gives NaN.
    const float q = (t < 0 ? -1.f : (t > 0 ? 1.f : 0.f)) * std::pow(std::fabs(t), 1.2666667f) + 0.1f;
    if (Portrait())
        return {q * CurveCoefV1 * MoonCoef + CurveCoefV4,
                MoonOffset + 2 * MoonCoef * std::pow(std::fabs(q - CurveCoefV2), CurveCoefV3)};
    // In landscape the axes swap roles: q runs along y and the bend goes into x. The height is
    // divided by the pixel scale to match the other terms.
    const float height = size.y / PixelScale();
    return {MoonOffset - MoonCoef * CurveCoefH1 * std::pow(std::fabs(q - CurveCoefH2), CurveCoefH3),
            CurveCoefH4 + height - q * MoonCoef};
}

Vector2 MoonRoll::CurveSize(float progress) { return moonSize * SizeFactor(VisibleCount, progress); }

void MoonRoll::OnLayout() {
    RefreshServices();
    // The sizes are set before the base layout because CreateItem and CurveSize read them. The
    // cell is the picture plus two character heights, for example 45 + 2 * 15 = 75.
    spriteSize = SpriteSizeFor(MoonCoef);
    const float side = spriteSize + 2.f * static_cast<float>(CalcBaseCharacterSize());
    moonSize = {side, side};
    CurveRoll::OnLayout();
    for (int i = 0; i < VisibleCount; ++i) {
        // scrollPosition can be fractional, so the first visible key is its floor. SetItemAlpha
        // ignores a key that has no item.
        const int key = static_cast<int>(std::floor(scrollPosition + static_cast<float>(i)));
        SetItemAlpha(key, GetItem(key));
    }
}

Control* MoonRoll::CreateItem(int key) {
    RefreshServices();
    const auto& zone = Zone();
    const double day = ItemDay(key);
    // The present moment, not the sky's date, decides which item is called Today.
    const double now = services_.timeProvider ? services_.timeProvider->NowJd() : Astronomy::TimeUtils::GetNowJD();
    const double today = Astronomy::TimeUtils::StartOfDay(now, zone);
    const std::string label = DayLabel(day, today, zone);
    double phaseAngle = 0;
    if (services_.moon && services_.sun && services_.navigator)
        phaseAngle = services_.moon->PhaseAngleAtTransitTime(*services_.sun, day, zone, *services_.navigator);

    auto* node = Engine::SceneObject::Create(std::to_string(key - 1), sceneObject());
    node->SetLayer(sceneObject()->layer());
    auto* item = node->AddComponent<MoonScalingPanel>();
    item->InitialSize = moonSize;
    item->DesignSize = moonSize;

    auto* sprite = Engine::SceneObject::Create("sprite", node)->AddComponent<Interface::Sprite>();
    sprite->sceneObject()->SetLayer(node->layer());
    sprite->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    sprite->DesignSize = {spriteSize, spriteSize};
    // Equal insets keep the picture spriteSize wide inside the larger cell: (75 - 45) / 2 = 15 on
    // each side.
    sprite->BorderMin.x = sprite->BorderMax.x = (moonSize.x - spriteSize) / 2;
    sprite->colorTag = "cellImageColor";
    if (auto shared = Engine::Resources::Load<Engine::Material>(kMoonPhaseMaterial)) {
        // Each item gets its own copy of the loaded material; setting _Light on a shared one would
        // give all its users the same phase.
        auto material = std::make_shared<Engine::Material>(*shared);
        material->SetVector("_Light", LightVector(phaseAngle));
        sprite->SetMaterial(material, true);
    }
    // The whole texture, in its own unit square: the shader draws the disc in it.
    sprite->uv_size = {1, 1};
    sprite->uv_left = sprite->uv_top = 0;
    sprite->uv_width = sprite->uv_height = 1;
    // Without a place the picture stays upright.
    float turn = 0;
    if (services_.locationProvider)
        if (auto place = services_.locationProvider->CurrentLocation()) turn = SpriteRotation(place->Latitude);
    sprite->transform()->SetLocalRotation(Engine::Quaternion::Euler(0, 0, turn));

    const int characterSize = CalcBaseCharacterSize();
    const float textHeight = (moonSize.y - spriteSize) / 2;
    // Takes the text template when it loads and otherwise a bare node with a SpriteText added, so
    // the callers get a text either way.
    auto makeText = [&](const char* name, const std::string& value) -> SpriteText* {
        Engine::SceneObject* textNode = nullptr;
        if (auto original = Engine::Template::Load(kTextTemplate))
            textNode = Engine::Instantiate(original, node->transform());
        if (!textNode) textNode = Engine::SceneObject::Create(name, node);
        textNode->SetName(name);
        textNode->SetLayerRecursively(node->layer());
        auto* text = textNode->GetComponent<SpriteText>();
        if (!text) text = textNode->AddComponent<SpriteText>();
        textNode->transform()->SetLocalPosition({0, 0, -0.5f});
        text->Anchor = {Control::CENTER, Control::MIN_SIDE};
        text->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
        text->BaseCharacterSize(characterSize);
        text->colorTag = textColorTag;
        text->Text(value);
        // Measured last, since the width depends on the character size and the string set above.
        // The lower bound on the scale prevents a division by zero.
        text->DesignSize = {text->RealTextWidth() / std::max(text->PixelScale(), 1e-3f), textHeight};
        return text;
    };
    auto* labelText = makeText("label", label);
    auto* phaseText = makeText("phase", MoonName(services_.moon.get(), day));
    // The label sits one phase line above the phase text.
    labelText->BorderMin.y = phaseText->BaseCharacterSize();

    SetItemAlpha(key, item);
    auto& styles = Interface::Styles::Instance();
    // Runs once the picture and both texts are attached, so that their colour tags are resolved
    // too.
    Interface::UIUtils::ChangeStyleRecursively(
        node, [&styles](const std::string& k) { return styles.ColorByKey(k); },
        [&styles](const std::string& k) { return styles.FontSizeByKey(k); });
    return item;
}

// An item at unit scale counts as the current one and raises the callback. The scroll follows in
// either case, with key - 1 as its target because the main place is the second visible one.
void MoonRoll::OnItemClick(int key) {
    if (auto* item = GetItem(key)) {
        const Engine::Vector3 s = item->transform()->localScale();
        if ((s - Engine::Vector3(1, 1, 1)).sqrMagnitude() < 1e-10f && OnCurrentMoonClicked) OnCurrentMoonClicked();
    }
    ScrollToItem(key - 1, true);
}

} // namespace Morvane::Noctilo::Vuvoved
