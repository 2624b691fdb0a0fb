/*
 * Gives template tests a registered component and a resource root that lasts as long as one
 * object. Constructing TestResources points the environment variable at the fixtures, then drops
 * the cached resources and templates before registering Holder under the name its templates use.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "EngineTestUtil.h"
#include "TempFolder.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Template.h"

// A component with one field of each kind templates can set.
class Holder : public Recorder {
public:
    int count = 0;
    float speed = 0;
    std::string title;
    Engine::Vector3 offset;
    Engine::Color tint;
    std::vector<int> steps;
    Engine::Ref<Engine::SceneObject> target;
    Engine::Ref<Engine::Transform> pivot;
    Engine::Ref<Holder> peer;
    std::shared_ptr<const Engine::Template> item;
    std::vector<Engine::Ref<Engine::SceneObject>> list;
    // Not registered as a template field, so only Awake writes it.
    bool targetSetInAwake = false;

    void Awake() override {
        Recorder::Awake();
        // Sampled here because a later look at target could not tell whether the reference was
        // filled in before or after Awake ran.
        targetSetInAwake = static_cast<bool>(target);
    }
};

// The fixtures stand in for the packaged resources while it lives.
class TestResources {
public:
    TestResources() : env_("NOCTILO_RESOURCES", std::string(NOCTILO_FIXTURES_DIR) + "/platform") { Use(); }
    ~TestResources() {
        // This body runs before env_ is destroyed, so the caches are emptied while the variable
        // still has the fixture path.
        Engine::Template::ClearCache();
        Engine::Resources::Reset();
    }

private:
    static void Use();
    ScopedEnv env_;
};

inline void TestResources::Use() {
    Engine::Resources::Reset();
    Engine::Template::ClearCache();
    Engine::ComponentRegistry::Register<Holder>("Tests.Holder")
        .Field("count", &Holder::count)
        .Field("speed", &Holder::speed)
        .Field("title", &Holder::title)
        .Field("offset", &Holder::offset)
        .Field("tint", &Holder::tint)
        .Field("steps", &Holder::steps)
        .Field("target", &Holder::target)
        .Field("pivot", &Holder::pivot)
        .Field("peer", &Holder::peer)
        .Field("item", &Holder::item)
        .Field("list", &Holder::list);
}
