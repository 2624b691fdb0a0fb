/*
 * Runs the star field: it ties the buffers to the star index, sizes and fades them for the view,
 * and answers which star sits where. Awake loads the index and Build fills the lists of meshes and
 * star counts, which run parallel to the buffer list. A star's slot links the maps to those lists,
 * and AddStar extends them all together. SetStarParameters sets the scales that StarVisualRadius
 * later reads. Start needs the renderers that the buffers fetch in their own Awake.
 */
#include "sky/Objects/Stars/StarsScript.h"

#include "common/Utils.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "sky/Objects/Stars/AdditionalStarMesh.h"
#include "sky/Objects/Stars/StarMesh.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

// Shared by all buffers and the selected star; their updates copy it into their materials.
Engine::Matrix4x4 StarsScript::mvp1 = Engine::Matrix4x4::identity();

float StarsScript::MinRadius() { return 4.0f * Utils::PixelScale(1); }
float StarsScript::MaxRadius() { return 20.0f * Utils::PixelScale(1); }
float StarsScript::MinSelectionRadius() { return 3.0f * Utils::PixelScale(1); }
float StarsScript::PixelScale() const { return Utils::PixelScale(1); }

void StarsScript::Build(const std::vector<uint8_t>& indexBytes) {
    // A missing buffer keeps a null mesh and a count of 0, so buffer numbers stay valid as
    // positions in all three lists.
    starMeshes.assign(stars.size(), nullptr);
    starCounts.assign(stars.size(), 0);
    for (size_t b = 0; b < stars.size(); ++b) {
        if (!stars[b]) continue;
        starMeshes[b] = stars[b]->SharedMesh();
        // Each star has four vertices.
        starCounts[b] = starMeshes[b] ? starMeshes[b]->vertexCount() / 4 : 0;
        // The callback captures nothing and reads the static matrix when it runs, so each frame
        // gets the current one. It replaces a callback set earlier.
        stars[b]->SetAdditionalParams = [](StarMesh& who) {
            if (who.meshRenderer && who.meshRenderer->sharedMaterial())
                who.meshRenderer->sharedMaterial()->SetMatrix("mvp1", mvp1);
        };
    }
    // Both maps are replaced whole, so stars placed by AddStar before a new Build are no longer
    // found.
    TakeIndex(StarsIndex::Read(indexBytes));
}

void StarsScript::Awake() {
    if (stars.empty()) return;
    auto index = Engine::Resources::LoadBytes("catalogs/StarsIndex");
    if (!index) Engine::Debug::LogError("StarsScript.Awake: no catalogs/StarsIndex in the resources");
    // Four zero bytes are an index of no buffers: the maps stay empty without a second log line,
    // and the prepared meshes are still set up for drawing.
    Build(index ? *index : std::vector<uint8_t>{0, 0, 0, 0});
    Engine::Resources::UnloadAsset("catalogs/StarsIndex");
}

void StarsScript::RegisterComponentType() {
    Engine::ComponentRegistry::Register<StarsScript>("Morvane.Sky.StarsScript")
        .Field("usualBuffers", &StarsScript::usualBuffers)
        .Field("stars", &StarsScript::stars)
        .Field("scaleFactor", &StarsScript::scaleFactor)
        .Field("minMagnitude", &StarsScript::minMagnitude)
        .Field("maxMagnitude", &StarsScript::maxMagnitude)
        .Field("layerFactor", &StarsScript::layerFactor);
}

void StarsScript::TakeIndex(StarsIndex index) {
    bufferMap = std::move(index.bufferMap);
    indexMap = std::move(index.indexMap);
}

float StarsScript::RadiusScale(int b, float m, float s) {
    const float m01 = std::clamp(m, 0.0f, 1.0f), s01 = std::clamp(s, 0.0f, 1.0f);
    // Buffers 0 and 1 are layer 0, buffer 2 is layer 1 and all later ones layer 2; each layer
    // lowers the radius by layerFactor.
    const int layer = std::clamp(b - 1, 0, 2);
    const float r = s01 * scaleFactor + (minMagnitude + m01 * (maxMagnitude - minMagnitude)) -
                    static_cast<float>(layerFactor * layer);
    // m enters the first factor unclamped, so it goes on enlarging the stars above 1, while s
    // stops at 1. A negative radius becomes 0.
    return (m * m + 1.0f) * (s01 * s01 + 1.0f) * std::max(r, 0.0f) * PixelScale();
}

float StarsScript::Limit(int /*bufferIndex*/, float m, float s) {
    // With m and s at 0 the limit is 10, which lets stars through to magnitude 4; m = 0 and s = 1
    // give limit 0 and magnitude 8.
    return 20.0f - 10.0f * (std::pow(m, 0.6f) + 1.0f) * (std::sqrt(std::fabs(s)) + 1.0f);
}

