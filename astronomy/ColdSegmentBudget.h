#pragma once
#include <cstdint>

namespace Morvane::Astronomy {

// While one lives on a thread, the position caches read there fill at most
// `segments` cold spline segments between them; a cache refused answers from
// its model at the date itself and fills its segment in a later frame. After
// a time jump every body's segment is cold at once: the sky's frame then pays
// for one segment and a direct read a body, not a segment a body.
//
// Scopes nest; the innermost counts. Without one, caches fill every segment
// they are asked for, so their values do not depend on frames.
class ColdSegmentBudget {
public:
    explicit ColdSegmentBudget(int segments = 1);
    ~ColdSegmentBudget();
    ColdSegmentBudget(const ColdSegmentBudget&) = delete;
    ColdSegmentBudget& operator=(const ColdSegmentBudget&) = delete;

    static bool Active();
    // Takes a segment from the innermost scope; true when there was one left
    // or no scope is active.
    static bool TakeSegment();
    // Which scope is active: a new number for every scope on the thread, 0 for none.
    static uint64_t Serial();

private:
    ColdSegmentBudget* _outer;
    int _left;
    uint64_t _serial;
};

} // namespace Morvane::Astronomy
