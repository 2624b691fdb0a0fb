/*
 * Compares the draws of a run from frame to frame and answers whether the stored picture can be
 * copied, must be drawn anew or is not worth keeping. Draws made by Capture are gathered in a
 * Frame and handed to Next, which tests it against the frame in the picture (held_) and the frame
 * before (last_). When Next answers DrawAndKeep, the caller takes Target, draws the run into it
 * and calls Drawn, in that order and before the following Next, because Drawn takes last_ as what
 * the picture shows.
 */
#include "platform/Rendering/KeptPicture.h"

#include "platform/Core/Geometry/Vector4.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// Stands for a move that cannot be measured; being infinite, it exceeds every finite tolerance.
constexpr float kFar = std::numeric_limits<float>::infinity();

// Doubling the version leaves the lowest bit free for the mark: version 5 gives 10 without it and
// 11 with it, so the two kinds of change never give the same number.
void AddTextures(const MaterialPropertyBlock& block, std::vector<std::pair<const void*, uint64_t>>& out) {
    for (const auto& [id, texture] : block.textures()) {
        if (!texture) continue;
        // The level mark changes what is sampled as much as new pixels do.
        out.emplace_back(texture.get(), texture->version() * 2 + (texture->firstLevelOnly ? 1 : 0));
    }
}

// The same keys in both, and `same` true of each pair of values.
template <typename Map, typename Same>
bool SameValues(const Map& a, const Map& b, Same same) {
    // Equal sizes let the loop test only the first iterator against its end.
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || !same(i->second, j->second)) return false;
    return true;
}

} // namespace

KeptPicture::Draw KeptPicture::Capture(const Renderer& renderer, const Mesh& mesh, int subMesh,
                                       const Material& material, const Matrix4x4& modelViewProjection) {
    Draw d;
    d.renderer = &renderer;
    d.mesh = &mesh;
    d.meshVersion = mesh.version();
    d.subMesh = subMesh;
    d.material = &material;
    // The values are copied, so a later change to the material shows up as a difference from this
    // draw. The copy also shares ownership of the textures, which keeps the addresses listed below
    // from being reused.
    d.values = material.values();
    d.keywords = material.shaderKeywords();
    d.modelViewProjection = modelViewProjection;
    AddTextures(d.values, d.textures);
    return d;
}

float KeptPicture::LargestMove(const Matrix4x4& a, const Matrix4x4& b, int width, int height) {
    // Also lets a matrix without an inverse count as still when it has not changed.
    if (a == b) return 0.0f;
    const Matrix4x4 back = a.inverse();
    if (back == Matrix4x4::zero()) return kFar;
    float largest = 0.0f;
    // Corners, edge middles and the centre: a turn or a zoom moves the screen's
    // points smoothly, most at its rim.
    for (float x : {-1.0f, 0.0f, 1.0f}) {
        for (float y : {-1.0f, 0.0f, 1.0f}) {
            // Takes the screen point back to where `a` found it, then lets `b` put it on the
            // screen again.
            const Vector4 p = back * Vector4(x, y, 0.0f, 1.0f);
            const Vector4 q = b * p;
            // Written as negations so that a NaN fails the test too.
            if (!(q.w > 0.0f) || !(p.w != 0.0f)) return kFar;
            // Screen coordinates run from -1 to 1, two units across, hence the half: a shift of
            // 0.001 at width 1920 is 0.96 pixels.
            const float dx = (q.x / q.w - x) * 0.5f * static_cast<float>(width);
            const float dy = (q.y / q.w - y) * 0.5f * static_cast<float>(height);
            const float move = std::sqrt(dx * dx + dy * dy);
            if (!std::isfinite(move)) return kFar;
            largest = std::max(largest, move);
        }
    }
    return largest;
}

bool KeptPicture::SameDraw(const Draw& a, const Draw& b, int width, int height) const {
    if (a.renderer != b.renderer || a.mesh != b.mesh || a.meshVersion != b.meshVersion || a.subMesh != b.subMesh ||
        a.material != b.material || a.keywords != b.keywords || a.textures != b.textures)
        return false;
    if (LargestMove(a.modelViewProjection, b.modelViewProjection, width, height) > tolerance_) return false;
    const MaterialPropertyBlock &x = a.values, &y = b.values;
    const auto equal = [](const Vector4& u, const Vector4& v) { return u == v; };
    // Matrices may differ by a move too small to see, while floats, vectors and textures must be
    // equal.
    const auto still = [&](const Matrix4x4& u, const Matrix4x4& v) {
        return LargestMove(u, v, width, height) <= tolerance_;
    };
    return x.floats() == y.floats() && x.textures() == y.textures() && SameValues(x.vectors(), y.vectors(), equal) &&
           SameValues(x.textureScaleAndOffsets(), y.textureScaleAndOffsets(), equal) &&
           SameValues(x.matrices(), y.matrices(), still);
}

bool KeptPicture::SameFrame(const Frame& a, const Frame& b) const {
    if (a.camera != b.camera || a.width != b.width || a.height != b.height || !(a.background == b.background) ||
        a.globalKeywords != b.globalKeywords || a.draws.size() != b.draws.size())
        return false;
    // Draws are compared by position, so the same draws in another order make a different frame.
    for (size_t i = 0; i < a.draws.size(); ++i)
        if (!SameDraw(a.draws[i], b.draws[i], a.width, a.height)) return false;
    return true;
}

KeptPicture::Use KeptPicture::Next(Frame frame) {
    frame.globalKeywords = Shader::enabledGlobalKeywords();
    Use use = Use::DrawDirectly;
    // The picture's own frame is tested first, so slow drift adds up against it. At 0.1 pixels a
    // frame and a tolerance of 0.25, two frames are copied; the third, 0.3 away, still matches the
    // last frame and is drawn into the picture again.
    if (held_ && SameFrame(frame, *held_)) use = Use::Copy;
    else if (last_ && SameFrame(frame, *last_)) use = Use::DrawAndKeep;
    last_ = std::move(frame);
    return use;
}

std::shared_ptr<RenderTexture> KeptPicture::Target(int width, int height, RenderTextureFormat format) {
    if (!target_ || target_->width() != width || target_->height() != height || target_->format() != format) {
        target_ = std::make_shared<RenderTexture>(width, height, 0, format);
        target_->name = "Kept picture";
    }
    // The picture is about to be overwritten, so Next cannot answer Copy until Drawn is called.
    held_.reset();
    return target_;
}

void KeptPicture::Drawn() {
    // A copy, not a move: the following Next still compares with last_.
    held_ = last_;
    ++drawCount_;
}

} // namespace Engine
