/*
 * Draws one face of a globe as a single mesh whose triangles are shared out among quadtree tiles,
 * and finds which of those tiles the sky camera sees. Init has to run first; after it GetTile and
 * RemoveTile change tileList and raise objNeedsUpdate, and FixUpdate turns the list into
 * sub-meshes and materials and lowers the flag. For visibility, PrepareVertex opens a pass and
 * PrepareVisibilityLists then walks the quadtree from the root, appending to the owner's lists
 * without clearing them. Grid, triangles and test polygon are static, so the faces share them.
 */
#include "sky/Objects/Solar/Surface/ObjHD/Obj.h"

#include "platform/Core/Debug.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Solar/Surface/ObjHD/Obj6.h"
#include "sky/Objects/Solar/Surface/ObjHD/Obj6Layer.h"
#include "sky/Objects/Solar/Surface/ObjHD/ObjTile.h"
#include "sky/Objects/Solar/Surface/ObjHD/ObjUtils.h"
#include "sky/Scene/IViewer.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

namespace {

// Null when the owner is gone, the number is out of range or the slot is empty; callers treat all
// three as having no layer.
Obj6Layer* LayerOf(const Engine::Ref<Obj6>& owner, int layer) {
    if (!owner || layer < 0 || layer >= static_cast<int>(owner->layers.size())) return nullptr;
    return owner->layers[static_cast<size_t>(layer)].get();
}

MathLib::Vector3D D(const Engine::Vector3& v) { return MathLib::Vector3D(v.x, v.y, v.z); }

// A point given from the camera in pixels from the screen centre, x right, y up, and its depth
// (positive in front): the sky camera's perspective, Tan() being the tangent of half its height.
Engine::Vector3 ScreenCenteredPoint(const IViewer& viewer, const MathLib::Vector3D& fromCamera) {
    const MathLib::Vector3D c = MathLib::QuaternionD::Inverse(viewer.Rotation()) * fromCamera;
    // Only the divisor is kept away from zero. The returned z is the real depth, so callers can
    // still tell a point behind the camera by its sign.
    const double depth = std::fabs(c.z) < 1e-12 ? 1e-12 : c.z;
    // Pixels per unit of length at this depth. With height 1000, Tan() 0.5 and depth 2, k is 500,
    // so a point 1 unit up lands 500 pixels up, at the screen's top edge.
    const double k = viewer.Height() / 2 / viewer.Tan() / depth;
    return Engine::Vector3(static_cast<float>(c.x * k), static_cast<float>(c.y * k), static_cast<float>(c.z));
}

} // namespace

std::string Obj::SimpleTile::Description() const {
    return "(" + std::to_string(level) + "_" + std::to_string(x) + "_" + std::to_string(y) + ")";
}

Obj::~Obj() {
    // Tiles are the layer's; they can only be handed back while it still holds them.
    if (!LayerOf(owner, _layer)) return;
    // Each queued tile is also in tileList, so the loop below reaches it. Taking tiles from the
    // back removes the deepest levels first, children before their parents.
    removedTileList.clear();
    while (!tileList.empty()) RemoveTileImmediately(tileList.back());
}

