/*
 * Shows strings on a drum turning about its horizontal axis; scrollPosition is the turn in
 * degrees, and an index times Step() is an item's angle. Touch handlers set a release point, a
 * target and a speed, then UpdateDrum glides between the two points, reports the index on arrival
 * and calls Draw. Draw turns the node and keeps the cells near the front in a ring of itemCount_
 * slots, building a slot's mesh only if it is missing or belongs to another index. Awake sizes
 * that ring, so it has to run before drawing.
 */
#include "common/Interface/Controls/TextDrum.h"

#include <algorithm>
#include <cmath>

#include "common/Interface/Controls/ClippingPanel.h"
#include "common/Interface/Controls/DrumCellMesh.h"
#include "common/Interface/Controls/Glide.h"
#include "common/Interface/Styles.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/Font.h"
#include "platform/Time/FrameDemand.h"
#include "platform/Time/Time.h"

namespace Morvane::Interface::Alerts {

namespace {

constexpr float kPi = 3.14159265358979f;

float Now() { return Engine::Time::time(); }

// The % operator keeps the sign of a; this maps -1 with n 21 to 20, a valid slot.
int FloorMod(int a, int n) { return ((a % n) + n) % n; }

} // namespace

void TextDrum::Awake() {
    Colored::Awake();
    if (!fontSizeTag.empty()) fontSize = Styles::Instance().FontSizeByKey(fontSizeTag);
    auto* node = sceneObject();
    meshFilter = node->GetComponent<Engine::MeshFilter>();
    if (!meshFilter) meshFilter = node->AddComponent<Engine::MeshFilter>();
    meshRenderer = node->GetComponent<Engine::MeshRenderer>();
    if (!meshRenderer) meshRenderer = node->AddComponent<Engine::MeshRenderer>();
    if (!meshFilter->sharedMesh()) meshFilter->SetMesh(std::make_shared<Engine::Mesh>());
    if (material) meshRenderer->SetSharedMaterial(material);
    radius_ = drumRadius != 0 ? drumRadius : DesignSize.y / 2;
    height_ = itemHeight != 0 ? itemHeight : static_cast<float>(fontSize);
    if (!GetString) GetString = [](int i) { return std::to_string(i); };
    // As many items as fit round the drum, at least one: radius 100 and height 30 give 628 / 30 +
    // 0.5 = 21.4, so 21.
    itemCount_ = height_ > 0 ? std::max(1, static_cast<int>(2 * kPi * radius_ / height_ + 0.5f)) : 1;
    poiMeshes.assign(static_cast<size_t>(itemCount_), nullptr);
    cellIndices.assign(static_cast<size_t>(itemCount_), 0);
    // A rebuilt atlas moves the glyphs, so meshes made from the old one are dropped; other fonts
    // are ignored.
    rebuildSubscription_ = Engine::Font::textureRebuilt().Add([this](Engine::Font* f) {
        if (f && f == font.get()) ResetMesh();
    });
}

void TextDrum::OnDestroy() {
    if (rebuildSubscription_ >= 0) Engine::Font::textureRebuilt().Remove(rebuildSubscription_);
    rebuildSubscription_ = -1;
}

void TextDrum::OnEnable() {
    Colored::OnEnable();
    ResetMesh();
}

void TextDrum::OnDisable() {
    Colored::OnDisable();
    ResetMesh();
}

void TextDrum::OnApplicationPause(bool) { ResetMesh(); }

int TextDrum::CurrentIndex() const {
    // Rounds to the nearest item: with 21 items, 30 degrees is 1.75 items and gives 2.
    return static_cast<int>(std::floor(scrollPosition * static_cast<float>(itemCount_) / 360 + 0.5f));
}

void TextDrum::CurrentIndex(int index) {
    cachedIndex = ClampInd(index);
    scrollPosition = static_cast<float>(cachedIndex) * Step();
}

float TextDrum::ClampPos(float angle) const {
    // std::clamp needs MinIndex to be no greater than MaxIndex, here and in ClampInd.
    return std::clamp(angle, Step() * static_cast<float>(MinIndex), Step() * static_cast<float>(MaxIndex));
}

int TextDrum::ClampInd(int index) const { return std::clamp(index, MinIndex, MaxIndex); }

void TextDrum::SaveReleaseState() {
    releasePosition = scrollPosition;
    releaseTime = Now();
}

void TextDrum::ScrollToIndex(int index) {
    releasePosition = scrollPosition;
    targetPosition = ClampPos(static_cast<float>(index) * Step());
    // The speed matches the distance, so that TargetPos, which adds scrollSpeed / scrollFriction,
    // projects the same end. It is 0 if the drum is already there.
    scrollSpeed = (targetPosition - scrollPosition) * scrollFriction;
    releaseTime = Now();
}

float TextDrum::TargetPos() const {
    const float step = Step();
    // Projects where the drum would run out, in items, and picks a whole one. With step 20,
    // position 45 and 18 degrees to run, b is 3.15; more than 0.1 off, it goes on in the direction
    // of travel to 4, thus 80 degrees. At 3.05 it would stay at 3.
    float b = (scrollPosition + scrollSpeed / scrollFriction) / step;
    float c = std::floor(b + 0.5f);
    if (std::abs(b - c) > 0.1f) {
        if (scrollSpeed < 0) c = std::floor(b);
        else if (scrollSpeed > 0) c = std::ceil(b);
    }
    return c * step;
}

void TextDrum::Settle() {
    targetPosition = ClampPos(TargetPos());
    releasePosition = scrollPosition;
    scrollSpeed = (targetPosition - scrollPosition) * scrollFriction;
    releaseTime = Now();
}

void TextDrum::StopScrolling() {
    scrollSpeed = 0;
    Settle();
}

bool TextDrum::IsScrolling() const { return sceneObject()->activeInHierarchy() && scrollSpeed != 0; }

// INT_MIN matches no index drawn, so Draw asks GetString again for each slot it shows.
void TextDrum::Invalidate() { std::fill(cellIndices.begin(), cellIndices.end(), INT_MIN); }

void TextDrum::ResetMesh() {
    if (meshFilter) meshFilter->SetMesh(std::make_shared<Engine::Mesh>());
    std::fill(poiMeshes.begin(), poiMeshes.end(), nullptr);
}

// Arc length to degrees: 31.4 units on a radius of 100 turn the drum by 18.
float TextDrum::Turn(float pixels) { return pixels / PixelScale() * 180 / (radius_ * kPi); }

void TextDrum::OnBegin(Engine::Vector2) {
    _isMoving = true;
    // Read before StopScrolling, which clears the speed; OnClick uses it to tell a tap on a
    // resting drum from one that catches a turning drum.
    zeroSpeedAtBegin = scrollSpeed == 0;
    StopScrolling();
}

void TextDrum::OnMove(Engine::Vector2, Engine::Vector2 deltaPos) {
    _isMoving = true;
    float d = Turn(deltaPos.y);
    const float lo = Step() * static_cast<float>(MinIndex), hi = Step() * static_cast<float>(MaxIndex);
    // Past either end the drag is damped: half at the end itself, 0.3 at 6 degrees beyond, and
    // nothing from 15 degrees on.
    if (scrollPosition < lo) d *= std::max(0.0f, 0.5f - (lo - scrollPosition) / 30);
    else if (scrollPosition > hi) d *= std::max(0.0f, 0.5f - (scrollPosition - hi) / 30);
    scrollPosition = targetPosition = releasePosition = scrollPosition + d;
    releaseTime = Now();
}

void TextDrum::OnSlide(Engine::Vector2, Engine::Vector2 deltaPos, float deltaTime) {
    float d = Turn(deltaPos.y);
    if (deltaTime != 0 && d != 0) scrollSpeed = d / deltaTime;
    Settle();
}

void TextDrum::OnEnd() {
    _isMoving = false;
    // A speed other than 0 means a glide is already under way, which must not be restarted.
    if (scrollSpeed != 0) return;
    Settle();
}

void TextDrum::OnClick(Engine::Vector2 pos) {
    if (!zeroSpeedAtBegin || !seeingCamera) return;
    Engine::Rect r = ClippingPanel::ScreenClipping(position, size);
    const float t = std::tan(seeingCamera->fieldOfView() * kPi / 360);
    const float x = t * (pos.y + 0.5f - (r.y + r.height / 2)) * 2 / r.height;
    const float R = radius_ * PixelScale();
    // Meets the line of sight through the tap with the drum's circle. d is the discriminant; if it
    // is not positive the line misses, and the angle where the drum turns out of sight is used. A
    // tap in the middle gives x 0 and e 0.
    const float D = R - (size.y / 2) / t;
    const float d = R * R + x * x * (R * R - D * D);
    float e;
    if (d > 0) e = -(180 / kPi) * std::asin(x * (D - std::sqrt(d)) / ((x * x + 1) * R));
    else e = (x > 0 ? 90.0f : x < 0 ? -90.0f : 0.0f) - (180 / kPi) * std::atan(x);
    const float step = Step();
    releasePosition = scrollPosition;
    // With step 20, position 40 and e 25, (40 - 25) / 20 + 0.5 = 1.25 gives item 1, at 20 degrees.
    targetPosition = ClampPos(step * std::floor((scrollPosition - e) / step + 0.5f));
    scrollSpeed = (targetPosition - scrollPosition) * scrollFriction;
    releaseTime = Now();
}

void TextDrum::UpdateDrum() {
    if (releaseTime > 0) {
        // A turning drum keeps a resting window at the full rate.
        Engine::FrameDemand::KeepFullRate();
        const float t = Now() - releaseTime;
        const float delta = targetPosition - releasePosition;
        bool arrived = false;
        if (delta == 0) {
            scrollPosition = targetPosition;
        } else {
            float c = Glide::RemainingShare(t, delta);
            if (c <= Glide::kArrived) {
                scrollPosition = targetPosition;
                scrollSpeed = 0;
                releaseTime = 0;
                arrived = true;
            } else {
                // c is the share still to go: from 0 to 100 with c 0.25 the drum stands at 75.
                scrollPosition = targetPosition - delta * c;
            }
        }
        // Also ends the glide when there was no distance to cover.
        if (!arrived && scrollPosition == targetPosition) {
            releaseTime = 0;
            scrollSpeed = 0;
            arrived = true;
        }
        // Nothing is reported while a finger holds the drum; OnEnd settles it again and that
        // arrival reports. Both indices may be equal.
        if (arrived && !_isMoving) {
            int now = CurrentIndex();
            if (OnIndexChanged) OnIndexChanged(now, cachedIndex);
            cachedIndex = now;
        }
    }
    Draw();
}

void TextDrum::Draw() {
    float turned = std::fmod(scrollPosition, 360.0f);
    if (turned < 0) turned += 360;
    transform()->SetLocalRotation(Engine::Quaternion::Euler(turned, 0, 0));

    // The cells from about a quarter turn behind to a quarter turn ahead of the front.
    const int q = itemCount_ / 4, index = CurrentIndex();
    prepared_.clear();
    // Held here as well: a glyph request may rebuild the atlas, which drops every slot's mesh.
    std::vector<std::shared_ptr<Engine::Mesh>> held;
    const float ps = PixelScale();
    // The range is not held to MinIndex and MaxIndex, so GetString must accept indices past both
    // ends, such as -5 at index 0 with 21 items.
    for (int i = index - q; i <= index + q; ++i) {
        prepared_.push_back(i);
        const auto slot = static_cast<size_t>(FloorMod(i, itemCount_));
        if (!poiMeshes[slot] || cellIndices[slot] != i) {
            std::string text = GetString(i);
            strings[i] = text;
            cellIndices[slot] = i;
            auto cell = DrumCellMesh::BuildPlainTextMesh(font.get(), text, static_cast<int>(ps * fontSize));
            // The cell's angle depends on its slot alone and the node's rotation brings it to the
            // front, so turning the drum needs no new mesh.
            DrumCellMesh::MakeCylindricalMesh(*cell, radius_ * ps, -static_cast<float>(slot) * Step());
            poiMeshes[slot] = cell;
        }
        if (poiMeshes[slot]) held.push_back(poiMeshes[slot]);
    }
    std::vector<Engine::CombineInstance> parts;
    for (auto& m : held) {
        Engine::CombineInstance part;
        part.mesh = m.get();
        parts.push_back(part);
    }
    if (meshFilter && meshFilter->sharedMesh()) meshFilter->sharedMesh()->CombineMeshes(parts, true, false);
}

void TextDrum::OnLayout() {
    if (!material) return;
    Engine::Color c = color;
    c.a *= finalAlpha;
    material->SetColor("_Color", c);
    material->SetFloat("_Central", height_ / 2 * PixelScale());
    // The cells are glyph quads of the font's atlas.
    if (font && !material->mainTexture())
        material->SetMainTexture(std::static_pointer_cast<Engine::Texture>(font->texture()));
}

// OnClick needs this camera's field of view and ignores taps until one has been stored.
void TextDrum::OnWillRenderObject() { seeingCamera = Engine::Camera::current(); }

} // namespace Morvane::Interface::Alerts
