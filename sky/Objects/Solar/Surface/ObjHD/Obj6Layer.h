#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Core/Geometry/Color.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "sky/Objects/Solar/Surface/ObjHD/ObjTextureManager.h"
#include "sky/Objects/Solar/Surface/ObjHD/ObjTileManager.h"

namespace Engine {
class Shader;
}

namespace Morvane::Sky {

class IViewer;
class Obj;

// One layer of the high-resolution globe (the ground, the clouds): six faces,
// a tile pool and an image queue of its own, turned about the up axis by
// angleRot + angleDisp degrees. Main thread only.
class Obj6Layer : public Engine::Component {
public:
    void Init(IViewer* viewer);
    void UpdateOrder();
    void SetColor(Engine::Color color);
    void AngleRot(float degrees);
    void Update() override;
    void OnDestroy() override;

    std::array<Engine::Ref<Obj>, 6> objArray{};
    std::string shaderString;
    std::shared_ptr<Engine::Shader> sh;
    float angleRot = 0;
    float angleDisp = 0;
    std::vector<std::string> texType;
    std::unique_ptr<ObjTileManager> tileManager;
    std::unique_ptr<ObjTextureManager> textureManager;
    Engine::Color mainColor;
    bool hasColor = false;

private:
    void ApplyRotation();
};

} // namespace Morvane::Sky