// Lays a square grid on the cube face z = -0.5 and pushes each point out to the unit sphere. Level
// 2 gives 5 points a side, with b and c running from -0.5 to 0.5 in steps of 0.25.
void Obj::BuildSharedGrid(int meshLevel) {
    const int v = (1 << meshLevel) + 1;
    statVertex_.assign(static_cast<size_t>(v * v), Engine::Vector3());
    statUv_.assign(statVertex_.size(), Engine::Vector2());
    for (int i = 0; i < v; ++i)
        for (int j = 0; j < v; ++j) {
            const float b = static_cast<float>(i - v / 2) / static_cast<float>(v - 1);
            const float c = static_cast<float>(j - v / 2) / static_cast<float>(v - 1);
            Engine::Vector3 p(c, b, -0.5f);
            const float m = p.magnitude();
            statVertex_[static_cast<size_t>(i * v + j)] = m < 1e-5f ? Engine::Vector3() : p / m;
            statUv_[static_cast<size_t>(i * v + j)] = Engine::Vector2(
                static_cast<float>(j) / static_cast<float>(v - 1), static_cast<float>(i) / static_cast<float>(v - 1));
        }
    statTriangles_.assign(static_cast<size_t>((v - 1) * (v - 1) * 6), 0);
    for (int j = 0; j < v - 1; ++j)
        for (int i = 0; i < v - 1; ++i) {
            const int c = i + j * v;
            // Cells are stored by quadtree index, not row by row, so the cells of a tile at any
            // level form one unbroken run that FixUpdate can copy by start and length.
            const size_t at = static_cast<size_t>(6 * ObjUtils::XYToIndex(i, j));
            const int cell[6] = {c, c + v, c + 1, c + v + 1, c + 1, c + v};
            std::copy(cell, cell + 6, statTriangles_.begin() + static_cast<std::ptrdiff_t>(at));
        }
    statMeshLevel_ = meshLevel;
}

// Turns the shared grid into this face by rotation, scales it to the radius and builds the mesh
// with its tangents. All faces need the same meshLevel, since FixUpdate cuts up the one shared
// triangle list by this face's own _maxLevel.
void Obj::Init(Obj6* owner_, int layer, const std::string& faceName, int meshLevel, float radius,
               const Engine::Quaternion& rotation) {
    owner = owner_;
    _layer = layer;
    _maxLevel = meshLevel;
    _maxVertex = (1 << meshLevel) + 1;
    // The owner must already hold this layer here; otherwise texTypeList stays empty, and removing
    // a tile later skips no textures.
    if (Obj6Layer* l = LayerOf(owner, layer)) texTypeList = l->texType;
    sceneObject()->SetName(faceName);
    meshFilter_ = GetOrAddComponent<Engine::MeshFilter>();
    meshRenderer_ = GetOrAddComponent<Engine::MeshRenderer>();
    mesh_ = std::make_shared<Engine::Mesh>();
    mesh_->SetName(faceName);
    if (statMeshLevel_ != meshLevel) BuildSharedGrid(meshLevel);

    const size_t count = statVertex_.size();
    normal.resize(count);
    vertex.resize(count);
    for (size_t k = 0; k < count; ++k) {
        normal[k] = rotation * statVertex_[k];
        vertex[k] = normal[k] * radius;
    }
    // Tangents follow longitude, so a bump map on the longitude-latitude grid lights the right way.
    std::vector<Engine::Vector2> lonLat(count);
    for (size_t k = 0; k < count; ++k) {
        const Engine::Vector3 n = normal[k];
        const double lon = std::atan2(n.z, n.x) * 180 / M_PI;
        const double lat = std::atan2(n.y, std::sqrt(n.x * n.x + n.z * n.z)) * 180 / M_PI;
        // Maps longitude and latitude to the range 0 to 1: the normal (1, 0, 0) has both at 0 and
        // gets (0.5, 0.5).
        lonLat[k] = Engine::Vector2(static_cast<float>((lon + 180) / 360), static_cast<float>((lat + 90) / 180));
    }
    std::vector<Engine::Vector3> sDir(count), tDir(count);
    for (size_t t = 0; t + 2 < statTriangles_.size(); t += 3) {
        const int i1 = statTriangles_[t], i2 = statTriangles_[t + 1], i3 = statTriangles_[t + 2];
        const Engine::Vector3 e1 = vertex[size_t(i2)] - vertex[size_t(i1)],
                              e2 = vertex[size_t(i3)] - vertex[size_t(i1)];
        const Engine::Vector2 w1 = lonLat[size_t(i2)] - lonLat[size_t(i1)],
                              w2 = lonLat[size_t(i3)] - lonLat[size_t(i1)];
        const float d = w1.x * w2.y - w2.x * w1.y;
        // A triangle with no area in longitude and latitude has no usable direction; r = 0 makes
        // it add nothing instead of dividing by zero.
        const float r = std::fabs(d) < 1e-12f ? 0.0f : 1.0f / d;
        // s is the direction in which longitude grows across the triangle and u the one in which
        // latitude grows. Each vertex sums them over the triangles around it, which smooths the
        // tangents.
        const Engine::Vector3 s = (e1 * w2.y - e2 * w1.y) * r, u = (e2 * w1.x - e1 * w2.x) * r;
        for (int i : {i1, i2, i3}) sDir[size_t(i)] = sDir[size_t(i)] + s, tDir[size_t(i)] = tDir[size_t(i)] + u;
    }
    std::vector<Engine::Vector4> tangents(count);
    for (size_t k = 0; k < count; ++k) {
        const Engine::Vector3 n = normal[k], s = sDir[k];
        // Takes away the part of s along the normal, so the tangent lies flat on the sphere. If
        // nothing is left, the tangent becomes zero.
        Engine::Vector3 t = s - n * Engine::Vector3::Dot(n, s);
        const float m = t.magnitude();
        t = m < 1e-5f ? Engine::Vector3() : t / m;
        // The sign tells whether the cross product of normal and tangent runs with growing
        // latitude (1) or against it (-1).
        const float w = Engine::Vector3::Dot(Engine::Vector3::Cross(n, s), tDir[k]) < 0 ? -1.0f : 1.0f;
        tangents[k] = Engine::Vector4(t.x, t.y, t.z, w);
    }
    mesh_->SetVertices(vertex);
    mesh_->SetNormals(normal);
    mesh_->SetUV(statUv_);
    mesh_->SetTriangles(statTriangles_, 0);
    mesh_->SetTangents(tangents);
    meshFilter_->SetSharedMesh(mesh_);
    points_.assign(count, Point{});
    // pass_ starts at 1, so a mark of 0 makes every point count as not yet computed.
    pointPass_.assign(count, 0);
    // Submesh 0 holds the whole grid until the first FixUpdate, so the face stays hidden until
    // MeshRendererActive turns it on.
    meshRenderer_->SetEnabled(false);
}

