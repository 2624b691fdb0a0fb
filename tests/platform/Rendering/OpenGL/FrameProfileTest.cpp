/*
 * Renders a few frames with profiling on and checks the averaged rows for a camera and the two
 * layers under one parent object. Rows are found by name, where a layer's name is the camera's
 * followed by the object path.
 */
#include "GLTestScene.h"

#include "platform/Rendering/FrameProfile.h"
#include "platform/Scene/Transform.h"

#include <algorithm>

using namespace Engine;

namespace {

// The result points into `rows`, so it's valid only while that vector lives unchanged; null means
// no such row.
const FrameProfile::Row* Find(const std::vector<FrameProfile::Row>& rows, const std::string& name) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const FrameProfile::Row& r) { return r.name == name; });
    return it == rows.end() ? nullptr : &*it;
}

// Each camera and each layer under it gets its draws and times, averaged over the frames.
TEST_F(GLScene, TheFrameProfileTimesEachCameraAndLayer) {
    MakeCamera();
    auto* sky = SceneObject::Create("Sky");
    for (const char* name : {"Stars", "Ground"}) {
        auto* layer = SceneObject::Create(name, sky);
        // Converting to std::string compares the text, not the pointers.
        for (int i = 0; i < (name == std::string("Stars") ? 3 : 1); ++i)
            AddObject(Quad(0, 0, 64, 64), MakeMaterial("Unlit/Transparent", Color(1, 1, 1, 0.1f)))
                ->transform()
                ->SetParent(layer->transform(), false);
    }
    FrameProfile::Enable(true);
    for (int i = 0; i < 4; ++i) player.Step();
    // Taken before profiling is switched off.
    const auto rows = FrameProfile::TakeAverages();
    FrameProfile::Enable(false);

    const auto* camera = Find(rows, "Camera");
    const auto* stars = Find(rows, "Camera / Sky/Stars");
    const auto* ground = Find(rows, "Camera / Sky/Ground");
    ASSERT_TRUE(camera && stars && ground) << FrameProfile::Table(rows);
    EXPECT_EQ(camera->frames, 4);
    // Draws are averaged per frame: 12 over 4 frames is 3. The camera's own row counts both
    // layers, 3 + 1.
    EXPECT_DOUBLE_EQ(stars->draws, 3);
    EXPECT_DOUBLE_EQ(ground->draws, 1);
    EXPECT_DOUBLE_EQ(camera->draws, 4);
    EXPECT_GT(camera->cpuMs, 0);
    EXPECT_GE(camera->cpuMs, stars->cpuMs + ground->cpuMs);
    EXPECT_GT(camera->gpuMs, 0) << "software GL answers timestamp queries";
    // Off again, nothing is gathered.
    player.Step();
    EXPECT_TRUE(FrameProfile::TakeAverages().empty());
}

} // namespace
