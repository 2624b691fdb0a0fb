/*
 * Runs the panel that shows the planets, Sun and Moon for one chosen day. Awake connects the bar
 * and finds the parts by name; WillOpen then lays them out, sets the picker's day and prepares the
 * still picture. A date change goes through SetPanelJd to the info blocks and on to the Moon roll.
 * A tap goes through OnPlanetClick and ShowPlanetInSky to services.showInSky, with a time worked
 * out from the tapped body's block. The sky, sound and navigation are reached through `services`,
 * and its callbacks are tested before use.
 */
#include "app/Interface/Vuvoved/VuvovedScript.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/TimeMachine/DatePicker.h"
#include "app/Interface/VuvOvedPanel/Graph/GraphContainer.h"
#include "app/Interface/VuvOvedPanel/VuvOvedPanel.h"
#include "app/Interface/Vuvoved/InfoPanel.h"
#include "app/Interface/Vuvoved/MoonRoll.h"
#include "app/Interface/Vuvoved/VuvovedLayout.h"
#include "astronomy/TimeUtils.h"
#include "common/AssetLocations.h"
#include "common/Device.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteBase.h"
#include "common/Interface/NavigationBar.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeProvider.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/SkyObject.h"

namespace Morvane::Noctilo::Vuvoved {

namespace {

// Yields null when the root, the named child or the component is missing, so callers can leave out
// optional parts of the scene.
template <class T>
T* Below(Engine::SceneObject* root, const std::string& name) {
    auto* t = root ? root->transform()->Find(name) : nullptr;
    return t ? t->sceneObject()->GetComponent<T>() : nullptr;
}

} // namespace

// The time provider and navigator are taken once, here, while findBody and showInSky ask the
// registry again at each call.
VuvovedScript::Services VuvovedScript::Services::FromRegistry() {
    Services s;
    s.timeProvider = ServiceInitializer::Instance<Sky::ITimeProvider>();
    s.navigator = Sky::DezOdirBase::Navigator();
    s.findBody = [](const std::string& tag) -> std::shared_ptr<Sky::SkyObject> {
        auto* objects = ServiceInitializer::Instance<Sky::IObjects>();
        if (!objects) return nullptr;
        for (auto& o : objects->SkyObjects(Sky::SkyObjectType::Planet))
            if (o && o->name == tag) return o;
        return nullptr;
    };
    auto sky = GraphContainer::Services::FromRegistry();
    s.playClick = sky.playClick;
    s.goBack = sky.goBack;
    s.showInSky = [sky](std::shared_ptr<Sky::SkyObject> body, double jdUtc) {
        auto* stack = ServiceInitializer::Instance<Navigation::NavigationManager>();
        // The old selection is cleared first, so a body that lookUp can't find leaves nothing
        // selected. The camera and the clock are still moved in that case. The captures are
        // copies, so the callback can outlive this call and keeps the body alive.
        auto show = [sky, body, jdUtc] {
            if (sky.select) {
                sky.select(nullptr);
                if (body && sky.lookUp)
                    if (auto found = sky.lookUp(*body)) sky.select(found);
            }
            if (sky.turnCamera) sky.turnCamera(body);
            if (sky.skyClock) sky.skyClock->Jd(jdUtc);
        };
        // With a navigation stack the sky changes are left to the minimize callback, whichever
        // result it reports; without one they happen at once.
        if (stack) stack->MinimizeTopPanel([show](bool) { show(); });
        else show();
    };
    return s;
}

VuvovedScript::VuvovedScript() {
    animationType = Navigation::AnimationType::Bottom;
    // showInSky asks the stack to minimize the top panel, which is this one when a planet is
    // tapped.
    canBeMinimized = true;
}

VuvovedScript::~VuvovedScript() = default;

void VuvovedScript::RegisterComponentType() {
    Engine::ComponentRegistry::Register<VuvovedScript>("Morvane.Noctilo.Vuvoved.VuvovedScript")
        .Inherit<Interface::Panel>()
        .Field("bar", &VuvovedScript::bar)
        .Field("safeZoneControl", &VuvovedScript::safeZoneControl)
        .Field("content", &VuvovedScript::content)
        .Field("contentOffsetInPortrait", &VuvovedScript::contentOffsetInPortrait)
        .Field("contentOffsetInLandscape", &VuvovedScript::contentOffsetInLandscape);
}

void VuvovedScript::Awake() {
    Navigation::NavigationPanel::Awake();
    // Services supplied beforehand, with servicesSet true, are kept and not replaced from the
    // registry.
    if (!servicesSet) services = Services::FromRegistry();
    SetUpBar();
    FindParts();
    // The bar and the backdrop by their keys; the blocks and the roll keep their own colours.
    const auto colors = [](const std::string& key) { return Interface::Styles::Instance().ColorByKey(key); };
    if (bar) Interface::UIUtils::ColorizeRecursively(bar->sceneObject(), colors);
    if (auto* background = sceneObject()->transform()->Find("Background"))
        Interface::UIUtils::ColorizeRecursively(background->sceneObject(), colors);
}

// Connects the back button and the date picker, then moves the bar under the safe zone control if
// there is one. Without a bar there is no picker, and dayPicker_ stays null.
void VuvovedScript::SetUpBar() {
    auto* b = bar.get();
    if (!b) return;
    b->ForceInit();
    if (auto* back = b->GetLeftControl<Interface::Button>("BackButton"))
        back->OnButtonClick.Subscribe([this](Interface::Button*) {
            if (services.playClick) services.playClick();
            if (services.goBack) services.goBack();
        });
    dayPicker_ = b->GetRightControl<DatePicker>("DatePicker");
    if (dayPicker_) {
        VuvOved::VuvOvedPanel::WireDatePicker(dayPicker_);
        // The id is kept so that OnDestroy can end the subscription; 0 means there is none.
        dateChangedId_ = dayPicker_->DateChanged.Subscribe([this](double jdUtc, bool) { OnDateChanged(jdUtc); });
    }
    if (safeZoneControl) b->sceneObject()->transform()->SetParent(safeZoneControl->sceneObject()->transform(), false);
}

// Relies on the names in the scene: a body's picture is its name plus "Sprite" and its block its
// name plus "Info". Parts that aren't found get no map entry, and Sprite and Info then return null
// for them.
void VuvovedScript::FindParts() {
    auto* root = content ? content->sceneObject() : nullptr;
    if (!root) {
        Engine::Debug::LogError("VuvovedScript.Awake: no content");
        return;
    }
    moonRoll_ = Below<MoonRoll>(root, "MoonRoll");
    if (moonRoll_) moonRoll_->OnCurrentMoonClicked = [this] { OnPlanetClick("Moon"); };
    arrow_ = {Below<Interface::Control>(root, "arrowPortrait"), Below<Interface::Control>(root, "arrowLandscape")};
    for (std::size_t i = 0; i < planetName.size(); ++i) {
        const std::string name = planetName[i];
        // Only the first five names have a picture here; the Moon's taps come from the roll
        // instead.
        if (i < 5) {
            if (auto* s = Below<Interface::Control>(root, name + "Sprite")) {
                sprite_[name] = s;
                for (auto* button : s->sceneObject()->GetComponentsInChildren<Interface::Button>(true)) {
                    // The button's own object name decides which body opens, not the picture it
                    // sits under, so buttons must carry the exact body name.
                    const std::string tapped = button->sceneObject()->name();
                    button->OnButtonClick.Subscribe([this, tapped](Interface::Button*) { OnPlanetClick(tapped); });
                }
            }
        }
        if (auto* block = Below<InfoPanel>(root, name + "Info")) info_[name] = block;
    }
    if (auto* saturn = Sprite("Saturn")) saturnRings_ = Below<Interface::Control>(saturn->sceneObject(), "rings");
    // Read here because OnLayout later overwrites Venus's DesignSize with the computed side.
    // Reading it there would feed each result into the next layout.
    if (auto* venus = Sprite("Venus")) venusInitialWidth_ = venus->DesignSize.x;
}

void VuvovedScript::OnDestroy() {
    if (dayPicker_ && dateChangedId_) dayPicker_->DateChanged.Unsubscribe(dateChangedId_);
    dateChangedId_ = 0;
    Navigation::NavigationPanel::OnDestroy();
}

InfoPanel* VuvovedScript::Info(const std::string& name) const {
    auto it = info_.find(name);
    return it == info_.end() ? nullptr : it->second;
}

Interface::Control* VuvovedScript::Sprite(const std::string& name) const {
    auto it = sprite_.find(name);
    return it == sprite_.end() ? nullptr : it->second;
}

// Only a found body is served from the cache. A null entry is looked up again at the next call, so
// a body that appears later is still picked up.
std::shared_ptr<Sky::SkyObject> VuvovedScript::Body(const std::string& name) {
    auto it = bodies_.find(name);
    if (it != bodies_.end() && it->second) return it->second;
    auto body = services.findBody ? services.findBody(name) : nullptr;
    bodies_[name] = body;
    return body;
}

void VuvovedScript::WillOpen() {
    Navigation::NavigationPanel::WillOpen();
    Layout(get_parent());
    // jd_ is set only by SetPanelJd, so reopening returns to the last chosen day. Before any day
    // is chosen the sky clock's time is used, or 0 without a clock.
    if (dayPicker_) dayPicker_->SetState(jd_ > 0 ? jd_ : (services.timeProvider ? services.timeProvider->Jd() : 0));
    if (moonRoll_) {
        moonRoll_->ResetContent();
        moonRoll_->ScrollToItem(0, false);
    }
    PrepareMovie();
}

void VuvovedScript::DidClose() {
    if (moonRoll_) moonRoll_->ResetContent();
    // The base's closing step as well, so the stack sees the panel closed and inactive.
    Navigation::NavigationPanel::DidClose();
}

// The same way out as the bar's button, but without the click sound.
void VuvovedScript::OnBackButtonPressed() {
    if (services.goBack) services.goBack();
}

// Does its work once: after a success movieMaterial_ is set and later openings return at once. If
// the material can't be loaded it stays null, and the next opening tries again.
void VuvovedScript::PrepareMovie() {
    if (movieMaterial_) return;
    auto original = Engine::Resources::Load<Engine::Material>(kMovieMaterial);
    if (!original) {
        Engine::Debug::LogError(std::string("VuvovedScript.PrepareMovie: no material ") + kMovieMaterial);
        return;
    }
    // A copy, so that setting the texture doesn't change the loaded material for its other users.
    // The pictures all share this one copy.
    movieMaterial_ = std::make_shared<Engine::Material>(*original);
    // No video on this platform: the still frame stands in for it.
    LoadFrame();
    for (auto& [name, s] : sprite_) {
        if (name == "Moon" || !s) continue;
        if (auto* picture = dynamic_cast<Interface::SpriteBase*>(s)) picture->SetMaterial(movieMaterial_);
    }
}

// Needs movieMaterial_ to be set already. On failure the material keeps the texture it was copied
// with, and the pictures still receive it.
void VuvovedScript::LoadFrame() {
    const std::string path = AssetLocations::GeneratedStreamingAssetsPath() + "/" + kStillFrame;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that can't be opened also ends up here, because reading from the failed stream gives
    // no bytes.
    if (bytes.empty()) {
        Engine::Debug::LogError("VuvovedScript.LoadFrame: no still frame " + path);
        return;
    }
    auto texture = std::make_shared<Engine::Texture2D>(2, 2);
    if (!texture->LoadImage(bytes)) {
        Engine::Debug::LogError("VuvovedScript.LoadFrame: unreadable still frame " + path);
        return;
    }
    texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    movieMaterial_->SetMainTexture(texture);
}

// Counts whole days from the clock's start of day, rounding to the nearest. A day start that is
// three days ahead less one hour, as at a clock change, is 2.958 and still gives 3. The argument
// should lie near a day's start: 0.6 of a day already gives 1.
int VuvovedScript::MoonRollIndex(double jdUtc) const {
    if (!services.timeProvider) return 0;
    return static_cast<int>(std::floor(jdUtc - services.timeProvider->StartOfDay() + 0.5));
}

// The roll is scrolled even when SetPanelJd finds the day unchanged and returns early.
void VuvovedScript::OnDateChanged(double jdUtc) {
    SetPanelJd(jdUtc);
    if (moonRoll_) moonRoll_->ScrollToItem(MoonRollIndex(jdUtc), true);
}

// Stores the start of the local day, not the time passed in. The early return therefore applies
// only to that exact start; another time on the same day gives the same jd_ and fills the blocks
// again.
void VuvovedScript::SetPanelJd(double jdUtc) {
    if (jdUtc == jd_ || !services.timeProvider) return;
    const auto& zone = services.timeProvider->TimeZone();
    jd_ = Astronomy::TimeUtils::StartOfDay(jdUtc, zone);
    if (!services.navigator) return;
    for (auto& [name, block] : info_) {
        auto body = Body(name);
        if (block && body) block->UpdateInfo(*body, jd_, *services.navigator, zone);
    }
}

// Gives the moment to show the body at. The block's rise and set times go to
// InfoPanel::SelectionTime with the panel's day, or today if none has been chosen, and the current
// time.
double VuvovedScript::GetSelectionTime(const InfoPanel& block, bool isSun) const {
    const double now = services.timeProvider ? services.timeProvider->NowJd() : 0;
    const auto& zone =
        services.timeProvider ? services.timeProvider->TimeZone() : Astronomy::AstronomyTimeZoneInfo::Utc();
    const double today = Astronomy::TimeUtils::StartOfDay(now, zone);
    const double day = jd_ > 0 ? jd_ : today;
    return InfoPanel::SelectionTime(block.RiseTime, block.SetTime, day, today, now, isSun);
}

// False means a bad index, or a block or body that wasn't found, and nothing is shown. True says
// only that both were there, even if showInSky is empty.
bool VuvovedScript::ShowPlanetInSky(int index, bool isSun) {
    if (index < 0 || index >= static_cast<int>(planetName.size())) return false;
    auto* block = Info(planetName[static_cast<std::size_t>(index)]);
    auto body = Body(planetName[static_cast<std::size_t>(index)]);
    if (!block || !body) return false;
    if (services.showInSky) services.showInSky(body, GetSelectionTime(*block, isSun));
    return true;
}

void VuvovedScript::OnPlanetClick(const std::string& name) {
    if (services.playClick) services.playClick();
    if (name == "Sun") {
        ShowPlanetInSky(4, true);
        return;
    }
    // Index 4 is left out because the Sun is handled above with isSun set. A name that matches
    // nothing has played the click but opens nothing.
    for (int i : {0, 1, 2, 3, 5})
        if (name == planetName[static_cast<std::size_t>(i)]) {
            ShowPlanetInSky(i, false);
            return;
        }
}

// Sizes the info blocks first, since their sizes feed VuvovedLayout::Compute, then applies the
// result to the controls. Screen and control sizes are in pixels and are divided by the pixel
// scale to get points. A square screen counts as landscape.
void VuvovedScript::OnLayout() {
    Navigation::NavigationPanel::OnLayout();
    auto* c = content.get();
    if (!c) return;
    const float p = PixelScale();
    const bool portrait = Engine::Screen::width() < Engine::Screen::height();
    if (bar && safeZoneControl) bar->DesignSize.y = safeZoneControl->size.y / p + safeZoneControl->BorderMax.y;
    c->BorderMin.y = portrait ? contentOffsetInPortrait : contentOffsetInLandscape;
    const float shortSide = std::min(Engine::Screen::width(), Engine::Screen::height()) / p;
    for (auto& [name, block] : info_)
        if (block) block->SetSize(shortSide);
    auto* venus = Info("Venus");
    auto* sun = Info("Sun");
    // Venus's block stands for all the planet blocks and the Moon's, so without it or the Sun's
    // nothing can be placed.
    if (!venus || !sun) return;
    VuvovedLayout::Input in;
    in.width = c->size.x / p - c->BorderMin.x;
    in.height = c->size.y / p - c->BorderMin.y;
    in.barHeight = bar ? bar->DesignSize.y : 0;
    in.portrait = portrait;
    in.venusInitialWidth = venusInitialWidth_ > 0 ? venusInitialWidth_ : 1;
    in.block = venus->Size();
    in.sunBlock = sun->Size();
    // Later passes read back the size that place() wrote. That does no harm, because Compute uses
    // only the ratio of the two sides, and the written size keeps it.
    if (arrow_[0]) in.portraitArrow = arrow_[0]->DesignSize;
    if (arrow_[1]) in.landscapeArrow = arrow_[1]->DesignSize;
    in.pixelScale = p;
    const auto L = VuvovedLayout::Compute(in);
    const auto place = [](Interface::Control* control, Engine::Vector2 at, Engine::Vector2 size) {
        if (!control) return;
        control->Anchor = {MIN_SIDE, MIN_SIDE};
        control->BorderMin = at;
        control->DesignSize = size;
    };
    // Must follow the order of VuvovedLayout::Planet, as L.sprite and L.info are indexed by the
    // same i.
    const std::array<const char*, 4> planets = {"Venus", "Mars", "Jupiter", "Saturn"};
    for (std::size_t i = 0; i < planets.size(); ++i) {
        place(Sprite(planets[i]), L.sprite[i], {L.planetSide, L.planetSide});
        place(Info(planets[i]), L.info[i], in.block);
    }
    if (saturnRings_) {
        auto* t = saturnRings_->sceneObject()->transform();
        t->SetLocalScale({L.ringsScale, L.ringsScale, 1});
    }
    place(sun, L.sunInfo, in.sunBlock);
    place(Info("Moon"), L.moonInfo, in.block);
    // The Sun stands large in the corner behind its block: top right in portrait, bottom left in landscape.
    if (auto* s = Sprite("Sun")) {
        s->DesignSize = {L.sunSide, L.sunSide};
        // A quarter of the side hangs outside the corner: for a side of 260, 65 points are cut off
        // on both edges. In portrait the top edge is measured from below the bar, so with a bar of
        // 60 the border is 60 - 65 = -5.
        const float out = WholePixel(0.25f * L.sunSide);
        if (portrait) {
            s->Anchor = {MAX_SIDE, MAX_SIDE};
            s->BorderMax = {-out, in.barHeight - out};
        } else {
            s->Anchor = {MIN_SIDE, MIN_SIDE};
            s->BorderMin = {-out, -out};
        }
    }
    // Index 0 is the portrait arrow and 1 the landscape one. Just the one for the current
    // orientation is active, and only that one is placed.
    for (int i = 0; i < 2; ++i)
        if (arrow_[static_cast<std::size_t>(i)])
            arrow_[static_cast<std::size_t>(i)]->sceneObject()->SetActive(portrait == (i == 0));
    if (auto* a = arrow_[portrait ? 0 : 1]) place(a, L.arrowPosition, L.arrowSize);
    if (moonRoll_) {
        moonRoll_->MoonOffset = L.moonOffset;
        moonRoll_->MoonCoef = L.moonCoef;
    }
}

} // namespace Morvane::Noctilo::Vuvoved
