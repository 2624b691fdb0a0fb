#pragma once
#include <cstdint>
#include <functional>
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
        // When set, the run goes on after `frames` until this has answered false
        // for `settleFrames` frames in a row (fades after a load), at most
        // `settleSeconds` more; for pictures that must show what loads brought.
        std::function<bool()> busy;
        int settleFrames = 120;
        double settleSeconds = 30.0;
    };
    // False (with a log line) when there is no context or the screenshot cannot be written.
    static bool Run(HeadlessPlayer& player, const Options& options);
    // Writes the PNG through a temporary file beside `path`, so a failed write leaves no partial file.
    static bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

private:
    static void Settle(const Options& options, int idleFrames, const std::function<bool()>& running,
                       const std::function<void()>& step);
};

} // namespace Engine
