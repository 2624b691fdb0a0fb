#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Rect.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class Material;
class MaterialPropertyBlock;
class Mesh;
class RenderTexture;
class Texture;

// What the scene code asks of a GPU back end: bind a target, clear it, draw a
// sub-mesh, blit and read pixels back. The camera pipeline (CameraRenderer),
// immediate drawing (GL, Graphics) and texture read-back go through this, so a
// back end is swapped without touching them. The newest live device is current().
class RenderDevice {
public:
    virtual ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // The live device; null when there is no back end.
    static RenderDevice* current();

    // Where a camera without a target texture draws. Null = the window's frame
    // buffer; headless hosts give an off-screen target of the screen's size.
    void SetScreenTarget(std::shared_ptr<RenderTexture> target) { screenTarget_ = std::move(target); }
    const std::shared_ptr<RenderTexture>& screenTarget() const { return screenTarget_; }

    // Binds a target (null = the screen) with a viewport covering it all.
    virtual void SetRenderTarget(const std::shared_ptr<RenderTexture>& target) = 0;
    // Binds a target unless it is bound already (keeping the viewport then).
    virtual void BindForImmediate(const std::shared_ptr<RenderTexture>& target) = 0;
    virtual void SetViewport(const Rect& pixelRect) = 0;
    // Limits drawing and clearing to a pixel rectangle; none = the whole target.
    virtual void SetClipRect(const std::optional<Rect>& pixelRect) = 0;
    virtual void Clear(bool depth, bool color, Color background) = 0;
    // Draws one sub-mesh now, into the bound target, with every pass (pass -1) or one.
    virtual void DrawMesh(const std::shared_ptr<Mesh>& mesh, int subMesh, const Material& material, int pass,
                          const Matrix4x4& model, const Matrix4x4& view, const Matrix4x4& projection,
                          const MaterialPropertyBlock* block = nullptr) = 0;
    // Copies src into dst (null = the screen) through a material pass, or a plain copy.
    virtual void Blit(const std::shared_ptr<Texture>& src, const std::shared_ptr<RenderTexture>& dst,
                      const Material* material = nullptr, int pass = -1) = 0;
    // Pixels of a target (null = the screen), rows from the bottom.
    virtual std::vector<Color32> ReadPixels(const std::shared_ptr<RenderTexture>& target, int x, int y, int width,
                                            int height) = 0;

    // Between these, draws share the global shader values and keywords taken at
    // BeginCamera; outside, each draw takes them afresh.
    virtual void BeginCamera() = 0;
    virtual void EndCamera() = 0;
    // Draws made since the last call, for the bench and tests.
    virtual int TakeDrawCount() = 0;
    // Frees copies of objects that no longer exist; once per frame.
    virtual void Sweep() {}
    // Finishes work a back end held back for the frame; before the frame is shown.
    virtual void EndFrame() {}

    // GPU clock marks for the frame profile: a mark of the GPU's progress now
    // (0 when the back end has none), the milliseconds between two marks
    // (waits until the GPU has passed both), and freeing every mark made.
    virtual unsigned MarkGpuTime() { return 0; }
    virtual double GpuMsBetween(unsigned /*from*/, unsigned /*to*/) { return 0; }
    virtual void ReleaseTimeMarks() {}

    // While set, blits into `target` (null = the screen) draw inside `pixelRect`
    // only: a camera's image hooks write back into the camera's own part of a
    // shared target. Cleared with an empty rectangle.
    void SetBlitRect(const std::shared_ptr<RenderTexture>& target, std::optional<Rect> pixelRect) {
        blitTarget_ = target.get();
        blitRect_ = pixelRect;
    }
    std::optional<Rect> BlitRectFor(const std::shared_ptr<RenderTexture>& target) const {
        return blitRect_ && blitTarget_ == target.get() ? blitRect_ : std::nullopt;
    }

protected:
    // Becomes current; the device current before comes back when this one goes.
    RenderDevice();

private:
    std::shared_ptr<RenderTexture> screenTarget_;
    const RenderTexture* blitTarget_ = nullptr;
    std::optional<Rect> blitRect_;
    RenderDevice* previous_ = nullptr;
};

} // namespace Engine
