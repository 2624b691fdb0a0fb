#pragma once
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "math/Vector3D.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Core/Geometry/Vector4.h"
#include "platform/Rendering/Bounds.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "sky/Objects/Solar/Surface/ObjHD/Obj.h"
#include "sky/Objects/Solar/Surface/ObjHD/Obj6Layer.h"

namespace Morvane::Sky {

class IViewer;
class Obj6Layer;
class ObjTile;

// The high-resolution globe of one body, node "HiSurface": layers of six
// cube faces whose quadtree is refined, pass after pass, where the sky camera
// sees the body, up to the draw level the owner sets each frame. A pass of
// one layer takes 21 frames (one face's work per frame). Tile images come
// from the body's tile pack in the content storage folder. Main thread only.
class Obj6 : public Engine::Component {
public:
    static constexpr int kFramesPerLayerPass = 21;

    struct FaceSpec {
        const char* name;
        Engine::Quaternion rotation;
    };
    static const std::vector<FaceSpec>& Faces();

    // The folder of a body's pack under the storage folder; none for a name
    // that could leave it.
    static std::optional<std::string> PackFolder(const std::string& storage, const std::string& bodyName);
    // The content-pack storage folder: "Storage" under the persistent data folder, made when missing.
    // A pack not found there is looked for in "Storage" under the streaming assets.
    static std::string StorageFolder();

    void Init(const std::string& bodyName, int maxTexLevel, int maxMeshLevel, IViewer* viewer);
    int AddLayer(const std::vector<std::string>& texTypes, const std::string& shaderName, const std::string& layerName);
    void SetCommonDrawLayer(int target);
    void SetDrawLevelLimit(int level) { commonDrawLevelLimiter = level; }
    void ResetDrawLevelLimit() { commonDrawLevelLimiter = _maxTexLevel; }
    void SetLightPos(Engine::Vector4 v);
    void SetLightDir(Engine::Vector4 v);
    void SetShadow(float v);
    void SetColorForLayer(int layer, Engine::Color color);
    void SetAngleRotForLayer(float degrees, int layer);
    void ShouldRender(bool on);
    void UpdateBounds(const Engine::Bounds& bounds);
    bool IsReady() const;
    ObjTile* GetTileForLayer(int layer);
    void TileRemoved(ObjTile* tile, int layer);
    void MakeDrawTiles(const std::vector<Obj*>& faces, int drawLevel);

    void Update() override;
    void OnDisable() override;

    // Frames run by the update routine's passes; for tests.
    int passesDone() const { return passesDone_; }

    int _maxMeshLevel = 5;
    int _maxTexLevel = 4;
    std::string dirName;
    bool hasCamera = false;
    IViewer* _viewer = nullptr;
    Engine::Vector4 lightDir, lightPos;
    float shadow = 0;
    std::vector<Engine::Ref<Obj6Layer>> layers;
    int commonDrawLevel = 0;
    int commonDrawLevelLimiter = 4;
    std::vector<Obj::SimpleTile> totalVisibleTiles, partlyVisibleTiles;
    std::unordered_set<Obj::SimpleTile, Obj::SimpleTileComparer> drawTiles;
    MathLib::Vector3D camPos, camForward;
    Engine::Vector3 cameraCenterView;
    MathLib::Vector3D solarObjectPosition, objectTransformPosition, roundingCompensation;
    bool objectsUpdating = false;
    // The body's radius in the viewer's units for the visibility test; 0 takes the faces' world scale.
    double radius = 0;

private:
    Engine::Routine UpdateObjects();
    void LightUpdate();
    void CollectDrawTiles(int drawLevel);
    void ReplaceTiles(const std::vector<Obj*>& faces);

    int passesDone_ = 0;
};

} // namespace Morvane::Sky
