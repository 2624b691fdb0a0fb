#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Where a frame's time goes: CPU and GPU milliseconds per camera and per scene
// layer (the top scene object a draw belongs to) within it. GPU times come from
// the device's timestamp marks, read back when the frame ends, which waits for
// the GPU: profiling costs the overlap of CPU and GPU, so it is off unless
// NOCTILO_FRAME_PROFILE=1 is set or Enable is called. With the variable set,
// the log gets a table of per-frame averages once a second.
//
// Main thread only.
class FrameProfile {
public:
    struct Row {
        std::string name;
        double cpuMs = 0; // per frame it ran in
        double gpuMs = 0;
        double draws = 0;
        int frames = 0;
    };

    static bool Enabled();
    static void Enable(bool on);

    // Times what runs while it lives, under `name`; does nothing when profiling is off.
    class Scope {
    public:
        explicit Scope(std::string name);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        void AddDraws(int draws) { draws_ += draws; }

    private:
        bool on_ = false;
        std::string name_;
        double cpuStart_ = 0;
        unsigned gpuStart_ = 0;
        int draws_ = 0;
    };

    // Reads the frame's GPU marks into the running averages; once a second
    // logs them when the environment asked for it.
    static void EndFrame();
    // The averages since the last call (or the last log), in the order first
    // seen; starts them again.
    static std::vector<Row> TakeAverages();
    // The averages as a text table, one row a line.
    static std::string Table(const std::vector<Row>& rows);
};

} // namespace Engine
