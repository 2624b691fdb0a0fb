#pragma once
#include <cstddef>

#include "common/Input/InputManagers/CacheInputManager.h"

namespace Morvane::InputCapture {

// Plays a recording back one frame per frame; after its last frame there is
// no input at all. Without a recording given, it loads the one at cachePath
// (InputCache::DefaultPath() unless set) when it wakes.
class ReplayInputManager : public CacheInputManager {
public:
    void Play(InputCache recording);
    // Recorded frames not yet played.
    size_t Remaining() const { return _cache.Cache.size() - next_; }
    bool Finished() const { return next_ >= _cache.Cache.size(); }

    void Awake() override;

protected:
    void NextFrame() override;
    bool Records() const override { return false; }

private:
    bool given_ = false;
    size_t next_ = 0;
};

} // namespace Morvane::InputCapture
