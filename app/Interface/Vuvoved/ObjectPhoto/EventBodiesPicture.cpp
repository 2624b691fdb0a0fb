#include "app/Interface/Vuvoved/ObjectPhoto/EventBodiesPicture.h"

#include "astronomy/TimeUtils.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Styles.h"
#include "common/Interface/TemplateParts.h"
#include "common/Interface/UIUtils.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Icons/ISkyObjectIconLoader.h"
#include "sky/Objects/SkyObject.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Noctilo::VuvOved {

namespace {

using Interface::Control;

// The bodies the Vuv Oved list draws: Sun, Mercury, Venus, Mars to Neptune, the Moon, the
// Milky Way's centre. Moons of other planets have no surface of their own.
bool Drawable(Sky::SkyObjectType type, std::int32_t id) {
    // Bodies filters with this first, so a refused object takes none of the kMaxBodies places.
    if (type == Sky::SkyObjectType::DeepSpace) return id == 0;
    if (type != Sky::SkyObjectType::Planet) return false;
    return id == 0 || id == 1 || id == 2 || (id >= 4 && id <= 8) || id == 31;
}

// Use counts across pictures: a surface two cells draw is let go with the last of them.
std::map<PhotoBody, int>& Users() {
    // Made at first use and common to all pictures. No lock guards it, so Load and Unload belong
    // on one thread.
    static std::map<PhotoBody, int> users;
    return users;
}

Interface::Sprite* PictureSprite(Engine::SceneObject* parent, const char* name, float z) {
    auto* node = Engine::SceneObject::Create(name, parent);
    node->SetLayer(parent->layer());
    node->transform()->SetLocalPosition({0, 0, z});
    auto* sprite = node->AddComponent<Interface::Sprite>();
    sprite->Anchor = {Control::CENTER, Control::CENTER};
    sprite->material = Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1");
    if (sprite->material) sprite->SetMaterial(sprite->material);
    sprite->uv_left = sprite->uv_top = 0;
    sprite->uv_width = sprite->uv_height = 1;
    sprite->uv_size = {1, 1};
    // Hidden until it has a texture: Show reveals the icon, Capture the bodies.
    node->SetActive(false);
    return sprite;
}

// The rectangle is given in texels: a 128 x 128 figure gets a uv_size of 128 x 128 and a width and
// height of 128, which covers it exactly once. It replaces the unit square set by PictureSprite
// and has to follow each change of texture size.
void WholeTexture(Interface::Sprite& sprite, const Engine::Texture2D& texture) {
    const float w = float(texture.width()), h = float(texture.height());
    sprite.uv_size = {w, h};
    sprite.uv_left = sprite.uv_top = 0;
    sprite.uv_width = w;
    sprite.uv_height = h;
}

// A constellation's stick figure, drawn from its stars' directions projected on the plane
// that touches the sky at the figure's middle: the catalogue ships no constellation icons.
std::shared_ptr<Engine::Texture2D> FigureTexture(const Sky::Constellation& c, Sky::IObjects& objects) {
    if (!c.StarPairs || c.StarPairs->empty()) return nullptr;
    struct P {
        double x, y, z;
    };
    // Keyed by id, so a star that several pairs share is looked up until found and weighs only
    // once in the middle. Stars that are not found are left out.
    std::map<std::int32_t, P> stars;
    for (const auto& [a, b] : *c.StarPairs)
        for (std::int32_t id : {a, b})
            if (!stars.count(id))
                if (auto star = objects.SkyObject(Sky::SkyObjectType::Star, id))
                    stars[id] = {star->Direction.x, star->Direction.y, star->Direction.z};
    if (stars.size() < 2) return nullptr;
    P m{0, 0, 0};
    for (const auto& [id, p] : stars) m = {m.x + p.x, m.y + p.y, m.z + p.z};
    const double ml = std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z);
    // Directions that cancel each other leave no middle to project from; the negated test also
    // catches NaN.
    if (!(ml > 0)) return nullptr;
    m = {m.x / ml, m.y / ml, m.z / ml};
    // Two axes across the middle: east-west from the pole's axis, then north.
    P e{m.z, 0, -m.x};
    double el = std::sqrt(e.x * e.x + e.z * e.z);
    // With the middle on the y axis this axis vanishes, so x is taken in its place.
    if (el < 1e-9) e = {1, 0, 0}, el = 1;
    e = {e.x / el, 0, e.z / el};
    // The cross product of the middle and e, hence of unit length and square to both: a middle of
    // (0, 0, 1) gives e = (1, 0, 0) and n = (0, 1, 0).
    const P n{m.y * e.z - m.z * e.y, m.z * e.x - m.x * e.z, m.x * e.y - m.y * e.x};
    std::map<std::int32_t, std::pair<double, double>> plane;
    double lo = 1e9, hi = -1e9;
    for (const auto& [id, p] : stars) {
        const double d = p.x * m.x + p.y * m.y + p.z * m.z;
        // For unit directions d is the cosine of the angle from the middle, and 0.1 is about 84
        // degrees. Further out the division by d would stretch the figure without bound, and
        // behind the plane it would mirror the star.
        if (d <= 0.1) continue;
        const double u = (p.x * e.x + p.y * e.y + p.z * e.z) / d, v = (p.x * n.x + p.y * n.y + p.z * n.z) / d;
        plane[id] = {u, v};
        lo = std::min({lo, u, v}), hi = std::max({hi, u, v});
    }
    // lo and hi mix both axes, so passing here does not prove a spread: stars that all lie at
    // (0.1, 0.2) get through with a span of 0, which the scale below allows for.
    if (plane.size() < 2 || !(hi > lo)) return nullptr;
    constexpr int size = 128;
    constexpr double margin = 10;
    double minU = 1e9, maxU = -1e9, minV = 1e9, maxV = -1e9;
    for (const auto& [id, uv] : plane) {
        minU = std::min(minU, uv.first), maxU = std::max(maxU, uv.first);
        minV = std::min(minV, uv.second), maxV = std::max(maxV, uv.second);
    }
    const double span = std::max(maxU - minU, maxV - minV);
    // The longer extent fills 128 - 2 * 10 = 108 pixels, so a span of 0.4 gives k = 270. One
    // factor serves both axes, which keeps the figure's proportions.
    const double k = (size - 2 * margin) / (span > 0 ? span : 1);
    auto toPixel = [&](std::pair<double, double> uv) {
        return std::pair<double, double>{size / 2.0 + (uv.first - (minU + maxU) / 2) * k,
                                         size / 2.0 + (uv.second - (minV + maxV) / 2) * k};
    };
    std::vector<float> ink(size * size, 0.0f);
    // Draws a soft disc, full up to r - 0.5 and gone at r + 0.5: a radius of 2.6 fades between 2.1
    // and 3.1 pixels. The stronger value wins instead of adding up, so overlapping stamps keep a
    // line at an even strength.
    auto stamp = [&](double x, double y, double r, float level) {
        for (int py = std::max(0, int(y - r - 1)); py < std::min(size, int(y + r + 2)); ++py)
            for (int px = std::max(0, int(x - r - 1)); px < std::min(size, int(x + r + 2)); ++px) {
                const double d = std::hypot(px + 0.5 - x, py + 0.5 - y);
                const float a = float(std::clamp(r + 0.5 - d, 0.0, 1.0)) * level;
                ink[std::size_t(py * size + px)] = std::max(ink[std::size_t(py * size + px)], a);
            }
    };
    for (const auto& [a, b] : *c.StarPairs) {
        // Drops a pair when either end was not found or not projected; the check also keeps
        // plane[] from inserting an empty point.
        if (!plane.count(a) || !plane.count(b)) continue;
        const auto p = toPixel(plane[a]), q = toPixel(plane[b]);
        const double len = std::hypot(q.first - p.first, q.second - p.second);
        // About two stamps per pixel leave no gaps in the line. At least one step keeps i / steps
        // defined when both ends fall together.
        for (int i = 0, steps = std::max(1, int(len * 2)); i <= steps; ++i) {
            const double t = double(i) / steps;
            stamp(p.first + (q.first - p.first) * t, p.second + (q.second - p.second) * t, 0.9, 0.75f);
        }
    }
    for (const auto& [id, uv] : plane) {
        const auto p = toPixel(uv);
        stamp(p.first, p.second, 2.6, 1.0f);
    }
    auto texture = std::make_shared<Engine::Texture2D>(size, size, Engine::TextureFormat::RGBA32, false);
    // The colour is the same everywhere and only alpha carries the drawing, so what lies behind
    // shows between the lines.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texture->SetPixel(x, y, Engine::Color(0.85f, 0.9f, 1.0f, ink[std::size_t(y * size + x)]));
    texture->Apply(false);
    return texture;
}

} // namespace

