#pragma once
#include <memory>
#include <string>

namespace Engine {

// An OpenGL 4.5 core context that is current on the creating thread.
class GLContext {
public:
    virtual ~GLContext() = default;
    virtual bool MakeCurrent() = 0;
    // Presents the back buffer; nothing for off-screen contexts.
    virtual void SwapBuffers() {}
    // "4.5 (Core Profile) Mesa ..." and the renderer's name, for log lines.
    static std::string Describe();
};

// A context with no window and no display: EGL on Mesa's surfaceless platform
// (software rendering when there is no GPU). Everything is drawn into render
// textures or the off-screen frame the frame renderer keeps.
class HeadlessGLContext final : public GLContext {
public:
    ~HeadlessGLContext() override;
    // Null (with a log line) when no EGL display or 4.5 core context can be had.
    static std::unique_ptr<HeadlessGLContext> Create();
    bool MakeCurrent() override;

private:
    HeadlessGLContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
};

} // namespace Engine