void StarsScript::SetStarParameters(float m, float s) {
    for (size_t i = 0; i < stars.size(); ++i) {
        const int b = static_cast<int>(i);
        float r = RadiusScale(b, m, s);
        if (!stars[i]) continue;
        if (b > 1) {
            // Below the minimum radius a small-star buffer fades instead of shrinking: half the
            // minimum gives alpha 0.5, drawn at the full minimum. At 0 SetAlpha hides the node.
            stars[i]->SetAlpha(r <= MinRadius() ? std::max(r / MinRadius(), 0.0f) : 1.0f);
            r = std::max(r, MinRadius());
        }
        // For buffers 0 and 1 this is a factor on each star's own size; for the others it is the
        // radius itself. StarVisualRadius relies on the difference.
        stars[i]->scale = r;
        stars[i]->limit = Limit(b, m, s);
    }
}

float StarsScript::FirstShaderRadius(float r) {
    // Keeps the radius of a coloured star between one and eight times the minimum.
    return r <= MinRadius() ? MinRadius() : std::min(r, 8.0f * MinRadius());
}

float StarsScript::StarVisualRadius(int starId, float magnitude) const {
    auto it = bufferMap.find(starId);
    // A star without a slot has radius 0, as has one whose buffer is absent.
    if (it == bufferMap.end()) return 0.0f;
    const size_t b = static_cast<size_t>(StarQuad::BufferOf(it->second));
    if (b >= stars.size() || !stars[b]) return 0.0f;
    const float scale = stars[b]->scale;
    if (b >= 2) return scale;
    // The factor matches the corner size in the buffers: a star of magnitude 5 has index 5 and so
    // 2.5 times the scale, before the clamp.
    return FirstShaderRadius(scale * StarQuad::MagnitudeIndex(magnitude) * 0.5f);
}

int StarsScript::StarIdAt(int buffer, int offset) const {
    const size_t slot = static_cast<size_t>(StarQuad::Slot(buffer, offset));
    // The offset needs its own test: 16384 in buffer 0 would otherwise name the first place of
    // buffer 1.
    if (buffer < 0 || offset < 0 || offset >= StarQuad::kBufferCapacity || slot >= indexMap.size()) return -1;
    // An unfilled place gives 0 where the index was read and -1 where AddStar lengthened the map.
    return indexMap[slot];
}

std::optional<float> StarsScript::MagnitudeAt(int buffer, int offset) const {
    if (buffer < 0 || static_cast<size_t>(buffer) >= starMeshes.size() || !starMeshes[size_t(buffer)])
        return std::nullopt;
    if (offset < 0 || offset >= starCounts[size_t(buffer)]) return std::nullopt;
    const auto& normals = starMeshes[size_t(buffer)]->normals();
    // The first of the star's four vertices; all four carry the same magnitude in z.
    const size_t v = static_cast<size_t>(offset) * 4;
    return v < normals.size() ? std::optional<float>(normals[v].z) : std::nullopt;
}

void StarsScript::AddStar(const StarEntry&) { Engine::Debug::LogError("StarsScript.AddStar: Not implemented"); }

bool StarsScript::AddStar(const StarEntry& star, float magnitudeScale) {
    // A star that already has a slot, prepared or added, is not added twice.
    if (bufferMap.count(star.id)) return false;
    int b = usualBuffers;
    // The first star of buffer 3 is its brightest, since prepared buffers run by decreasing size.
    // Its magnitude decides which of the two small buffers takes a new star.
    const std::optional<float> reference = MagnitudeAt(3, 0);
    // With usualBuffers at 9 a coloured star goes to buffer 9, a small one brighter than the
    // reference to 10, and the rest to 11, as do all small stars when there is no reference.
    if (StarQuad::IsInSmallChain(star.magnitude))
        b = reference && star.magnitude < *reference ? usualBuffers + 1 : usualBuffers + 2;
    // Too few buffers move the star to the last one; an empty list gives -1, which the cast below
    // turns into a refusal.
    b = std::min(b, static_cast<int>(stars.size()) - 1);
    Engine::Debug::Log(std::to_string(star.magnitude) + " / " + (reference ? std::to_string(*reference) : "none") +
                       " -> " + std::to_string(b));
    // Only buffers that can grow accept stars; a prepared one fails the cast.
    auto* extra = b >= 0 ? dynamic_cast<AdditionalStarMesh*>(stars[size_t(b)].get()) : nullptr;
    if (!extra) return false;
    // The slot has 14 bits of index: a seventeenth thousand star would land in the next buffer's places.
    if (starCounts[size_t(b)] >= StarQuad::kBufferCapacity) {
        Engine::Debug::LogError("StarsScript.AddStar: buffer " + std::to_string(b) + " is full (" +
                                std::to_string(StarQuad::kBufferCapacity) + " stars); star " + std::to_string(star.id) +
                                " is not drawn");
        return false;
    }
    const size_t length = stars.size() * StarQuad::kBufferCapacity;
    // The index covers only the buffers it was written for, so the first added star lengthens the
    // map to all of them. Existing places keep their ids.
    if (indexMap.size() < length) indexMap.resize(length, -1);
    // The count before the increment is the new star's place, so buffer, count and slot have to
    // advance in step.
    const int slot = StarQuad::Slot(b, starCounts[size_t(b)]);
    bufferMap[star.id] = slot;
    indexMap[size_t(slot)] = star.id;
    ++starCounts[size_t(b)];
    extra->AddStar(star, magnitudeScale);
    // Fetched again so that MagnitudeAt reads the mesh that now holds the star.
    starMeshes[size_t(b)] = extra->SharedMesh();
    return true;
}

