/*
 * Checks how a scene component loads a template and places an instance of it under its owner.
 * LoadResources starts the work, frames finish it, and the outcome arrives as a LOD in the
 * complete or failed list. A load that fails or is interrupted by an unload must leave the
 * component ready for another attempt.
 */
#include <gtest/gtest.h>

#include "../LogCapture.h"
#include "../MainLoop.h"
#include "common/LOD/EngineResourcesLoader.h"
#include "common/LOD/LodResourceCache.h"
#include "common/LOD/TemplateResourceLoaderObject.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"

namespace {

using Morvane::ResourceSourceType;
using Morvane::TemplateResourceLoaderObject;

// The component calls back into this object through captured pointers, so the owner is destroyed
// first in the destructor, and the frames and resets follow.
struct TemplateObjectTest : ::testing::Test {
    TemplateObjectTest() {
        Morvane::LodResourceCache::ResetForTests();
        Morvane::EngineResourcesLoader::ResetForTests();
        // The builder adds nothing; registering it is enough for the path to load without a file
        // on disk.
        Engine::Template::RegisterBuilder("Objects/Rover", [](Engine::SceneObject&) {});
        owner = Engine::SceneObject::Create("Owner");
        component = owner->AddComponent<TemplateResourceLoaderObject>();
        component->loader = &loader;
        component->sourceType = ResourceSourceType::EngineResource;
        component->LoadingComplete = [this](std::int32_t lod) { complete.push_back(lod); };
        component->LoadingFailed = [this](std::int32_t lod) { failed.push_back(lod); };
    }
    ~TemplateObjectTest() override {
        Engine::Object::DestroyImmediate(owner);
        for (int i = 0; i < 4; ++i) loop.Frame();
        Engine::Template::ClearCache();
        Morvane::LodResourceCache::ResetForTests();
        Morvane::EngineResourcesLoader::ResetForTests();
    }
    TestSupport::MainLoop loop;
    Morvane::LodResourceLoader loader;
    Engine::SceneObject* owner = nullptr;
    TemplateResourceLoaderObject* component = nullptr;
    std::vector<std::int32_t> complete, failed;
};

TEST_F(TemplateObjectTest, InstanceIsMadeUnderTheOwnerOnce) {
    component->sourcePath = "Objects/Rover";
    component->LoadResources();
    EXPECT_TRUE(component->IsLoading);
    ASSERT_TRUE(loop.FramesUntil([&] { return !complete.empty() || !failed.empty(); }));
    // No wanted LOD was set, so the load is reported as LOD 0.
    EXPECT_EQ(complete, (std::vector<std::int32_t>{0}));
    ASSERT_TRUE(component->IsReady());
    EXPECT_EQ(component->lodSceneObject->transform()->parent(), owner->transform());
    component->LoadResources(); // the same LOD: nothing
    for (int i = 0; i < 4; ++i) loop.Frame();
    EXPECT_EQ(complete.size(), 1u);
    component->UnloadResources();
    // The unload takes the instance away, so the component is no longer ready.
    EXPECT_FALSE(component->IsReady());
}

TEST_F(TemplateObjectTest, FailedLoadIsTriedAgainAndAnUnloadDuringALoadDiscardsIt) {
    TestSupport::LogCapture log;
    component->sourcePath = "Objects/None";
    component->LoadResources();
    ASSERT_TRUE(loop.FramesUntil([&] { return !failed.empty(); }));
    EXPECT_EQ(failed, (std::vector<std::int32_t>{0}));
    // After a failure the target goes back to -1. A later call for LOD 0 is then not taken for the
    // same LOD and ignored, as the repeated call in the test above is.
    EXPECT_EQ(component->targetLOD, -1);
    component->sourcePath = "Objects/Rover";
    component->LoadResources(); // tried again
    // The load has started but no frame has run, so the unload meets it halfway.
    component->UnloadResources();
    ASSERT_TRUE(loop.FramesUntil([&] { return failed.size() == 2; }));
    // The discarded load is still reported, through LoadingFailed and with -1, because the unload
    // had already cleared the target.
    EXPECT_EQ(failed.back(), -1);
    EXPECT_TRUE(complete.empty());
    EXPECT_FALSE(component->IsReady());
}

} // namespace
