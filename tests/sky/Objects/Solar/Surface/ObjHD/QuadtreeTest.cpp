#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshRenderer.h"
#include "sky/Objects/Solar/Surface/ObjHD/ObjUtils.h"
#include "sky/Objects/Solar/Surface/ObjHD/Polygon.h"
#include "tests/sky/Objects/Solar/Surface/ObjHD/ObjHDFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace ObjHDFixture;

TEST(ObjUtils, MortonIndicesAndTileCorners) {
    const struct {
        int x, y, index;
    } morton[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 2}, {3, 1, 7}, {2, 2, 12}, {3, 2, 13}, {32767, 32767, 0x3fffffff}};
    for (const auto& m : morton) {
        EXPECT_EQ(ObjUtils::XYToIndex(m.x, m.y), m.index) << m.x << "," << m.y;
        EXPECT_EQ(ObjUtils::IndexToXY(m.index), std::make_pair(m.x, m.y)) << m.index;
    }
    for (int i = 0; i < 300; ++i) {
        const int index = (i * 7919) % 65536;
        const auto [x, y] = ObjUtils::IndexToXY(index);
        EXPECT_EQ(ObjUtils::XYToIndex(x, y), index);
    }
    const struct {
        int level, x, y, v[4];
    } corners[] = {{0, 0, 0, {0, 32, 1056, 1088}}, {4, 1, 1, {68, 70, 134, 136}}, {5, 2, 1, {35, 36, 68, 69}}};
    for (const auto& c : corners) {
        int v[4];
        ObjUtils::GetTileVertices(c.x, c.y, c.level, 5, v);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(v[k], c.v[k]) << c.level << " corner " << k;
    }
    EXPECT_EQ(ObjUtils::GetArrayRange(3, 4, 5), std::make_pair(12, 4));
    EXPECT_EQ(ObjUtils::LevelByX(0), 0);
    EXPECT_EQ(ObjUtils::LevelByX(5), 3);
}

TEST(Polygon, SeparatingAxesAgainstTheScreen) {
    using V = Engine::Vector2;
    const struct {
        const char* what;
        V p[4];
        bool overlaps;
        float area;
    } cases[] = {
        {"the screen itself", {V(0, 0), V(1, 0), V(0, 1), V(1, 1)}, true, 1.0f},
        {"right of the screen", {V(1.2f, 0), V(1.5f, 0), V(1.2f, 1), V(1.5f, 1)}, false, 0.3f},
        {"touching the right edge", {V(1, 0), V(1.5f, 0), V(1, 1), V(1.5f, 1)}, true, 0.5f},
        // Its box meets the screen's corner, but the edge x + y = 2.2 keeps it off.
        {"off the corner diagonally", {V(0.9f, 1.3f), V(1.3f, 0.9f), V(1.2f, 1.6f), V(1.6f, 1.2f)}, false, 0.24f},
        {"a small square inside", {V(0.5f, 0.5f), V(0.6f, 0.5f), V(0.5f, 0.6f), V(0.6f, 0.6f)}, true, 0.01f},
    };
    for (const auto& c : cases) {
        Polygon quad;
        for (int k = 0; k < 4; ++k) quad.Points[k] = c.p[k];
        quad.BuildEdges();
        EXPECT_EQ(quad.OverlapsScreen(), c.overlaps) << c.what;
        EXPECT_NEAR(quad.Area(), c.area, 1e-5) << c.what;
    }
}

class Quadtree : public ObjHDTest {
protected:
    // The camera at the origin looks along +z at the globe (radius 1) `distance` away.
    Obj6* GlobeAt(double distance, int drawLevel = 2) {
        Obj6* root = MakeGlobe("mars", 4, {"_MainTex"}, reader);
        root->solarObjectPosition = MathLib::Vector3D(0, 0, distance);
        root->camPos = viewer.position;
        root->camForward = MathLib::Vector3D(0, 0, 1);
        root->hasCamera = true;
        root->SetCommonDrawLayer(drawLevel);
        for (int k = 0; k < 6; ++k) Face(root, k)->PrepareVertex();
        return root;
    }
    std::shared_ptr<ScriptedReader> reader = std::make_shared<ScriptedReader>();
};