ObjTile* Obj::FindTile(int x, int y, int level) const {
    for (ObjTile* t : tileList)
        if (t->x == x && t->y == y && t->level == level) return t;
    return nullptr;
}

// Returns the tile, creating it and any missing ancestors first. Asking for (5, 3) at level 3
// needs (2, 1) at level 2, (1, 0) at level 1 and (0, 0) at level 0. The result is null when the
// owner is gone or has no tile to give.
ObjTile* Obj::GetTile(int x, int y, int level) {
    if (ObjTile* found = FindTile(x, y, level)) {
        found->SetActive(true);
        return found;
    }
    ObjTile* parent = nullptr;
    if (level > 0) {
        parent = FindTile(x / 2, y / 2, level - 1);
        if (!parent) parent = GetTile(x / 2, y / 2, level - 1);
    }
    objNeedsUpdate = true;
    ObjTile* tile = owner ? owner->GetTileForLayer(_layer) : nullptr;
    if (!tile) return nullptr;
    tile->Init(x, y, level, this, parent);
    // Inserting before the first deeper tile keeps tileList sorted by level. ObjReady and
    // LightUpdate rely on finding the root at the front, and CleanData and the destructor on
    // finding the deepest tiles at the back.
    const auto at = std::find_if(tileList.begin(), tileList.end(), [level](ObjTile* t) { return t->level > level; });
    tileList.insert(at, tile);
    return tile;
}

// Only queues the tile, once however often it is asked. It stays in tileList and keeps its
// sub-mesh until RemoveTiles runs from FixUpdate or CleanData.
void Obj::RemoveTile(ObjTile* tile) {
    if (std::find(tileList.begin(), tileList.end(), tile) == tileList.end()) {
        Engine::Debug::Log("Obj.RemoveTile: Removing removed tile");
        return;
    }
    if (std::find(removedTileList.begin(), removedTileList.end(), tile) == removedTileList.end())
        removedTileList.push_back(tile);
    objNeedsUpdate = true;
}

