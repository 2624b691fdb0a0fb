#pragma once
#include <limits>

namespace Engine {

// What the frames ask of the host's frame rate. A host that rests (see
// RestPolicy) draws slowly while nothing moves; whatever animates tells it
// here, each frame it animates, and the host reads and clears the answers
// after the frame. Hosts that never rest ignore it all. Main thread, except Wake.
class FrameDemand {
public:
    // What one frame asked.
    struct Asked {
        bool fullRate = false;
        // Frames per second something needs (0 when nothing asked).
        double rate = 0.0;
        // Pixels per second the fastest visible drift moves.
        double drift = 0.0;
        // Seconds from the end of the frame to a wait that ends (a timer).
        double dueIn = std::numeric_limits<double>::infinity();
    };

    // Something moves on screen this frame: the next frames come at the full rate.
    static void KeepFullRate();
    // Something needs at least this many frames per second for now.
    static void NeedRate(double framesPerSecond);
    // Something visible drifts by this many pixels per second; the host turns
    // it into a rate (RestPolicy).
    static void Drift(double pixelsPerSecond);
    // A wait ends this many seconds from now: a frame should run then.
    static void DueIn(double seconds);
    // Any thread: a frame as soon as possible (work was posted to the main
    // thread, a download finished). It does not by itself end a rest.
    static void Wake();

    // For hosts: what the frame asked, cleared for the next one.
    static Asked Take();
    // The host's way of waking its wait; null when no host waits.
    static void SetWaker(void (*waker)());
    // Whether the current frame follows a rest, so its step says nothing of how
    // fast frames can be drawn (a frame-rate meter skips it).
    static bool AfterRest();
    static void SetAfterRest(bool afterRest);
    static void Reset();
};

} // namespace Engine