void EventBodiesPicture::RegisterComponentType() {
    Engine::ComponentRegistry::Register<EventBodiesPicture>("Morvane.Noctilo.VuvOved.EventBodiesPicture")
        .Inherit<Interface::Control>();
}

EventBodiesPicture* EventBodiesPicture::Create(Engine::SceneObject* parent, float z) {
    auto* node = Engine::SceneObject::Create("BodiesPicture", parent);
    node->SetLayer(parent->layer());
    node->transform()->SetLocalPosition({0, 0, z});
    auto* picture = node->AddComponent<EventBodiesPicture>();
    picture->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto* backdrop = Engine::SceneObject::Create("Backdrop", node);
    backdrop->SetLayer(node->layer());
    auto* fill = backdrop->AddComponent<Interface::Sprite>();
    fill->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    Interface::TemplateParts::Flatten(fill, kBackdropColor);
    picture->backdrop_ = fill;
    // The icon and the bodies step away from the backdrop along negative z, so the three layers do
    // not share a depth.
    picture->icon_ = PictureSprite(node, "Icon", -0.01f);
    for (int i = 0; i < kMaxBodies; ++i)
        picture->photos_.emplace_back(PictureSprite(node, ("Body" + std::to_string(i)).c_str(), -0.02f));
    auto& styles = Interface::Styles::Instance();
    Interface::UIUtils::ColorizeRecursively(node, [&styles](const std::string& k) { return styles.ColorByKey(k); });
    node->SetActive(false);
    return picture;
}