void Obj::RemoveTileImmediately(ObjTile* tile) {
    const auto it = std::find(tileList.begin(), tileList.end(), tile);
    if (it == tileList.end()) {
        Engine::Debug::Log("Obj.RemoveTileImmediately: RemoveTileImmediately error");
        return;
    }
    tileList.erase(it);
    removedTileList.erase(std::remove(removedTileList.begin(), removedTileList.end(), tile), removedTileList.end());
    // Each texture type is skipped while the tile still has its data, before CleanData.
    // TileRemoved comes last, when neither list of this face holds the tile any more.
    if (Obj6Layer* l = LayerOf(owner, _layer); l && l->textureManager)
        for (int t = 0; t < static_cast<int>(texTypeList.size()); ++t) l->textureManager->Skip(*tile, t);
    tile->CleanData();
    if (owner) owner->TileRemoved(tile, _layer);
    objNeedsUpdate = true;
}

void Obj::RemoveTiles() {
    while (!removedTileList.empty()) {
        ObjTile* tile = removedTileList.front();
        // Taken off the queue before the call, because RemoveTileImmediately returns early for a
        // tile that is not in tileList and would leave it queued, so the loop would never end.
        removedTileList.erase(removedTileList.begin());
        RemoveTileImmediately(tile);
    }
}

void Obj::RequestTexture(ObjTile& tile, int texType) {
    if (Obj6Layer* l = LayerOf(owner, _layer); l && l->textureManager) l->textureManager->Load(tile, texType);
}

// Rebuilds the sub-meshes from tileList. Each tile draws its own cells except the quarters its
// children have taken over, so no area is drawn twice.
void Obj::FixUpdate() {
    RemoveTiles();
    mesh_->SetSubMeshCount(std::max<int>(1, static_cast<int>(tileList.size())));
    std::vector<std::shared_ptr<Engine::Material>> materials;
    std::vector<int> indices;
    static constexpr int kQuarter[4] = {0, 2, 1, 3};
    for (size_t k = 0; k < tileList.size(); ++k) {
        const ObjTile& tile = *tileList[k];
        // A tile covers 4 to the power of the levels below it. With _maxLevel 5, a level 3 tile
        // has 16 cells, so n = 96 and q = 24, and tileIndex 10 starts at index 960. No tile may be
        // deeper than _maxLevel, or the shift count would be negative.
        const int cells = 1 << (2 * (_maxLevel - tile.level));
        const int n = 6 * cells, q = n / 4, start = tile.tileIndex * cells * 6;
        indices.clear();
        // At the deepest level a tile is one cell of two triangles, which cannot be split into
        // quarters.
        if (tile.level >= _maxLevel) {
            indices.insert(indices.end(), statTriangles_.begin() + start, statTriangles_.begin() + start + n);
        } else {
            for (int i = 0; i < 4; ++i) {
                if (tile.childTileList[static_cast<size_t>(i)]) continue;
                // Child slots and quarters differ in order: slot 1 is quarter 2. In the example
                // with q = 24, a child in slot 1 leaves out the 24 indices from start + 48.
                const int from = start + q * kQuarter[i];
                indices.insert(indices.end(), statTriangles_.begin() + from, statTriangles_.begin() + from + q);
            }
        }
        // Sub-mesh k and material k belong to the same tile, so both are set even when four
        // children leave the tile no triangles.
        mesh_->SetTriangles(indices, static_cast<int>(k), false);
        materials.push_back(tile.mat);
    }
    // One sub-mesh remains when there are no tiles; it is emptied so the old triangles are not
    // drawn on.
    if (tileList.empty()) mesh_->SetTriangles({}, 0, false);
    meshRenderer_->SetSharedMaterials(std::move(materials));
    objNeedsUpdate = false;
}

// Shrinks the face to the front tile, the one with the lowest level, and rebuilds the mesh at
// once. A front tile that was already queued for removal goes as well.
void Obj::CleanData() {
    RemoveTiles();
    while (tileList.size() > 1) RemoveTileImmediately(tileList.back());
    FixUpdate();
}

int Obj::CompareObjTile(const ObjTile& a, const ObjTile& b) {
    if (a.level != b.level) return a.level < b.level ? -1 : 1;
    if (a.x != b.x) return a.x < b.x ? -1 : 1;
    if (a.y != b.y) return a.y < b.y ? -1 : 1;
    return 0;
}

