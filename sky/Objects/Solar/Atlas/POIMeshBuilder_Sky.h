#pragma once
#include <memory>

namespace Engine {
class Font;
class Mesh;
} // namespace Engine

namespace Morvane {
class POIMeshBuilder;
}

namespace Morvane::Sky {

struct FeatureData;

// Feature labels bent onto the globe: a one-line text mesh laid on a patch
// of the unit sphere a little above the ground, centred on the feature, its
// letters along the circles of latitude. Main thread only.
class POIMeshBuilder_Sky {
public:
    static std::shared_ptr<Engine::Mesh> MakeMesh(POIMeshBuilder& builder, const FeatureData& feature,
                                                  const std::shared_ptr<Engine::Font>& font, int fontSize);
    static void MakeSphericalMesh(const FeatureData& feature, Engine::Mesh* textMesh);
};

} // namespace Morvane::Sky