std::shared_ptr<Engine::Texture2D> StarsScript::LoadMipMappedTexture(const std::string& prefix) {
    std::vector<std::shared_ptr<Engine::Texture2D>> images;
    // Images are numbered from 0 and the first missing number ends the series, so images after a
    // gap are not found.
    for (int i = 0;; ++i) {
        auto image = Engine::Resources::Load<Engine::Texture2D>(prefix + std::to_string(i));
        if (!image) break;
        images.push_back(std::move(image));
    }
    if (images.empty()) return nullptr;
    const auto& top = *images.back();
    auto texture = std::make_shared<Engine::Texture2D>(top.width(), top.height(), Engine::TextureFormat::RGBA32, true);
    texture->name = prefix;
    // The highest number is the full-size level: with images 0 to 7, level 0 takes image 7 and
    // level 7 takes image 0. The shorter of the two level counts ends the copy.
    for (int level = 0; level < static_cast<int>(images.size()) && level < texture->mipmapCount(); ++level)
        texture->SetPixels(images[images.size() - 1 - size_t(level)]->GetPixels(0), level);
    texture->filterMode = Engine::FilterMode::Trilinear;
    texture->Apply(false);
    for (int i = 0; i < static_cast<int>(images.size()); ++i)
        Engine::Resources::UnloadAsset(prefix + std::to_string(i));
    return texture;
}

void StarsScript::LoadTextures() {
    auto main = LoadMipMappedTexture("Textures/Stars/Main/");
    auto second = LoadMipMappedTexture("Textures/Stars/Second/");
    auto give = [&](size_t b, const std::shared_ptr<Engine::Texture2D>& t) {
        if (b < stars.size() && stars[b] && stars[b]->meshRenderer && stars[b]->meshRenderer->sharedMaterial())
            stars[b]->meshRenderer->sharedMaterial()->SetMainTexture(t);
    };
    for (size_t b = 0; b < stars.size(); ++b) give(b, b < 2 ? main : second);
    // This buffer takes the added coloured stars, whose coordinates point into the main atlas. It
    // must come after the loop, which has just given it the second texture.
    if (usualBuffers >= 0 && static_cast<size_t>(usualBuffers) < stars.size()) give(size_t(usualBuffers), main);
}

void StarsScript::Start() {
    LoadTextures();
    // Called whatever the previous state, so that the keywords are set once even when twinkling
    // starts off.
    UpdateStarTwinkle(SupportStarTwinkle && SupportStarTwinkle());
}

void StarsScript::Update() {
    const bool twinkle = SupportStarTwinkle && SupportStarTwinkle();
    // Keywords are switched only when the answer changes, not each frame.
    if (twinkle != prevSupportStarTwinkle) UpdateStarTwinkle(twinkle);
}

void StarsScript::UpdateStarTwinkle(bool on) {
    // Only the two coloured buffers twinkle.
    for (size_t b = 0; b < std::min<size_t>(2, stars.size()); ++b) {
        if (!stars[b] || !stars[b]->meshRenderer || !stars[b]->meshRenderer->sharedMaterial()) continue;
        Engine::Material& m = *stars[b]->meshRenderer->sharedMaterial();
        m.EnableKeyword(on ? "TWINKLE_ON" : "TWINKLE_OFF");
        // The opposite keyword is cleared so that just one of the pair is on.
        m.DisableKeyword(on ? "TWINKLE_OFF" : "TWINKLE_ON");
    }
    prevSupportStarTwinkle = on;
}

} // namespace Morvane::Sky
