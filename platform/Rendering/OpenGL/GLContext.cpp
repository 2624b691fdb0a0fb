/*
 * Makes an OpenGL 4.5 core context without a window, through EGL's surfaceless platform. Create
 * opens a display and asks it for a context; if either step fails it repeats both once with Mesa's
 * software rasteriser forced. The result is made current before its version is checked, and a
 * failure gives a log line and null.
 */
#include "platform/Rendering/OpenGL/GLContext.h"

#include "platform/Core/Debug.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

// Mesa's drivers keep caches for the life of the process, and LLVM's JIT in the
// software rasteriser does as well; none of it is ours to free.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\nleak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libGLX_mesa.so\n"
           "leak:libglapi.so\nleak:libdrm\nleak:libX11.so\nleak:libSDL2\nleak:libdbus\nleak:libfontconfig\n";
}
#endif

namespace Engine {

std::string GLContext::Describe() {
    // glGetString gives null when no context is current, and a std::string cannot be built from
    // null.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

namespace {

bool HasClientExtension(const char* name) {
    const char* all = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!all) return false;
    size_t n = std::strlen(name);
    // A hit counts only as a whole word, between spaces or the ends of the list, so a name that is
    // the start of a longer extension does not match it.
    for (const char* p = all; (p = std::strstr(p, name)) != nullptr; p += n)
        if ((p == all || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

EGLDisplay OpenSurfaceless() {
    if (!HasClientExtension("EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
    EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d == EGL_NO_DISPLAY) return d;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(d, &major, &minor)) return EGL_NO_DISPLAY;
    return d;
}

EGLContext CreateCore(EGLDisplay d) {
    // EGL creates OpenGL ES contexts unless desktop OpenGL is bound first.
    if (!eglBindAPI(EGL_OPENGL_API)) return EGL_NO_CONTEXT;
    const EGLint attributes[] = {
        EGL_CONTEXT_MAJOR_VERSION,           4,       EGL_CONTEXT_MINOR_VERSION, 5, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    return eglCreateContext(d, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
}

} // namespace

std::unique_ptr<HeadlessGLContext> HeadlessGLContext::Create() {
    EGLDisplay d = OpenSurfaceless();
    EGLContext c = d != EGL_NO_DISPLAY ? CreateCore(d) : EGL_NO_CONTEXT;
    if (c == EGL_NO_CONTEXT) {
        // A GPU driver that cannot give a core context: try Mesa's software rasteriser.
        if (d != EGL_NO_DISPLAY) eglTerminate(d);
        // Must be set before the display is opened again. It changes the environment of the whole
        // process and stays set.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        d = OpenSurfaceless();
        c = d != EGL_NO_DISPLAY ? CreateCore(d) : EGL_NO_CONTEXT;
    }
    if (c == EGL_NO_CONTEXT) {
        // The error code is that of the latest EGL call, so it is read before eglTerminate below
        // can replace it.
        Debug::LogError("HeadlessGLContext.Create: no EGL surfaceless display with OpenGL 4.5 core (EGL error 0x" + [] {
            char b[16];
            std::snprintf(b, sizeof b, "%x", static_cast<unsigned>(eglGetError()));
            return std::string(b);
        }() + ")");
        if (d != EGL_NO_DISPLAY) eglTerminate(d);
        return nullptr;
    }
    std::unique_ptr<HeadlessGLContext> ctx(new HeadlessGLContext);
    // From here the object owns the context, so the early return below destroys it through the
    // destructor.
    ctx->display_ = d;
    ctx->context_ = c;
    // epoxy_gl_version needs a current context, hence the order; it reports 4.5 as 45.
    if (!ctx->MakeCurrent() || epoxy_gl_version() < 45) {
        Debug::LogError("HeadlessGLContext.Create: the context could not be made current as OpenGL 4.5");
        return nullptr;
    }
    return ctx;
}

bool HeadlessGLContext::MakeCurrent() {
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_)) == EGL_TRUE;
}

HeadlessGLContext::~HeadlessGLContext() {
    if (!display_) return;
    // Released first, because EGL puts off destroying a context that is still current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, static_cast<EGLContext>(context_));
    // The display is shared by every context of the process; it stays initialised.
}

} // namespace Engine
