/*
 * Picks the sky objects that deserve a name at a slow pace and places their captions at frame
 * pace. Update rebuilds want about once a second; the frame's layout then gives wanted objects a
 * caption, sorts the captions along the text's up axis, scores overlaps and steps the alphas. want
 * is the shared state: 0 is clear, a positive count hides the caption, and -1 means recycle. The
 * layout steps depend on their order, since scoring needs the sort and placing needs the scores.
 */
#include "app/Objects/Other/CaptionsScript.h"

#include "app/Objects/Other/Caption.h"
#include "app/Objects/Other/ISelection.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/States.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/TextCase.h"
#include "math/MathEx.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"
#include "sky/Objects/Info/ISkyObjectsInfoProviderExtensions.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Stars/Star.h"
#include "sky/Objects/Stars/StarsScript.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Morvane::Noctilo {

namespace {

using Sky::SkyObjectType;
constexpr double kDeg = std::numbers::pi / 180.0;
// Animations of the sky view never jump by more than this, whatever the frame took.
constexpr float kMaxStep = 0.025f;

int KindOf(const Sky::SkyObject& object) {
    const int k = static_cast<int>(object.type());
    return k >= 0 && k < CaptionsScript::kKinds ? k : 0;
}

Engine::Vector3 ToFloat(const MathLib::Vector3D& v) {
    return Engine::Vector3(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

float Dot(Engine::Vector2 a, Engine::Vector2 b) { return a.x * b.x + a.y * b.y; }

bool HasDiscSize(const Sky::SkyObject& object) {
    const auto t = object.type();
    return dynamic_cast<const Sky::SolarObject*>(&object) || t == SkyObjectType::Satellite ||
           t == SkyObjectType::DeepSpace;
}

} // namespace

// Kinds without a row keep an empty tag, priority 0 and factor 0. A lower priority number wins in
// IsCloser, so constellations at 0 beat planets at 1.
CaptionsScript::CaptionsScript() {
    struct Row {
        SkyObjectType kind;
        const char* tag;
        int priority;
        float factor;
    };
    // clang-format off
    const Row rows[] = {
        {SkyObjectType::Star, "objectStarText", 3, 10},         {SkyObjectType::Planet, "objectPlanetText", 1, 25},
        {SkyObjectType::Constellation, "objectConstellationText", 0, 0},
        {SkyObjectType::DeepSpace, "objectDSOText", 4, 10},     {SkyObjectType::MeteorShower, "objectMeteorText", 5, 20},
        {SkyObjectType::Satellite, "objectSatelliteText", 2, 15}, {SkyObjectType::Asteroid, "objectPlanetText", 5, 20},
        {SkyObjectType::Dwarf, "objectPlanetText", 5, 20},      {SkyObjectType::Comet, "objectPlanetText", 5, 20},
        {SkyObjectType::UFO, "objectPlanetText", 5, 0},
    };
    // clang-format on
    for (const Row& row : rows) {
        const auto k = static_cast<std::size_t>(row.kind);
        ctag[k] = row.tag;
        priority[k] = row.priority;
        offsetFactor[k] = row.factor;
    }
}

CaptionsScript::~CaptionsScript() = default;

void CaptionsScript::RegisterComponentType() {
    Engine::ComponentRegistry::Register<CaptionsScript>("Morvane.Noctilo.CaptionsScript")
        .Inherit<Interface::Control>()
        .Field("intersectionLimit", &CaptionsScript::intersectionLimit)
        .Field("Border", &CaptionsScript::Border)
        .Field("captionSizeYForPositioning", &CaptionsScript::captionSizeYForPositioning)
        .Field("skyViewer", &CaptionsScript::skyViewer)
        .Field("hudCamera", &CaptionsScript::hudCamera);
}

std::string CaptionsScript::Title(const Sky::SkyObject& object) const {
    if (TitleSource) return TitleSource(object);
    auto* info = ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>();
    auto title = Sky::ISkyObjectsInfoProviderExtensions::GetTitle(info, &object);
    return title && !title->empty() ? *title : object.name;
}

float CaptionsScript::FadeValue() const {
    if (Fade) return Fade();
    auto* state = ServiceInitializer::Instance<InfoState>();
    return state ? state->Fade : 1.0f;
}

double CaptionsScript::Now() const { return skyViewer && skyViewer->NowJd ? skyViewer->NowJd() : 0.0; }

std::shared_ptr<Sky::SkyObject> CaptionsScript::Selected() const {
    return selection ? selection->SelectedObject() : Sky::DezOdirBase::SelectedObject();
}

void CaptionsScript::RestyleCaptions() {
    auto& styles = Interface::Styles::Instance();
    auto restyle = [&](Caption* caption) {
        if (!caption) return;
        Interface::UIUtils::ChangeStyleRecursively(
            caption->sceneObject(), [&](const std::string& key) { return styles.ColorByKey(key); },
            [&](const std::string& key) { return styles.FontSizeByKey(key); });
    };
    for (auto& entry : captions) restyle(entry.second.get());
    for (Caption* caption : captionsCache) restyle(caption);
}

void CaptionsScript::OnDestroy() {
    // The subscribed lambda captures this, so it must go with the component; id 0 means no
    // subscription.
    if (styleSubscription_) Interface::Styles::Instance().OnModeChanged.Unsubscribe(styleSubscription_);
    styleSubscription_ = 0;
}

void CaptionsScript::Start() {
    if (!styleSubscription_)
        styleSubscription_ = Interface::Styles::Instance().OnModeChanged.Subscribe([this] { RestyleCaptions(); });
    if (!objects) objects = ServiceInitializer::Instance<Sky::IObjects>();
    if (!selection) selection = ServiceInitializer::Instance<ISelection>();
    if (!objects) return;
    dsoObjects = objects->SkyObjects(SkyObjectType::DeepSpace);
    // RefreshInScreenList walks this list from the front and stops at its allowance, so the widest
    // objects must come first; an entry of another class counts as 0 and sinks to the end.
    auto diameter = [](const std::shared_ptr<Sky::SkyObject>& o) {
        auto* dso = dynamic_cast<const Sky::DeepSpaceObject*>(o.get());
        return dso ? dso->AngularDiameter() : 0.0f;
    };
    std::stable_sort(dsoObjects.begin(), dsoObjects.end(),
                     [&](const auto& a, const auto& b) { return diameter(a) > diameter(b); });
    starObjects = objects->SkyObjects(SkyObjectType::Star);
    // A smaller magnitude is a brighter star, hence the ascending order; 100 sends entries that
    // are not stars towards the end.
    auto magnitude = [](const std::shared_ptr<Sky::SkyObject>& o) {
        auto* star = dynamic_cast<const Sky::Star*>(o.get());
        return star ? star->magnitude() : 100.0f;
    };
    std::stable_sort(starObjects.begin(), starObjects.end(),
                     [&](const auto& a, const auto& b) { return magnitude(a) < magnitude(b); });
}

// unitOffset is the caption's up direction on screen and orthUnitOffset its left, matching the
// roll PutCaptions applies. At 0 degrees they are (0, 1) and (-1, 0); at 90 degrees (1, 0) and (0,
// 1), so the text's up points right.
void CaptionsScript::UpdateAxes() {
    zAngle = static_cast<float>(Sky::DezOdirBase::AngleForCaptions());
    const float z = static_cast<float>(zAngle * kDeg);
    unitOffset = Engine::Vector2(std::sin(z), std::cos(z));
    orthUnitOffset = Engine::Vector2(-std::cos(z), std::sin(z));
}

void CaptionsScript::Update() {
    if (hudCamera) hudCamera->SetOrthographicSize(static_cast<float>(Engine::Screen::height()) / 2.0f);
    if (!skyViewer) return;
    if (Engine::Time::time() - refreshTime > 1.0f) {
        refreshTime = Engine::Time::time();
        RefreshInScreenList();
    }
    if (objects) {
        std::vector<std::shared_ptr<Sky::SkyObject>> planets;
        for (const auto& body : objects->SolarObjects()) planets.push_back(body);
        RefreshDirections(planets, planetUpdateIndex_);
        RefreshDirections(objects->SkyObjects(SkyObjectType::MeteorShower), meteorUpdateIndex_);
    }
    LayoutCaptions();
    const float fade = FadeValue();
    const bool mirror = MirrorMode ? MirrorMode() : skyViewer && skyViewer->IsTelescopeMirrorModeActive();
    FlipLayer(Engine::Shader::IsKeywordEnabled("MIRROR_ON"));
    for (auto& [object, caption] : captions) {
        if (!caption) continue;
        // PutCaptions sets alpha and dstAlpha together, so the fade is multiplied in after it and
        // before Layout copies alpha into finalAlpha. Starting from dstAlpha keeps the fade from
        // compounding: 0.8 at a fade of 0.5 stays 0.4.
        if (caption->sceneObject()->activeSelf()) caption->alpha = caption->dstAlpha * fade;
        caption->transform()->SetLocalScale(Engine::Vector3(mirror ? -1.0f : 1.0f, 1.0f, 1.0f));
    }
    for (auto& [object, caption] : captions)
        if (caption) caption->Layout(this);
}

void CaptionsScript::FlipLayer(bool flipped) {
    if (!hudCamera) return;
    // Starts from the plain projection; flipping last frame's flipped matrix again would undo the
    // mirroring on alternate frames.
    hudCamera->ResetProjectionMatrix();
    if (flipped)
        hudCamera->SetProjectionMatrix(Engine::Matrix4x4::Scale(Engine::Vector3(-1, 1, 1)) *
                                       hudCamera->projectionMatrix());
}

// Renews a slice of the cached directions per call, round robin through index: 60 entries give 1 a
// call, 250 give 2, and 500 or more give 5. The wrap test comes first because the list may have
// shrunk since the last call.
void CaptionsScript::RefreshDirections(const std::vector<std::shared_ptr<Sky::SkyObject>>& list, std::size_t& index) {
    if (list.empty()) return;
    const std::size_t n = std::max<std::size_t>(1, std::min<std::size_t>(list.size() / 100, 5));
    for (std::size_t i = 0; i < n; ++i) {
        if (index >= list.size()) index = 0;
        if (list[index]) DirectionOf(*list[index]);
        ++index;
    }
}

Engine::Vector3 CaptionsScript::DirectionOf(const Sky::SkyObject& object) {
    auto navigator = Sky::DezOdirBase::Navigator();
    Engine::Vector3 d;
    if (navigator && skyViewer)
        d = ToFloat(const_cast<Sky::SkyObject&>(object).GetDirection(skyViewer->Position(), Now(), *navigator));
    cacheDirectionFloat[&object] = d;
    return d;
}

bool CaptionsScript::StarTooFaint(const Sky::SkyObject& object) const {
    auto* star = dynamic_cast<const Sky::Star*>(&object);
    return star && skyViewer &&
           0.5f * star->MagnitudeIndex() < Sky::StarsScript::Limit(0, States::magnitude, skyViewer->Scale());
}

void CaptionsScript::RefreshInScreenList() {
    if (FadeValue() != 1.0f || !skyViewer) return;
    // The area as the layout will have it, also before the first layout ran.
    leftTop = Border * PixelScale();
    rightBottom = Engine::Vector2(Engine::Screen::width() - leftTop.x, Engine::Screen::height() - leftTop.y);
    UpdateAxes();
    forward_ = ToFloat(skyViewer->Forward());
    universalCos_ = skyViewer->UniversalCos();
    tan_ = skyViewer->Tan();
    want.clear();
    // Existing captions start at -1 and stay if a test below sets them back to 0. Stars start at 0
    // while captions are on, so a star keeps its caption after dropping out of the first five,
    // until PutCaptions finds it faded out or outside the area.
    for (auto& [object, caption] : captions)
        want[object] = object->type() == SkyObjectType::Star && States::isCaptions ? 0 : -1;
    // With captions off the entries stay at -1, and the PutCaptions later in the same Update
    // recycles them.
    if (!States::isCaptions || !objects) return;
    const double jd = Now();
    const float ps = PixelScale();
    for (const auto& body : objects->SolarObjects()) {
        const float size = skyViewer->PixelSize(body, jd);
        // The offset runs from the body's middle to the caption's: half the disc plus half of 12
        // pixel scales. A 40 pixel disc at ps 2 gives (40 + 24) / 2 = 32 pixels.
        if (size > 1.0f && (body->IsSelectable || body->IsMoon) && skyViewer->SolarFastVisibility(body, jd))
            AreaTest(body, unitOffset * (size + 12.0f * ps) / 2.0f);
    }
    for (const auto& c : objects->SkyObjects(SkyObjectType::Constellation))
        if (skyViewer->IsVisible(c, jd)) AreaTest(c, offsetFloat[3]);
    const auto selected = Selected();
    for (const auto& m : objects->SkyObjects(SkyObjectType::MeteorShower))
        if (m != selected && skyViewer->IsVisible(m, jd)) AreaTest(m, offsetFloat[5]);
    const double budget = 5.0 * skyViewer->Scale();
    // The allowance grows with the scale: at 2.5 it is 12. A non-finite product becomes 0, as
    // converting it to an integer is undefined.
    const long dsoLimit = std::isfinite(budget) ? static_cast<long>(std::floor(budget)) : 0;
    long passed = 0;
    for (const auto& d : dsoObjects) {
        if (passed >= dsoLimit) break;
        if (skyViewer->IsVisible(d, jd) && AreaTest(d, offsetFloat[4])) ++passed;
    }
    passed = 0;
    for (const auto& s : starObjects) {
        if (passed >= 5) break;
        if (skyViewer->IsVisible(s, jd) && AreaTest(s, offsetFloat[1])) ++passed;
    }
    RemoveUnwantedCaptions();
}

// Marks the object wanted if its caption's centre would fall inside the bordered area; a failed
// test leaves want untouched. The cached direction may be old, but RecalculateCaptions computes a
// current one for wanted objects.
bool CaptionsScript::AreaTest(const std::shared_ptr<Sky::SkyObject>& object, Engine::Vector2 offset) {
    auto cached = cacheDirectionFloat.find(object.get());
    const Engine::Vector3 d = cached != cacheDirectionFloat.end() ? cached->second : DirectionOf(*object);
    if (universalCos_ != 1.0 && Engine::Vector3::Dot(d, forward_) < universalCos_) return false;
    // An object under the drawn ground is hidden, and so is its name.
    if (Sky::DezOdirBase::HiddenByGround(MathLib::Vector3D(d.x, d.y, d.z))) return false;
    const MathLib::Vector3D vd =
        MathLib::QuaternionD::Inverse(skyViewer->Rotation()) * MathLib::Vector3D(d.x, d.y, d.z);
    const Engine::Vector3 v = ToFloat(vd);
    const float t2 = static_cast<float>(2.0 * tan_) * v.z;
    if (v.z <= 0 || t2 <= 0) return false;
    const int W = Engine::Screen::width(), H = Engine::Screen::height();
    // Perspective projection with the height as scale on both axes, so v.y / v.z equal to tan_
    // lands on the top edge. On a 1920 by 1080 screen with tan_ 0.5 and v = (0.25, 0, 1), t2 is 1
    // and point is (1230, 540).
    const Engine::Vector2 point(W / 2 + v.x * H / t2, H / 2 + v.y * H / t2);
    // Subtracting the offset puts the caption below its object along the text's own up axis.
    const Engine::Vector2 p = point - offset;
    if (!(leftTop.x <= p.x && p.x < rightBottom.x && leftTop.y <= p.y && p.y < rightBottom.y)) return false;
    if (StarTooFaint(*object)) return false;
    want[object] = 0;
    return true;
}

void CaptionsScript::LayoutCaptions() {
    const float ps = PixelScale();
    leftTop = Border * ps;
    rightBottom = Engine::Vector2(Engine::Screen::width() - leftTop.x, Engine::Screen::height() - leftTop.y);
    UpdateAxes();
    const float scale = skyViewer ? skyViewer->Scale() : 0.0f;
    // The gap widens with the scale: a star's factor 10 at scale 1 and ps 2 gives (1 + 1) * 2 * 10
    // = 40 pixels. RecalculateCaptions reads these, so they are filled first.
    for (int k = 0; k < kKinds; ++k) offsetFloat[k] = unitOffset * (scale + 1.0f) * ps * offsetFactor[k];
    RecalculateCaptions();
    if (FadeValue() == 1.0f) {
        CalculateIntersections();
        HideCoveredObjects();
    }
    PutCaptions();
}

// Gives 1 within a fifth of the side from the middle and 0 from the border outwards; the slope
// between them crosses 0 early and goes negative. For s 1000, border 12 and ps 1, d 294 gives 0.5,
// 388 gives 0, 450 about -0.33 and 488 gives 0.
float CaptionsScript::ScreenFactor(float c, float s, float border, float ps) {
    const float d = std::fabs(c - s / 2.0f);
    if (d >= s / 2.0f - ps * border) return 0.0f;
    if (d <= 0.2f * s) return 1.0f;
    return 1.0f - (d - 0.2f * s) / (0.2f * s - ps * border);
}

// Reuses a cached caption before instantiating one, and returns it inactive at alpha 0 so that
// PutCaptions fades it in. The caller must store it in captions; null means the template gave no
// node or no Caption.
Caption* CaptionsScript::TakeCaption(const Sky::SkyObject& object) {
    Caption* caption = nullptr;
    if (!captionsCache.empty()) {
        caption = captionsCache.front();
        captionsCache.erase(captionsCache.begin());
    } else {
        Engine::SceneObject* node = Engine::Instantiate(Engine::Template::Load(TemplatePath), transform());
        if (!node) return nullptr;
        node->transform()->SetLocalPosition(Engine::Vector3(0, 0, 0));
        node->SetActive(false);
        caption = node->GetComponent<Caption>();
        if (!caption) return nullptr;
    }
    const std::string& tag = ctag[static_cast<std::size_t>(KindOf(object))];
    caption->colorTag = tag;
    caption->_characterSizeTag = tag + "Size";
    auto& styles = Interface::Styles::Instance();
    Interface::UIUtils::ChangeStyleRecursively(
        caption->sceneObject(), [&](const std::string& key) { return styles.ColorByKey(key); },
        [&](const std::string& key) { return styles.FontSizeByKey(key); });
    std::string title = Title(object);
    if (object.type() == SkyObjectType::Constellation) title = TextCase::Upper(title);
    caption->Text(title);
    caption->Alpha(0);
    return caption;
}

void CaptionsScript::RecalculateCaptions() {
    const float fade = FadeValue();
    // At a fade of 0 the previous sorted list and centres stay as they are. Its raw pointers do
    // not outlive their use, because RemoveUnwantedCaptions takes a recycled caption out of
    // sorted.
    if (fade != 0.0f && skyViewer) {
        sorted.clear();
        const double jd = Now();
        const float ps = PixelScale();
        const MathLib::QuaternionD inverse = MathLib::QuaternionD::Inverse(skyViewer->Rotation());
        const double t = skyViewer->Tan(), W = Engine::Screen::width(), H = Engine::Screen::height();
        auto navigator = Sky::DezOdirBase::Navigator();
        for (auto& [object, state] : want) {
            Engine::Vector2 offset = offsetFloat[static_cast<std::size_t>(KindOf(*object))];
            const float a = HasDiscSize(*object) ? skyViewer->PixelSize(object, jd) : -1.0f;
            if (HasDiscSize(*object) && a != -1.0f) {
                // Past the disc and p, the sum gains up to another p as the disc grows from p to
                // 2p. With p 24, a disc of 12 gives 36 / 2 = 18 pixels, 36 gives 72 / 2 = 36 and
                // 48 gives 96 / 2 = 48.
                const float p = captionSizeYForPositioning * ps;
                const float lifted = a + p + p * std::clamp((a - p) / p, 0.0f, 1.0f);
                offset = unitOffset * lifted / 2.0f;
            }
            MathLib::Vector3D d;
            if (navigator) d = object->GetDirection(skyViewer->Position(), jd, *navigator);
            cacheDirectionFloat[object.get()] = ToFloat(d);
            const MathLib::Vector3D c = inverse * d;
            // A z of -1 marks an object behind the view, for which PutCaptions drops the alpha to
            // 0 at full fade; dividing by a negative c.z would mirror it onto the screen.
            Engine::Vector3 point(0, 0, -1);
            if (c.z > 0)
                point = ToFloat(MathLib::Vector3D(W / 2 + c.x / c.z / t * H / 2, H / 2 + c.y / c.z / t * H / 2, 1.0));
            const Engine::Vector3 centre(point.x - offset.x, point.y - offset.y, point.z);
            float factor = std::min(ScreenFactor(centre.x, float(W), Border.x, ps),
                                    ScreenFactor(centre.y, float(H), Border.y, ps));
            if (StarTooFaint(*object)) factor = 0.0f;
            auto found = captions.find(object);
            // An object whose factor is 0 gets no caption yet, while one that has a caption keeps
            // it so that it can fade. A null reference is filled again.
            if ((found == captions.end() || !found->second) && factor != 0.0f) {
                if (Caption* made = TakeCaption(*object)) found = captions.insert_or_assign(object, made).first;
            }
            if (found == captions.end() || !found->second) continue;
            // A NaN centre would break the strict ordering std::sort requires, so such a caption
            // stays out of sorted this frame.
            if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z)) continue;
            Caption* caption = found->second.get();
            caption->captionedObject = object;
            caption->center = centre;
            caption->screenPosAlphaMultiplier = factor;
            sorted.push_back(caption);
        }
    }
    const Engine::Vector2 axis = unitOffset;
    std::sort(sorted.begin(), sorted.end(), [axis](const Caption* a, const Caption* b) {
        return Dot(Engine::Vector2(a->center.x, a->center.y), axis) <
               Dot(Engine::Vector2(b->center.x, b->center.y), axis);
    });
}

