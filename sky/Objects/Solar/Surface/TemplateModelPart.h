#pragma once
#include <string>
#include <vector>

#include "platform/Core/Geometry/Color.h"
#include "platform/Scene/Component.h"

namespace Morvane::Sky {

// One part of a model template whose mesh travels inside the template itself:
// flat lists of positions (x, y, z per vertex), one normal per vertex and three
// indices per triangle, in units of the body's radius. The part is drawn with
// the template surfaces' shader under its own material name and colour, so a
// tint is remembered per part. Builds its mesh and material once, when it
// wakes; malformed lists give no mesh and a log line. Main thread only.
class TemplateModelPart : public Engine::Component {
public:
    static constexpr const char* kShader = "Surface/Template";

    std::vector<float> vertices;
    std::vector<float> normals;
    std::vector<int> triangles;
    std::string materialName;
    Engine::Color color{1, 1, 1, 1};

    static void RegisterComponentType();
    // Whole triples, a normal for every vertex and every index naming a vertex.
    bool IsWellFormed() const;
    void Awake() override;
};

} // namespace Morvane::Sky