TEST_F(Quadtree, TilesAreJudgedByWhatTheCameraSees) {
    using TV = Obj::TileVisibility;
    // Face "zm" looks at the camera, "zp" away from it.
    Obj6* root = GlobeAt(3.0);
    Obj* zm = Face(root, 0);
    EXPECT_EQ(zm->CheckTileVisibility({0, 0, 0, 0}), TV::TotalVisible);
    // A totally visible root brings itself and its four children.
    ASSERT_EQ(root->totalVisibleTiles.size(), 5u);
    EXPECT_EQ(root->totalVisibleTiles[0], (Obj::SimpleTile{0, 0, 0, 0}));
    EXPECT_EQ(root->totalVisibleTiles[2], (Obj::SimpleTile{1, 0, 1, 0}));
    EXPECT_EQ(Face(root, 2)->CheckTileVisibility({0, 0, 0, 2}), TV::Invisible);
    root->totalVisibleTiles.clear();
    EXPECT_EQ(zm->PrepareVisibilityLists(0, 2), 2);
    EXPECT_TRUE(zm->drawLevelUpdated);

    // Far away the face is a small square and is not refined.
    Engine::Object::DestroyImmediate(rootNode);
    root = GlobeAt(30.0);
    EXPECT_EQ(Face(root, 0)->CheckTileVisibility({0, 0, 0, 0}), TV::SmallSquare);
    EXPECT_TRUE(root->totalVisibleTiles.empty());

    // Close up the face overflows the screen: partly visible, its children tested down to the draw level.
    Engine::Object::DestroyImmediate(rootNode);
    root = GlobeAt(1.1);
    EXPECT_EQ(Face(root, 0)->PrepareVisibilityLists(0, 2), 2);
    ASSERT_FALSE(root->partlyVisibleTiles.empty());
    EXPECT_EQ(root->partlyVisibleTiles.back(), (Obj::SimpleTile{0, 0, 0, 0})); // the root itself, after its children
    for (const auto& t : root->partlyVisibleTiles) EXPECT_LE(t.level, 2);
}

TEST_F(Quadtree, TheMiddleIsTestedOnlyWhenNoCornerFacesTheCamera) {
    using TV = Obj::TileVisibility;
    Obj6* root = GlobeAt(3.0);
    Obj* zm = Face(root, 0);
    // The corners lean 0.29 towards the camera, the middle 1.0.
    const struct {
        float limit;
        TV expected;
    } cases[] = {{0.2f, TV::TotalVisible}, {0.5f, TV::TotalVisible}, {1.01f, TV::Invisible}};
    for (const auto& c : cases) {
        zm->NormalDotCamPntLimit = zm->NormalDotCamPntLimitWeak = c.limit;
        EXPECT_EQ(zm->CheckTileVisibility({0, 0, 0, 0}), c.expected) << c.limit;
    }
}

