#pragma once
#include <string>

namespace Morvane::Service::Core {

// The installation's viewer identifier: a random GUID made once and kept in
// the default settings store.
class ViewerState {
public:
    static constexpr const char* IdKey = "ViewerState.Id";
    static std::string Id();
    // Forgets the value held in memory; for tests.
    static void ResetForTests();
};

} // namespace Morvane::Service::Core