// Decides whether an overlap with the selected object is scored. PutCaptions hides the selected
// caption, so it pushes others aside just between planets, and while it is at most 20 pixels wide.
// A moon other than id 92 beside 91 counts when s is its parent. s must be the selected object,
// because the size test measures Selected().
bool CaptionsScript::PairCounts(const Sky::SkyObject& s, const Sky::SkyObject& other) {
    if (s.type() != SkyObjectType::Planet || other.type() != SkyObjectType::Planet) return false;
    auto shared = std::const_pointer_cast<Sky::SkyObject>(Selected());
    if (skyViewer && skyViewer->PixelSize(shared, Now()) > 20.0f) return false;
    if (s.id() == 91 && other.id() == 92) return true;
    auto* body = dynamic_cast<const Sky::SolarObject*>(&other);
    if (!body || !body->IsMoon) return true;
    return const_cast<Sky::SolarObject*>(body)->ParentName(Now()) == s.name;
}

// Kind priority decides first, then the rules within a kind, and last the squared distance. Ties
// go to i, so both argument orders can return true, which makes this unfit as a sort comparator.
bool CaptionsScript::IsCloser(const Caption& ci, const Caption& cj) {
    const Sky::SkyObject& i = *ci.captionedObject;
    const Sky::SkyObject& j = *cj.captionedObject;
    const int pi = priority[static_cast<std::size_t>(KindOf(i))], pj = priority[static_cast<std::size_t>(KindOf(j))];
    if (pi != pj) return pi < pj;
    auto* si = dynamic_cast<const Sky::Star*>(&i);
    auto* sj = dynamic_cast<const Sky::Star*>(&j);
    if (si && sj) return si->magnitude() < sj->magnitude();
    if (i.type() == SkyObjectType::Planet && j.type() == SkyObjectType::Planet) {
        const bool mi = i.id() < 10 || i.id() == 91, mj = j.id() < 10 || j.id() == 91;
        if (mi != mj) return mi;
    }
    if (auto* c = dynamic_cast<const Sky::Constellation*>(&i); c && c->brightness() > 0) return true;
    if (auto* c = dynamic_cast<const Sky::Constellation*>(&j); c && c->brightness() > 0) return false;
    auto navigator = Sky::DezOdirBase::Navigator();
    if (!navigator) return true;
    const double jd = Now();
    return const_cast<Sky::SkyObject&>(i).GetPosition(jd, *navigator).sqrMagnitude() <=
           const_cast<Sky::SkyObject&>(j).GetPosition(jd, *navigator).sqrMagnitude();
}

