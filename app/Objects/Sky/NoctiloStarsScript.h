#pragma once
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Stars/StarsScript.h"

#include <cstdint>

namespace Morvane::Sky {
class SkyObjectsDataProvider;
}

namespace Morvane::Noctilo {

// The app's star field: an additional buffer b sizes, fades and limits its stars
// like ordinary buffer b - usualBuffers + 1, and an appended star is sized by
// its magnitude index x 0.5. It follows the object set: every star the set
// reports is appended when no buffer holds it yet, the catalogue's stars that
// the prepared buffers lack (those added after they were made) among them.
class NoctiloStarsScript : public Sky::StarsScript {
public:
    static float MagnitudeScale(const Sky::StarEntry& star);
    float RadiusScale(int bufferIndex, float magnitude, float scale) override;
    void SetStarParameters(float magnitude, float scale) override;
    void AddStar(const Sky::StarEntry& star) override;
    using StarsScript::AddStar;
    static void RegisterComponentType();

    // Listens to the set, then merges the catalogue's additional mesh stars
    // into it, which reports them back here. Once per field.
    void TakeObjects(Sky::IObjects& objects, Sky::SkyObjectsDataProvider* provider);
    // First frame: the registry's object set (the sky core makes it while
    // the scene wakes), then the sprites and the twinkle state.
    void Start() override;
    void OnDestroy() override;

private:
    void OnObjectsUpdated(Sky::SkyObjectType kind, const Sky::SkyObjectPtrs& changed);

    Sky::IObjects* objects_ = nullptr;
    std::uint64_t objectsListener_ = 0;
    int Follows(int bufferIndex) const {
        return bufferIndex < usualBuffers ? bufferIndex : bufferIndex - usualBuffers + 1;
    }
};

} // namespace Morvane::Noctilo
