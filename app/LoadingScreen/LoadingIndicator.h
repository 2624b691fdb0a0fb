#pragma once

namespace Morvane::Noctilo {

// The progress indicator of the loading screen; the screen shows no progress.
class LoadingIndicator {
public:
    void Add() {}
    void SetProgress(float) {}
    void Remove() {}
};

} // namespace Morvane::Noctilo