// True once the root tile has a texture in each of its texList entries; an empty list also counts
// as ready.
bool Obj::ObjReady() const {
    if (tileList.empty() || tileList.front()->level != 0) return false;
    for (const auto& image : tileList.front()->texList)
        if (!image || !image->tex) return false;
    return true;
}

// Opens a visibility pass by taking the node's rotation and scale and inverting the viewer's turn.
// Call it again after the camera, node or owner has moved, or PointAt keeps answering with the old
// positions.
void Obj::PrepareVertex() {
    Engine::Transform* t = transform();
    nodeRotation_ = t->rotation();
    objPos_ = t->position();
    worldScale_ = t->lossyScale().x;
    // The viewer's astro-to-scene turn as a matrix, inverted once per pass.
    if (Viewer) {
        MathLib::Vector3D m[3];
        for (int k = 0; k < 3; ++k)
            m[k] = D(Viewer->AstroToScene(MathLib::Vector3D(k == 0, k == 1, k == 2), true, true)); // column k
        const MathLib::Vector3D r0 = MathLib::Vector3D::Cross(m[1], m[2]), r1 = MathLib::Vector3D::Cross(m[2], m[0]),
                                r2 = MathLib::Vector3D::Cross(m[0], m[1]);
        const double det = MathLib::Vector3D::Dot(m[0], r0);
        // A matrix that cannot be inverted leaves the previous turn in place, which is the
        // identity at the start.
        if (std::fabs(det) > 1e-12) {
            // Rows of the inverse are r0, r1, r2 over det; stored here as its columns.
            sceneToAstro_[0] = MathLib::Vector3D(r0.x, r1.x, r2.x) / det;
            sceneToAstro_[1] = MathLib::Vector3D(r0.y, r1.y, r2.y) / det;
            sceneToAstro_[2] = MathLib::Vector3D(r0.z, r1.z, r2.z) / det;
        }
    }
    // Makes all cached points stale at once, without clearing the arrays.
    ++pass_;
    if (LogEnabled) Log("Transform lossyScale = " + std::to_string(worldScale_));
}

const Obj::Point& Obj::PointAt(int index) {
    Point& p = points_[static_cast<size_t>(index)];
    // Without a viewer or owner the point is returned as it is and not marked, so it is still
    // computed once both are there.
    if (pointPass_[static_cast<size_t>(index)] == pass_ || !Viewer || !owner) return p;
    pointPass_[static_cast<size_t>(index)] = pass_;
    const MathLib::Vector3D s = D(nodeRotation_ * vertex[static_cast<size_t>(index)]);
    // Normalizing keeps only the direction of the vertex. Length and centre come from the owner,
    // with the node's scale standing in when the owner's radius is not positive.
    p.normalized = (sceneToAstro_[0] * s.x + sceneToAstro_[1] * s.y + sceneToAstro_[2] * s.z).normalized();
    const double scale = owner->radius > 0 ? owner->radius : static_cast<double>(worldScale_);
    p.transformed = p.normalized * scale + owner->solarObjectPosition;
    p.screen = WorldToViewportPoint(p.transformed - owner->camPos);
    return p;
}

// Moves the origin from the screen centre to a corner and scales to 0..1. On a 1920 by 1080
// screen, x = 0 becomes 0.5 and x = 960 becomes 1.
Engine::Vector3 Obj::WorldToViewportPoint(const MathLib::Vector3D& fromCamera) const {
    if (!Viewer) return {};
    const double w = std::floor(Viewer->Width()), h = std::floor(Viewer->Height());
    const Engine::Vector3 q = ScreenCenteredPoint(*Viewer, fromCamera);
    const double cx = std::floor(w / 2), cy = std::floor(h / 2);
    return Engine::Vector3(static_cast<float>((q.x + cx) / w), static_cast<float>((q.y + cy) / h), q.z);
}