std::vector<PhotoBody> EventBodiesPicture::Bodies(const CalendarEvent& e) {
    std::vector<PhotoBody> bodies;
    if (!e.Objects) return bodies;
    for (const auto& o : *e.Objects) {
        const PhotoBody body{o.Type(), o.Number()};
        // Keeps the event's order. A repeated body would otherwise take a second place in the row
        // and be counted twice in Users.
        if (!Drawable(body.first, body.second) || std::count(bodies.begin(), bodies.end(), body)) continue;
        bodies.push_back(body);
        if (static_cast<int>(bodies.size()) == kMaxBodies) break;
    }
    return bodies;
}

VuvOvedObjectPhoto* EventBodiesPicture::Photo() {
    // Looked up again at each call until it is found, then kept.
    if (!photo_) photo_ = ServiceInitializer::Instance<VuvOvedObjectPhoto>();
    return photo_.get();
}

void EventBodiesPicture::OnDestroy() { Unload(); }

void EventBodiesPicture::OnEnableImplMorvane() {
    // Clear resets shown_, so a cleared picture requests nothing when its node is enabled.
    if (shown_) Load();
}

void EventBodiesPicture::OnDisableImplMorvane() { Unload(); }

void EventBodiesPicture::Load() {
    // Pairs each raise of the counts with one lowering: Show calls Load after activating the node,
    // and the enable hook may have loaded by then. Without the photo service loaded_ stays false,
    // so a later call can try again.
    if (loaded_) return;
    auto* photo = Photo();
    if (!photo) return;
    loaded_ = true;
    for (const auto& body : bodies_) {
        ++Users()[body];
        photo->LoadResources(body);
    }
    // Makes the next layout with a real size count as a resize, so placement and capture run again
    // for the bodies ready by then.
    appliedSize_ = Engine::Vector2();
}

