// Every sky test sees objects with their path sources, as the app does after start-up.
#include "sky/Objects/Lines/TrajectorySources.h"

namespace {

const bool kInstalled = [] {
    Morvane::Sky::TrajectorySources::Install();
    return true;
}();

} // namespace