// Needs PrepareVertex first. drawLevel should not exceed _maxLevel: children beyond it count as
// Invisible, and from level 3 on four such children make their parent Invisible too.
int Obj::PrepareVisibilityLists(int index, int drawLevel) {
    if (!owner || !owner->hasCamera) return drawLevel;
    objIndex = index;
    curDrawLevel = drawLevel;
    drawLevelUpdated = false;
    CheckTileVisibility({0, 0, 0, index});
    return curDrawLevel;
}

// Sorts a tile by cheap tests first: facing the camera, then overlapping the screen, then size.
// Only a tile that passes these and is not wholly inside the screen is split into its children.
Obj::TileVisibility Obj::CheckTileVisibility(const SimpleTile& tile) {
    if (!owner || tile.level > _maxLevel) return TileVisibility::Invisible;
    int test[9];
    ObjUtils::GetTileVertices(tile.x, tile.y, tile.level, _maxLevel, test);
    int count = 4;
    if (tile.level < _maxLevel) {
        // Edge midpoints and the centre catch a large tile whose corners have all turned away
        // while its middle still faces the camera. On a 5 by 5 grid the root's corners 0, 4, 20
        // and 24 give 2, 22, 10, 14 and 12. A tile at _maxLevel is a single cell and has no
        // vertices in between.
        test[4] = (test[0] + test[1]) / 2;
        test[5] = (test[2] + test[3]) / 2;
        test[6] = (test[0] + test[2]) / 2;
        test[7] = (test[1] + test[3]) / 2;
        test[8] = (test[4] + test[5]) / 2;
        count = 9;
    }
    bool normalVisibility[9] = {};
    bool facing = false;
    for (int k = 0; k < count; ++k) {
        // The four corners are always computed, since allInside needs their normalVisibility; the
        // other points matter only while nothing faces the camera.
        if (facing && k >= 4) break;
        const Point& p = PointAt(test[k]);
        const MathLib::Vector3D d = owner->camPos - p.transformed;
        const double len = d.magnitude();
        const double a = len > 0 ? MathLib::Vector3D::Dot(p.normalized, d) / len : 1.0;
        // a is the cosine between the surface normal and the direction to the camera. The default
        // limit of -0.1 lets a point be up to about 96 degrees away; the weak limit of -0.25,
        // about 104 degrees, counts only when the normal points strongly against the camera's
        // view.
        const double f = MathLib::Vector3D::Dot(p.normalized, owner->camForward);
        if (a >= NormalDotCamPntLimit || (a >= NormalDotCamPntLimitWeak && f < NormalDotCamFwdLimitStrong))
            facing = true;
        normalVisibility[k] = f < NormalDotCamFwdLimit;
    }
    const std::string name = LogEnabled ? "Tile " + tile.Description() : "";
    if (!facing) {
        if (LogEnabled) Log(name + " total normal visibility is false. TileVisibility.Invisible.");
        return TileVisibility::Invisible;
    }
    bool allInside = true;
    for (int k = 0; k < 4 && allInside; ++k) {
        const Engine::Vector3 s = PointAt(test[k]).screen;
        allInside = s.x >= 0 && s.x <= 1 && s.y >= 0 && s.y <= 1 && s.z >= 0 && normalVisibility[k];
    }
    for (int k = 0; k < 4; ++k) {
        const Engine::Vector3 s = PointAt(test[k]).screen;
        // objTile_ is one polygon for all faces and all recursion levels. Its tests must be
        // finished before the children are visited, because they overwrite it.
        objTile_.Points[k] = Engine::Vector2(s.x, s.y);
    }
    objTile_.BuildEdges();
    if (!objTile_.OverlapsScreen()) {
        if (LogEnabled) Log(name + " no quad collision. TileVisibility.Invisible.");
        return TileVisibility::Invisible;
    }
    // The points are in viewport units, where the full screen has area 1, so the limit is 2.5
    // percent of it. A SmallSquare tile goes into neither list, but its parent does not count it
    // as invisible.
    if (objTile_.Area() < 0.025f) {
        if (LogEnabled) Log(name + " small quad collision. TileVisibility.SmallSquare.");
        return TileVisibility::SmallSquare;
    }
    if (allInside) {
        if (tile.level < curDrawLevel) drawLevelUpdated = true;
        AddTotalVisibleTile(tile, curDrawLevel, tile.level);
        if (LogEnabled) Log(name + " all points visible. TileVisibility.TotalVisible.");
        return TileVisibility::TotalVisible;
    }
    if (tile.level < curDrawLevel) {
        const int cx = 2 * tile.x, cy = 2 * tile.y, g = tile.level + 1;
        const SimpleTile children[4] = {{cx, cy, g, tile.objIndex},
                                        {cx + 1, cy, g, tile.objIndex},
                                        {cx, cy + 1, g, tile.objIndex},
                                        {cx + 1, cy + 1, g, tile.objIndex}};
        int invisible = 0;
        for (const SimpleTile& child : children)
            if (CheckTileVisibility(child) == TileVisibility::Invisible) ++invisible;
        // Coarse tiles of levels 0 to 2 stay partly visible even when no child is seen.
        if (tile.level >= 3 && invisible == 4) {
            if (LogEnabled) Log(name + " all children are invisible. TileVisibility.Invisible.");
            return TileVisibility::Invisible;
        }
    }
    // Children were visited first, so they stand before their parent in the list.
    owner->partlyVisibleTiles.push_back(tile);
    if (LogEnabled) Log(name + " visibility check is over. TileVisibility.PartlyVisible.");
    return TileVisibility::PartlyVisible;
}