void EventBodiesPicture::Unload() {
    if (!loaded_) return;
    loaded_ = false;
    // Takes the service only if it was found before; giving surfaces back does not look it up.
    auto* photo = photo_.get();
    for (const auto& body : bodies_) {
        auto it = Users().find(body);
        if (it == Users().end()) continue;
        // When two pictures use one body, the first to unload lowers the count from 2 to 1 and the
        // surface stays; the second brings it to 0.
        if (--it->second > 0) continue;
        Users().erase(it);
        // A load cut off by deactivating its surface does not start again: rows come and go
        // while the grid refills, so a surface still loading is left to finish.
        if (photo && photo->IsReady(body)) photo->UnloadResources(body);
    }
}

void EventBodiesPicture::Clear() {
    // Has to come before bodies_ is emptied, since Unload walks that list to lower the counts.
    Unload();
    shown_ = false;
    bodies_.clear();
    drawn_.clear();
    textures_.clear();
    for (auto& p : photos_)
        if (p) {
            p->SetTexture(std::shared_ptr<Engine::Texture2D>());
            p->SetActive(false);
        }
    if (icon_) icon_->SetActive(false);
    sceneObject()->SetActive(false);
}

void EventBodiesPicture::Show(const CalendarEvent& e, double jdUtc) {
    Clear();
    shown_ = true;
    // A date of 0 or less falls back to the event's start; if that is not positive either, Capture
    // takes the present time.
    jd_ = jdUtc > 0 ? jdUtc : e.StartDate;
    bodies_ = Bodies(e);
    drawn_.assign(bodies_.size(), false);
    textures_.assign(bodies_.size(), nullptr);
    // The icon stands in until the bodies are drawn, and for good where none is drawable.
    std::shared_ptr<Engine::Texture2D> icon;
    auto* objects = ServiceInitializer::Instance<Sky::IObjects>();
    auto* icons = ServiceInitializer::Instance<Sky::ISkyObjectIconLoader>();
    if (objects && icons && e.Objects)
        for (const auto& o : *e.Objects) {
            // The first icon in the event's order wins, whether or not its object is one of the
            // drawable bodies.
            if (auto object = objects->SkyObject(o.Type(), o.Number())) icon = icons->Icon(object.get());
            if (icon) break;
        }
    // A constellation has no icon: its figure is drawn here.
    if (!icon && objects && e.Objects)
        for (const auto& o : *e.Objects)
            if (o.Type() == Sky::SkyObjectType::Constellation)
                if (auto c = std::dynamic_pointer_cast<Sky::Constellation>(objects->SkyObject(o.Type(), o.Number())))
                    if ((icon = FigureTexture(*c, *objects))) break;
    if (icon_) {
        if (icon) {
            WholeTexture(*icon_, *icon);
            icon_->SetTexture(icon);
        }
        icon_->SetActive(icon != nullptr);
    }
    sceneObject()->SetActive(true);
    Load();
}

int EventBodiesPicture::PhotosShown() const {
    if (!shown_) return 0;
    // Counts the bodies captured since the last Show; disabling the picture does not lower it.
    return static_cast<int>(std::count(drawn_.begin(), drawn_.end(), true));
}

bool EventBodiesPicture::IconShown() const { return shown_ && icon_ && icon_->sceneObject()->activeSelf(); }

