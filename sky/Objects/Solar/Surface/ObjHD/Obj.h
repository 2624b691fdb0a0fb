#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "math/Vector3D.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Rendering/Bounds.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "sky/Objects/Solar/Surface/ObjHD/Polygon.h"

namespace Engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
class Transform;
} // namespace Engine

namespace Morvane::Sky {

class IViewer;
class Obj6;
class ObjTile;

// One cube face of one layer of the high-resolution globe: a fixed grid mesh
// on the unit sphere (shared by every face, triangles in quadtree order) whose
// cells are drawn by the face's tiles, one sub-mesh per tile; and the test of
// how much of a tile the sky camera sees. Main thread only.
class Obj : public Engine::Component {
public:
    enum class TileVisibility { Undefined = 0, TotalVisible = 1, PartlyVisible = 2, Invisible = 3, SmallSquare = 4 };

    struct SimpleTile {
        int x = 0, y = 0, level = 0, objIndex = 0;
        void LevelUp() {
            if (level == 0) return;
            x /= 2, y /= 2, --level;
        }
        std::string Description() const;
        bool operator==(const SimpleTile&) const = default;
    };
    struct SimpleTileComparer {
        size_t operator()(const SimpleTile& t) const {
            return static_cast<size_t>(static_cast<unsigned>(10000 * t.level + 100 * t.x + t.y + 100000 * t.objIndex));
        }
        static bool CompareSimpleTile(const SimpleTile& a, const SimpleTile& b) { return a.level < b.level; }
    };

    ~Obj() override;

    void Init(Obj6* owner, int layer, const std::string& faceName, int meshLevel, float radius,
              const Engine::Quaternion& rotation);

    // Tiles.
    ObjTile* FindTile(int x, int y, int level) const;
    ObjTile* GetTile(int x, int y, int level);
    void RemoveTile(ObjTile* tile);
    void RemoveTileImmediately(ObjTile* tile);
    void RemoveTiles();
    void RequestTexture(ObjTile& tile, int texType);
    void FixUpdate();
    void CleanData();
    static int CompareObjTile(const ObjTile& a, const ObjTile& b);
    bool ObjReady() const;

    // Visibility.
    void PrepareVertex();
    int PrepareVisibilityLists(int objIndex, int drawLevel);
    TileVisibility CheckTileVisibility(const SimpleTile& tile);
    Engine::Vector3 WorldToViewportPoint(const MathLib::Vector3D& fromCamera) const;

    void MeshRendererActive(bool on);
    void UpdateBounds(const Engine::Bounds& bounds);
    void LightUpdate();
    bool HasColor() const;
    Engine::Color MainColor() const;

    const std::shared_ptr<Engine::Mesh>& mesh() const { return mesh_; }
    Engine::MeshRenderer* meshRenderer() const { return meshRenderer_; }
    // The shared grid, built by the first face.
    static const std::vector<Engine::Vector3>& StatVertex() { return statVertex_; }
    static const std::vector<int>& StatTriangles() { return statTriangles_; }

    IViewer* Viewer = nullptr;
    bool LogEnabled = false;
    float NormalDotCamPntLimit = -0.1f;
    float NormalDotCamPntLimitWeak = -0.25f;
    float NormalDotCamFwdLimit = -0.1f;
    float NormalDotCamFwdLimitStrong = -0.75f;

    int curDrawLevel = 100;
    bool drawLevelUpdated = false;
    std::vector<Engine::Vector3> vertex, normal;
    int _maxLevel = 0, _maxVertex = 0, _layer = 0, objIndex = 0;
    std::vector<ObjTile*> tileList, removedTileList;
    std::vector<std::string> texTypeList;
    bool objNeedsUpdate = false;
    Engine::Ref<Obj6> owner;

private:
    struct Point {
        MathLib::Vector3D transformed, normalized;
        Engine::Vector3 screen;
    };
    // Every point the test reads, from one construction, once per pass.
    const Point& PointAt(int index);
    void AddTotalVisibleTile(const SimpleTile& tile, int drawLevel, int ownLevel);
    void Log(const std::string& line) const;

    static void BuildSharedGrid(int meshLevel);
    static inline std::vector<Engine::Vector3> statVertex_;
    static inline std::vector<Engine::Vector2> statUv_;
    static inline std::vector<int> statTriangles_;
    static inline int statMeshLevel_ = -1;
    static inline Polygon objTile_;

    std::shared_ptr<Engine::Mesh> mesh_;
    Engine::MeshFilter* meshFilter_ = nullptr;
    Engine::MeshRenderer* meshRenderer_ = nullptr;
    Engine::Quaternion nodeRotation_ = Engine::Quaternion::identity();
    std::vector<Point> points_;
    std::vector<unsigned> pointPass_;
    unsigned pass_ = 1;
    float worldScale_ = 1;
    // Columns of the scene-to-astro turn.
    MathLib::Vector3D sceneToAstro_[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Engine::Vector3 objPos_;
};

} // namespace Morvane::Sky