// The counts add up over frames until RefreshInScreenList resets them, so a loser stays hidden
// even if the captions drift apart meanwhile. Past intersectionLimit it also stops competing and
// no longer hides others.
void CaptionsScript::CalculateIntersections() {
    const auto s = Selected();
    const float ps = PixelScale();
    auto usable = [&](std::int32_t v) { return v != -1 && v <= intersectionLimit; };
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        Caption& a = *sorted[i];
        std::int32_t& b = want[a.captionedObject];
        if (!usable(b)) continue;
        for (std::size_t k = i + 1; k < sorted.size(); ++k) {
            Caption& c = *sorted[k];
            std::int32_t& e = want[c.captionedObject];
            if (!usable(e)) continue;
            if (s && (a.captionedObject == s || c.captionedObject == s)) {
                const auto& other = a.captionedObject == s ? *c.captionedObject : *a.captionedObject;
                if (!PairCounts(*s, other)) continue;
            }
            const Engine::Vector2 delta(Engine::Vector2(a.center.x - c.center.x, a.center.y - c.center.y) / ps);
            const float f = std::fabs(Dot(delta, unitOffset)), g = std::fabs(Dot(delta, orthUnitOffset));
            const Engine::Vector2 ha = a.HalfCaptionArea(), hc = c.HalfCaptionArea();
            // sorted ascends along unitOffset, so f cannot shrink for later k, and the scan for a
            // ends here.
            if (f > ha.y + hc.y) break;
            if (g > ha.x + hc.x) continue;
            const bool iWins = IsCloser(a, c);
            Caption& loser = iWins ? c : a;
            std::int32_t& lost = iWins ? e : b;
            const std::int32_t won = iWins ? b : e;
            const Engine::Vector2 half = loser.HalfCaptionArea();
            // The loser takes on the winner's count, at least 1, plus 5 when the centres lie
            // within its own half area. From 0 against 0 an edge overlap gives 1, while a central
            // one gives 6, past the default limit of 3.
            lost += std::max(won, 1) + (f < half.y && g < half.x ? 5 : 0);
            if (!iWins && b > intersectionLimit) break;
        }
    }
}