// Adds the tile and, if it is above drawLevel, its four children, but goes no deeper because they
// are already past ownLevel. Tile (1, 0) at level 1 with drawLevel 4 adds itself and (2, 0), (3,
// 0), (2, 1) and (3, 1) at level 2.
void Obj::AddTotalVisibleTile(const SimpleTile& tile, int drawLevel, int ownLevel) {
    owner->totalVisibleTiles.push_back(tile);
    if (tile.level >= drawLevel || tile.level > ownLevel) return;
    const int cx = 2 * tile.x, cy = 2 * tile.y, g = tile.level + 1;
    AddTotalVisibleTile({cx, cy, g, tile.objIndex}, drawLevel, ownLevel);
    AddTotalVisibleTile({cx + 1, cy, g, tile.objIndex}, drawLevel, ownLevel);
    AddTotalVisibleTile({cx, cy + 1, g, tile.objIndex}, drawLevel, ownLevel);
    AddTotalVisibleTile({cx + 1, cy + 1, g, tile.objIndex}, drawLevel, ownLevel);
}

void Obj::MeshRendererActive(bool on) {
    if (!meshRenderer_) {
        Engine::Debug::LogError("Obj.MeshRendererActive: Updated MeshRenderer is NULL in " + name());
        return;
    }
    meshRenderer_->SetEnabled(on);
}

void Obj::UpdateBounds(const Engine::Bounds& bounds) {
    if (mesh_) mesh_->SetBounds(bounds);
}

void Obj::LightUpdate() {
    if (!owner || tileList.empty() || !tileList.front()->mat) return;
    const Engine::Material& first = *tileList.front()->mat;
    // Only the front tile's material is asked which properties exist, so the materials of all
    // tiles must offer the same ones.
    const bool sun = first.HasProperty("_SunDirection"), light = first.HasProperty("_LightPos");
    for (ObjTile* t : tileList) {
        if (!t->mat) continue;
        if (sun) t->mat->SetVector("_SunDirection", owner->lightPos);
        if (light) t->mat->SetVector("_LightPos", owner->lightDir);
    }
}

bool Obj::HasColor() const {
    const Obj6Layer* l = LayerOf(owner, _layer);
    return l && l->hasColor;
}

// Falls back to a default Color without a layer; HasColor returns false in that case.
Engine::Color Obj::MainColor() const {
    const Obj6Layer* l = LayerOf(owner, _layer);
    return l ? l->mainColor : Engine::Color();
}

void Obj::Log(const std::string& line) const { Engine::Debug::Log("Obj: " + line); }

} // namespace Morvane::Sky