TEST_F(Quadtree, PassesTakeTwentyOneFramesAndKeepTheRoots) {
    Obj6* root = GlobeAt(3.0, 0);
    std::vector<int> ends;
    for (int frame = 1; frame <= 70 && ends.size() < 3; ++frame) {
        const int before = root->passesDone();
        player.Step();
        if (root->passesDone() != before) ends.push_back(frame);
    }
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_EQ(ends[1] - ends[0], Obj6::kFramesPerLayerPass);
    EXPECT_EQ(ends[2] - ends[1], Obj6::kFramesPerLayerPass);
    // Draw level 0: every face keeps its root tile and nothing else.
    for (int k = 0; k < 6; ++k) {
        ASSERT_EQ(Face(root, k)->tileList.size(), 1u) << k;
        EXPECT_EQ(Face(root, k)->tileList[0]->level, 0);
    }
    // At draw level 2 the face before the camera is refined where it is seen whole.
    root->SetCommonDrawLayer(2);
    const int done = root->passesDone();
    ASSERT_TRUE(StepUntil([&] { return root->passesDone() > done; }));
    Obj* zm = Face(root, 0);
    EXPECT_EQ(zm->tileList.size(), 5u);
    EXPECT_EQ(zm->mesh()->subMeshCount(), 5);
    EXPECT_TRUE(zm->mesh()->GetIndices(0).empty()); // the root's cells are all its children's
    EXPECT_EQ(zm->meshRenderer()->sharedMaterials().size(), 5u);
    EXPECT_EQ(Face(root, 2)->tileList.size(), 1u);
    // Disabled, every face falls back to its root.
    root->SetEnabled(false);
    EXPECT_EQ(zm->tileList.size(), 1u);
    EXPECT_FALSE(root->objectsUpdating);
}

TEST_F(Quadtree, SubMeshesLeaveOutTheQuartersOfChildren) {
    Obj6* root = GlobeAt(3.0);
    Obj* zm = Face(root, 0);
    ObjTile* top = zm->GetTile(0, 0, 0);
    zm->GetTile(0, 1, 1); // slot 1
    zm->GetTile(1, 0, 1); // slot 2
    zm->FixUpdate();
    const std::vector<int>& all = Obj::StatTriangles();
    std::vector<int> expected(all.begin(), all.begin() + 1536);
    expected.insert(expected.end(), all.begin() + 4608, all.begin() + 6144);
    ASSERT_EQ(zm->tileList[0], top);
    EXPECT_EQ(zm->mesh()->GetIndices(0), expected);
    // The child with odd y has the run's third quarter, the one with odd x the second.
    auto sorted = [](std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(sorted(zm->mesh()->GetIndices(1)), sorted(std::vector<int>(all.begin() + 3072, all.begin() + 4608)));
    EXPECT_EQ(sorted(zm->mesh()->GetIndices(2)), sorted(std::vector<int>(all.begin() + 1536, all.begin() + 3072)));
}

TEST_F(Quadtree, SharedImagesLiveWhileATileShowsThem) {
    Obj6* root = GlobeAt(3.0);
    Obj* zm = Face(root, 0);
    int freed = 0;
    auto release = [&freed](const std::shared_ptr<Engine::Texture2D>&) { ++freed; };
    ObjTile* top = zm->GetTile(0, 0, 0);
    ObjTile* a = zm->GetTile(0, 0, 1);
    ObjTile* b = zm->GetTile(1, 1, 1);
    auto rootImage = std::make_shared<Engine::Texture2D>(4, 4);
    // A child's own image arrives first; the parent's later does not replace it.
    auto own = std::make_shared<Engine::Texture2D>(4, 4);
    a->SetOwnTexture(own, 0, release);
    top->SetOwnTexture(rootImage, 0, release);
    EXPECT_EQ(a->texList[0]->tex, own);
    EXPECT_EQ(b->texList[0]->tex, rootImage);
    EXPECT_EQ(b->mat->GetTextureScale("_MainTex").x, 1.0f); // b shows its part of the whole face
    // The root's image is shown by the root, b and a new tile under b: freed at the third release.
    ObjTile* c = zm->GetTile(2, 2, 2);
    EXPECT_EQ(c->texList[0]->tex, rootImage);
    EXPECT_EQ(top->texList[0]->counter, 3);
    zm->RemoveTileImmediately(c);
    zm->RemoveTileImmediately(b);
    EXPECT_EQ(freed, 0);
    zm->RemoveTileImmediately(top); // takes a along, whose own image goes too
    EXPECT_EQ(freed, 2);
    EXPECT_TRUE(zm->tileList.empty());
}

} // namespace
