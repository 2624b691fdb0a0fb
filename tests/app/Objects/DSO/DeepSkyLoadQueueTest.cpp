// The deep-sky layer's loads share the level-of-detail loader's queue with
// everything else: a deep-sky object dropped while its loads still wait there
// costs the queue nothing, so a load asked after it starts as soon as it would
// have without the object.
#include "app/Objects/DSO/DeepSkyContext.h"
#include "common/LOD/LodResourceLoader.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Objects/DSO/DeepSpaceImageSceneObject.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "tests/common/MainLoop.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Morvane::LodResourceLoader;
using Morvane::LodResourceLoadWork;

// Frames from the release of a load holding the queue to the start of one asked
// after it, with `dropped` deep-sky pictures asked and dropped in between.
int FramesToTheNextLoad(TestSupport::MainLoop& loop, int dropped) {
    auto& loader = LodResourceLoader::MainLoader();
    for (int i = 0; i < 100 && loader.IsProcessingEnqueuedLoads(); ++i) loop.Frame();
    LodResourceLoader::Callback<int> release;
    auto holding = std::make_shared<LodResourceLoadWork<int>>();
    loader.EnqueueLoadResource<int>(
        [&](LodResourceLoader::Callback<int> done) {
            release = done;
            return holding;
        },
        nullptr);
    if (!release) return -2; // the queue was not free: the holding load did not start
    auto context = std::make_shared<Morvane::Noctilo::DeepSkyContext>();
    for (int i = 0; i < dropped; ++i) {
        auto* node = Engine::SceneObject::Create("dso");
        auto* picture = node->AddComponent<Morvane::Sky::DeepSpaceImageSceneObject>();
        picture->Context = context;
        picture->MainTag = "NGC" + std::to_string(100 + i);
        picture->SetSkyObject(std::make_shared<Morvane::Sky::DeepSpaceObject>());
        picture->LoadResources();
        Engine::Object::Destroy(node);
    }
    loop.Frame();
    int frame = 0, started = -1;
    loader.EnqueueLoadResource<int>(
        [&](LodResourceLoader::Callback<int>) {
            started = frame;
            return std::shared_ptr<LodResourceLoadWork<int>>();
        },
        nullptr);
    release(nullptr);
    while (started < 0 && frame < 100) {
        ++frame;
        loop.Frame();
    }
    return started;
}

TEST(DeepSkyLoadQueue, LoadsOfDroppedPicturesCostTheSharedQueueNoFrames) {
    TestSupport::MainLoop loop;
    ASSERT_FALSE(LodResourceLoader::MainLoader().IsProcessingEnqueuedLoads());
    const int alone = FramesToTheNextLoad(loop, 0);
    ASSERT_GE(alone, 0);
    EXPECT_EQ(FramesToTheNextLoad(loop, 5), alone);
    for (int i = 0; i < 4; ++i) loop.Frame();
    EXPECT_FALSE(LodResourceLoader::MainLoader().IsProcessingEnqueuedLoads());
}

} // namespace
