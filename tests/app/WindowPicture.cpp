/*
 * Reads the test window's picture back from the X server and writes pictures to disk as PNG files.
 * The capture cuts the window's rectangle out of the root window, so it holds what the screen
 * shows there. When a step fails the picture stays empty, and the writer then skips the file but
 * still answers its path.
 */
#include "tests/app/WindowPicture.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/PngFile.h"

// Xlib's macros (None, Success, Status...) stay in this file.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace TestSupport {

ScreenPicture CaptureWindow() {
    ScreenPicture picture;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) return picture;
    int left = 0, top = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window, &left, &top);
    SDL_GL_GetDrawableSize(window, &width, &height);
    // A connection of its own, separate from SDL's, which is why it is also closed here.
    Display* display = XOpenDisplay(std::getenv("DISPLAY"));
    if (!display) return picture;
    XSync(display, False);
    XImage* image = XGetImage(display, DefaultRootWindow(display), left, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image) {
        picture.width = width;
        picture.height = height;
        picture.pixels.resize(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                // X counts rows from the top, the picture from the bottom. In a picture 4 wide and
                // 3 high, the pixel at x 1, y 0 lands at index 2 * 4 + 1 = 9.
                picture.pixels[static_cast<size_t>(height - 1 - y) * width + x] =
                    Engine::Color32(static_cast<uint8_t>((p >> 16) & 0xFF), static_cast<uint8_t>((p >> 8) & 0xFF),
                                    static_cast<uint8_t>(p & 0xFF), 255);
            }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return picture;
}

std::string KeepPicture(const ScreenPicture& picture, const std::string& name) {
    const std::filesystem::path folder = NOCTILO_TEST_PICTURES;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string path = (folder / (name + ".png")).string();
    if (!picture.pixels.empty()) WritePng(path, picture.pixels, picture.width, picture.height);
    return path;
}

} // namespace TestSupport
