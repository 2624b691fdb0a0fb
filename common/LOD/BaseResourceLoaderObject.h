#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/Scene/Component.h"

namespace Morvane {

// A component that keeps its object's resources at the LOD its owner needs:
// when the needed LOD differs from the one loaded or loading, it loads the
// new one. With isAutoLoad it asks NeededLOD every frame, else the owner calls
// LoadResources. Main thread.
class BaseResourceLoaderObject : public Engine::Component {
public:
    bool isAutoLoad = false;
    bool IsLoading = false;
    std::function<void(std::int32_t)> LoadingComplete;
    std::function<void(std::int32_t)> LoadingFailed;
    std::function<std::int32_t()> NeededLOD;
    std::int32_t targetLOD = -1; // -1: nothing

    // targetLOD when the owner gives a needed LOD, else none.
    std::optional<std::int32_t> Lod() const {
        return NeededLOD ? std::optional<std::int32_t>(targetLOD) : std::nullopt;
    }
    bool CacheZeroLodIsEnabled() const { return _cacheZeroLodIsEnabled; }
    void CacheZeroLodIsEnabled(bool value) {
        _cacheZeroLodIsEnabled = value;
        if (!value) ClearLodCache();
    }

    void LoadResources() {
        std::int32_t needed = NeededLOD ? NeededLOD() : 0;
        if (needed == targetLOD) return;
        targetLOD = needed;
        IsLoading = true;
        LoadTargetLOD();
    }

    virtual void LoadTargetLOD() {}
    virtual void UnloadResources() { targetLOD = -1; }
    virtual bool IsReady() const { return true; }
    virtual void ClearLodCache() {}

    void Start() override { IsLoading = false; }
    void Update() override {
        if (isAutoLoad) LoadResources();
    }

protected:
    bool _cacheZeroLodIsEnabled = false;
};

} // namespace Morvane