void CaptionsScript::HideCoveredObjects() {
    auto navigator = Sky::DezOdirBase::Navigator();
    if (!navigator || !skyViewer) return;
    const double jd = Now();
    for (Caption* disc : sorted) {
        if (!dynamic_cast<Sky::SolarObject*>(disc->captionedObject.get())) continue;
        const float a = skyViewer->PixelSize(disc->captionedObject, jd);
        if (a < 20.0f) continue;
        const double near = disc->captionedObject->GetPosition(jd, *navigator).sqrMagnitude();
        for (Caption* other : sorted) {
            std::int32_t& v = want[other->captionedObject];
            if (v > intersectionLimit) continue;
            if ((other->center - disc->center).magnitude() >= a / 2.0f) continue;
            // A disc does not hide its own caption, since near is not less than itself, and nearer
            // bodies keep theirs. One above the limit hides the caption and ends its part in the
            // scoring.
            if (near < other->captionedObject->GetPosition(jd, *navigator).sqrMagnitude()) v = intersectionLimit + 1;
        }
    }
}

void CaptionsScript::PutCaptions() {
    const auto s = Selected();
    const float ps = PixelScale();
    const float fade = FadeValue();
    // A rate of 2 per second makes a full fade last half a second; the cap holds a long frame to
    // 0.05 of alpha.
    const float step = 2.0f * std::min(Engine::Time::deltaTime(), kMaxStep);
    const Engine::Quaternion roll = Engine::Quaternion::Euler(0, 0, -zAngle);
    for (Caption* caption : sorted) {
        const Engine::Vector2 centre(caption->center.x, caption->center.y);
        // Inverts the formula in Caption::Layout so that the middle lands on centre. With centre
        // 400, ps 2 and a design width of 100, BorderMin is 150, and Layout gets 100 + 300 = 400
        // from the left edge.
        caption->BorderMin = centre / ps - caption->DesignSize / 2.0f;
        caption->sceneObject()->SetActive(caption->Alpha() > 0.0f);
        caption->transform()->SetLocalRotation(roll);
        std::int32_t& state = want[caption->captionedObject];
        if (fade == 1.0f) {
            if (caption->center.z < 0) {
                caption->Alpha(0);
            } else {
                const float hx = ps * std::fabs(Dot(orthUnitOffset, caption->DesignSize)) / 2.0f;
                const float hy = ps * std::fabs(Dot(unitOffset, caption->DesignSize)) / 2.0f;
                const bool outside = centre.x + hx < leftTop.x || centre.y + hy < leftTop.y ||
                                     centre.x - hx >= rightBottom.x || centre.y - hy >= rightBottom.y;
                // The box has left the area entirely, so it is recycled at the end of this call
                // without waiting for a fade-out.
                if (outside) state = -1;
            }
        }
        const bool hidden = caption->captionedObject == s || state > 0 || state == -1;
        float value = caption->Alpha();
        MathLib::MathEx::go_to(value, hidden ? 0.0f : caption->screenPosAlphaMultiplier, step);
        caption->Alpha(value);
        // A fully faded caption is handed back and its object leaves want, so the name can return
        // at the next RefreshInScreenList at the earliest.
        if (value == 0.0f) state = -1;
    }
    RemoveUnwantedCaptions();
}

// Moves the captions of entries at -1 to the cache; while the fade is not 1 those entries wait. An
// entry at -1 without a caption stays in want. PutCaptions calls this after its loop because
// sorted shrinks here.
void CaptionsScript::RemoveUnwantedCaptions() {
    if (FadeValue() != 1.0f) return;
    for (auto it = want.begin(); it != want.end();) {
        auto found = it->second == -1 ? captions.find(it->first) : captions.end();
        if (found == captions.end()) {
            ++it;
            continue;
        }
        if (Caption* caption = found->second.get()) {
            captionsCache.push_back(caption);
            caption->sceneObject()->SetActive(false);
            // sorted holds raw pointers and a cached caption may soon serve another object, so it
            // must leave the list; dropping captionedObject keeps the cache from holding the
            // object alive.
            std::erase(sorted, caption);
            caption->captionedObject.reset();
        }
        captions.erase(found);
        it = want.erase(it);
    }
}

} // namespace Morvane::Noctilo
