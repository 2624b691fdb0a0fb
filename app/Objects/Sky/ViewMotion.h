#pragma once
#include "math/QuaternionD.h"

namespace Morvane::Noctilo {

// How fast a camera's picture moves on screen, in pixels per second, for a
// window that rests while nothing moves: the camera's own turn or the sky's
// turn with the clock (whichever is faster: one of the two stays put on
// screen), plus the zoom at the screen's edge. The clock's turn alone is far
// below a pixel a second at a wide field and many pixels at a deep zoom.
class ViewMotion {
public:
    struct View {
        MathLib::QuaternionD rotation = MathLib::QuaternionD::identity();
        // Tangent of half the camera field, which spans `heightPixels`.
        double tan = 1.0;
        double heightPixels = 0.0;
        // Half the longer screen side, where a zoom moves the picture most.
        double edgePixels = 0.0;
        // The clock's date (Julian days); a view that does not turn with the sky keeps 0.
        double jdUtc = 0.0;
    };

    // The Earth's turn against the stars per day of the clock, radians.
    static double SiderealTurn(double days);

    // Once a frame with the view as drawn and the frame's real step (seconds);
    // the speed since the last step, 0 for the first one or a step of no time.
    double Step(const View& view, double dt);
    double PixelsPerSecond() const { return speed_; }

private:
    View last_;
    bool started_ = false;
    double speed_ = 0.0;
};

} // namespace Morvane::Noctilo