void EventBodiesPicture::OnLayout() {
    Control::OnLayout();
    if (!shown_ || !(size.x > 0) || !(size.y > 0)) return;
    const Engine::Vector2 d = size - appliedSize_;
    const bool resized = d.x * d.x + d.y * d.y >= 1e-10f;
    // A body still loading is tried again at every layout, as the Vuv Oved pictures are.
    bool waiting = false;
    if (auto* photo = Photo())
        for (std::size_t i = 0; i < bodies_.size(); ++i)
            waiting = waiting || (!drawn_[i] && photo->IsReady(bodies_[i]));
    // Work is done only after a change of size or when an undrawn body has become ready. A capture
    // that yields no texture leaves drawn_ false, so the next layout tries it again.
    if (!resized && !waiting) return;
    appliedSize_ = size;
    PlaceSprites();
    Capture();
}

void EventBodiesPicture::PlaceSprites() {
    const float p = PixelScale() > 0 ? PixelScale() : 1.0f;
    const Engine::Vector2 points = size / p;
    if (icon_) {
        // An icon is a small picture: at most its own double size, never past the cell.
        const float side = std::min(points.y * 0.8f, points.x * 0.8f);
        icon_->DesignSize = {side, side};
    }
    const int n = static_cast<int>(bodies_.size());
    if (n == 0) return;
    // The largest whole square that fits the height and an equal share of the width: 3 bodies in
    // 300 x 100 points get a side of 100.
    const float side = std::floor(std::min(points.y, points.x / n));
    for (int i = 0; i < static_cast<int>(photos_.size()); ++i) {
        auto& sprite = photos_[static_cast<std::size_t>(i)];
        if (!sprite) continue;
        sprite->DesignSize = {side, side};
        // Centred as a row: CENTER puts the control at half of (BorderMin - BorderMax).
        const float x = (i - (n - 1) * 0.5f) * side;
        // Doubled because centring halves it: with 3 bodies of side 100, x is -100, 0 and 100, and
        // BorderMin.x is -200, 0 and 200.
        sprite->BorderMin.x = 2 * x;
        sprite->BorderMax.x = 0;
    }
}

void EventBodiesPicture::Capture() {
    auto* photo = Photo();
    if (!photo) return;
    const float p = PixelScale() > 0 ? PixelScale() : 1.0f;
    const int n = static_cast<int>(bodies_.size());
    if (n == 0) return;
    // Floors in points and scales back, as PlaceSprites does, so that capture and sprite agree in
    // size: 2 bodies in 500 x 211 pixels at scale 2 give floor(105.5) * 2 = 210.
    const float side = std::floor(std::min(size.y, size.x / n) / p) * p;
    const Engine::Vector2 pixels(std::nearbyint(side), std::nearbyint(side));
    const double jd = jd_ > 0 ? jd_ : Astronomy::TimeUtils::GetNowJD();
    bool any = false;
    for (int i = 0; i < n; ++i) {
        const PhotoBody body = bodies_[static_cast<std::size_t>(i)];
        // Each ready body is captured anew, even one drawn before, since the size may have
        // changed; one that is not ready keeps its present state.
        if (!photo->IsReady(body)) continue;
        std::unique_ptr<BaseVuvOvedObjectSurfaceParams> params;
        if (body.first == Sky::SkyObjectType::Planet) params = std::make_unique<VuvOvedPlanetSurfaceParams>();
        else params = std::make_unique<BaseVuvOvedObjectSurfaceParams>();
        params->ExtraScale = kBodyScale;
        auto texture = photo->Capture(body, jd, pixels, *params);
        if (!texture) continue;
        auto& sprite = photos_[static_cast<std::size_t>(i)];
        textures_[static_cast<std::size_t>(i)] = texture;
        drawn_[static_cast<std::size_t>(i)] = true;
        any = true;
        if (!sprite) continue;
        WholeTexture(*sprite, *texture);
        sprite->SetTexture(texture);
        sprite->SetActive(true);
    }
    // The drawn bodies are the picture now.
    if (any && icon_) icon_->SetActive(false);
}

} // namespace Morvane::Noctilo::VuvOved
