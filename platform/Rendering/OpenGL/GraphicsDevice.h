#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Rect.h"
#include "platform/Rendering/MaterialPropertyBlock.h"
#include "platform/Rendering/OpenGL/GLShaderLibrary.h"
#include "platform/Rendering/RenderDevice.h"

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Material;
class Mesh;
class RenderTexture;
class Texture;
class Texture2D;

// The OpenGL 4.5 back end: GPU copies of meshes, textures and render targets
// (refreshed when their version changes, dropped when the object is gone),
// shader variants, and the drawing of meshes and blits. Needs a current
// context for its whole life.
class GraphicsDevice final : public RenderDevice {
public:
    GraphicsDevice();
    ~GraphicsDevice() override;

    void SetRenderTarget(const std::shared_ptr<RenderTexture>& target) override;
    void BindForImmediate(const std::shared_ptr<RenderTexture>& target) override;
    void SetViewport(const Rect& pixelRect) override;
    void SetClipRect(const std::optional<Rect>& pixelRect) override;
    void Clear(bool depth, bool color, Color background) override;
    void DrawMesh(const std::shared_ptr<Mesh>& mesh, int subMesh, const Material& material, int pass,
                  const Matrix4x4& model, const Matrix4x4& view, const Matrix4x4& projection,
                  const MaterialPropertyBlock* block = nullptr) override;
    void Blit(const std::shared_ptr<Texture>& src, const std::shared_ptr<RenderTexture>& dst,
              const Material* material = nullptr, int pass = -1) override;
    std::vector<Color32> ReadPixels(const std::shared_ptr<RenderTexture>& target, int x, int y, int width,
                                    int height) override;
    void BeginCamera() override;
    void EndCamera() override;
    int TakeDrawCount() override;
    void Sweep() override;
    void EndFrame() override;
    unsigned MarkGpuTime() override;
    double GpuMsBetween(unsigned from, unsigned to) override;
    void ReleaseTimeMarks() override;

    // Size of the bound target.
    int targetWidth() const { return targetWidth_; }
    int targetHeight() const { return targetHeight_; }

    // The texture object for a texture, uploaded when stale; 0 when it cannot be.
    unsigned TextureObject(const std::shared_ptr<Texture>& texture);

private:
    struct MeshEntry;
    struct TextureEntry;
    struct TargetEntry;
    // A clear of a whole target, held back until the target is next drawn into,
    // sampled, read or shown: a software rasteriser then folds it into that work
    // instead of writing every pixel once more on its own. Its depth part waits
    // for a draw that writes or tests depth, across frames: a depth-only clear with
    // nothing drawn after it (the alerts' camera's) joins the next frame's.
    struct PendingClear {
        unsigned bits = 0;
        Color color;
    };

    MeshEntry* MeshObject(const std::shared_ptr<Mesh>& mesh);
    TargetEntry* TargetObject(const std::shared_ptr<RenderTexture>& target);
    void ApplyState(const GLPassState& state);
    // The held-back clear of a target (null = the window); null when clears of it are not held back.
    PendingClear* PendingFor(const RenderTexture* target);
    // Carries out the parts `which` (GL clear bits) of a held-back clear; `fbo` is the target's frame buffer.
    void RunPendingClear(PendingClear& pending, unsigned fbo, unsigned which = ~0u);
    // Carries out the bound target's held-back clear before a draw with `state`, all
    // but a depth clear when the draw neither tests nor writes depth.
    void RunPendingClearFor(const GLPassState& state);
    // A same-size plain copy between render textures as a frame-buffer copy; false when it does not apply.
    bool CopyTarget(const std::shared_ptr<Texture>& src, const std::shared_ptr<RenderTexture>& dst);
    // False when a texture could not be uploaded.
    bool BindValues(const GLProgram& program, const Material& material, const MaterialPropertyBlock* block,
                    const Matrix4x4& model, const Matrix4x4& view, const Matrix4x4& projection);
    std::shared_ptr<Texture> DefaultTexture(const std::string& name);

    std::unordered_map<const Mesh*, std::unique_ptr<MeshEntry>> meshes_;
    std::unordered_map<const Texture*, std::unique_ptr<TextureEntry>> textures_;
    std::unordered_map<const RenderTexture*, std::unique_ptr<TargetEntry>> targets_;
    GLShaderLibrary shaders_;
    std::shared_ptr<Mesh> blitQuad_;
    std::shared_ptr<Material> blitCopy_;
    std::shared_ptr<Texture2D> gray_, bump_;
    // Per camera (or per draw outside a camera): globals and enabled keywords.
    MaterialPropertyBlock globals_;
    std::set<std::string> globalKeywords_;
    bool inCamera_ = false;
    const RenderTexture* bound_ = nullptr;
    bool boundValid_ = false;
    PendingClear windowClear_;
    bool clipped_ = false;
    int clipX_ = 0, clipY_ = 0, clipWidth_ = 0, clipHeight_ = 0;
    unsigned frontFace_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    int draws_ = 0;
    // Timestamp queries of the frame profile, freed once read.
    std::vector<unsigned> timeMarks_;
};

} // namespace Engine
