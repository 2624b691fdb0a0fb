#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class HeadlessPlayer;

// Runs frames off screen on a headless GL context: cameras without a target draw
// into an off-screen screen of the given size, which can be saved as a PNG.
class HeadlessHost {
public:
    struct Options {
        int frames = 3;
        int width = 1280;
        int height = 720;
        std::string screenshot; // "" = none
    };
    // False (with a log line) when there is no context or the screenshot cannot be written.
    static bool Run(HeadlessPlayer& player, const Options& options);
    // Writes the PNG through a temporary file beside `path`, so a failed write leaves no partial file.
    static bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
};

} // namespace Engine
