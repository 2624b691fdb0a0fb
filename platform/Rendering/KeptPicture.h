#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Rendering/MaterialPropertyBlock.h"
#include "platform/Rendering/RenderTexture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Material;
class Mesh;
class Renderer;

// The picture that a run of renderers drew first onto a camera's cleared target,
// kept so that the camera copies it back while nothing they draw has changed,
// instead of drawing them again: a software rasteriser pays for every pixel a
// layer covers, and a copy of the whole screen costs a small part of a layer
// drawn over it. The picture is drawn once the run has stood still for a frame;
// while it moves it is drawn as usual, since a picture would not last.
//
// Renderers share one KeptPicture to form a run. Its draws must write no depth
// (the picture has none), and their shaders may read no global value (globals
// are not compared; global keywords are). Every matrix value of their materials
// and blocks is taken as a projection onto the screen: the picture stands while
// each moves no point of the screen by more than `pixelTolerance`.
class KeptPicture {
public:
    // What a draw of the run depends on.
    struct Draw {
        const Renderer* renderer = nullptr;
        const Mesh* mesh = nullptr;
        uint64_t meshVersion = 0;
        int subMesh = 0;
        const Material* material = nullptr;
        MaterialPropertyBlock values;
        std::vector<std::string> keywords;
        Matrix4x4 modelViewProjection;
        // Each texture the draw reads, with what changes its sampling.
        std::vector<std::pair<const void*, uint64_t>> textures;
    };

    // One frame's run: the camera, its target's size and clear colour, the draws.
    struct Frame {
        int64_t camera = 0;
        int width = 0, height = 0;
        Color background;
        std::vector<std::string> globalKeywords;
        std::vector<Draw> draws;
    };
    enum class Use {
        Copy,         // the picture holds the frame's run
        DrawAndKeep,  // the run stood still since the last frame: draw it into Target() and copy
        DrawDirectly, // the run is moving: a kept picture would be drawn again next frame
    };

    explicit KeptPicture(float pixelTolerance = 0.25f) : tolerance_(pixelTolerance) {}

    static Draw Capture(const Renderer& renderer, const Mesh& mesh, int subMesh, const Material& material,
                        const Matrix4x4& modelViewProjection);
    // What to do with this frame's run; remembers it as the last frame.
    Use Next(Frame frame);
    // The target to draw the run into afresh, of the size and colour format given.
    std::shared_ptr<RenderTexture> Target(int width, int height, RenderTextureFormat format);
    // The picture now holds the last frame's run (drawn into Target()).
    void Drawn();
    // The picture last drawn; null before the first.
    const std::shared_ptr<RenderTexture>& picture() const { return target_; }
    // How often the run was drawn into the picture.
    uint64_t drawCount() const { return drawCount_; }

    // The largest move in pixels of a point of the screen that `a` puts there, put by `b`.
    static float LargestMove(const Matrix4x4& a, const Matrix4x4& b, int width, int height);

private:
    bool SameDraw(const Draw& a, const Draw& b, int width, int height) const;
    bool SameFrame(const Frame& a, const Frame& b) const;

    float tolerance_;
    std::shared_ptr<RenderTexture> target_;
    std::optional<Frame> held_, last_;
    uint64_t drawCount_ = 0;
};

} // namespace Engine
