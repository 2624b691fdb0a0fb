/*
 * Keeps a per-thread stack of budgets, linked through the objects themselves, so no lock is
 * needed.
 */
#include "astronomy/ColdSegmentBudget.h"

namespace Morvane::Astronomy {

namespace {
thread_local ColdSegmentBudget* tInnermost = nullptr;
thread_local uint64_t tScopes = 0;
} // namespace

// The enclosing scope is remembered before this one replaces it; scopes must therefore end in
// reverse order of creation. Serials start at 1.
ColdSegmentBudget::ColdSegmentBudget(int segments) : _outer(tInnermost), _left(segments), _serial(++tScopes) {
    tInnermost = this;
}

ColdSegmentBudget::~ColdSegmentBudget() { tInnermost = _outer; }

bool ColdSegmentBudget::Active() { return tInnermost != nullptr; }

bool ColdSegmentBudget::TakeSegment() {
    if (!tInnermost) return true;
    if (tInnermost->_left <= 0) return false;
    --tInnermost->_left;
    return true;
}

uint64_t ColdSegmentBudget::Serial() { return tInnermost ? tInnermost->_serial : 0; }

} // namespace Morvane::Astronomy
