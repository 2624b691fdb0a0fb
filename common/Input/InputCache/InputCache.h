#pragma once
#include <vector>

#include "common/Input/InputCache/InputInfo.h"

namespace Morvane::InputCapture {

// Recorded input frames, in the order they were captured; empty when created.
struct InputCache {
    std::vector<InputInfo> Cache;
};

} // namespace Morvane::InputCapture
