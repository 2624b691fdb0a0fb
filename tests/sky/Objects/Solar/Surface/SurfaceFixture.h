/*
 * Test doubles and a gtest fixture for the surface tests: a clock, a screen state and a camera
 * with settable answers, a surface that counts its loads, and a listener that records log lines.
 * BodyTest clears the shared loader, path hooks and template cache, then registers code-built
 * templates, so a body finds its surfaces by name without content files. MakeBody then puts a body
 * component on a new node and initialises it with the fixture's clock and screen state. Tests
 * steer a body by changing those shared objects or by finishing a surface's pending show or hide.
 */
#pragma once
#include "platform/Core/Debug.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeData.h"
#include "sky/Objects/Solar/Surface/BaseSurface.h"
#include "sky/Objects/Solar/Surface/PathManager.h"
#include "sky/Objects/Solar/Surface/RingSurface.h"
#include "sky/Objects/Solar/Surface/SolarBody.h"
#include "sky/Objects/Solar/Surface/SurfaceLoader.h"
#include "sky/Scene/IInfoState.h"
#include "sky/Scene/IViewer.h"
#include "sky/Utils/VisualState.h"
#include "tests/sky/Objects/Solar/SolarTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace SurfaceFixture {

using namespace Morvane::Sky;
namespace MathLib = Morvane::MathLib;

// Time stands still unless a test writes jd; both dates read the same field and the step is zero,
// so nothing moves between frames by the clock alone.
class FixedTime : public ITimeData {
public:
    double jd = 2461000.5;
    double NowJd() const override { return jd; }
    double Jd() const override { return jd; }
    double JdStep() const override { return 0; }
    bool NowMode() const override { return true; }
};

// Bodies get this object by shared pointer, so a test can change the shown or previous object
// after Init and the next query sees it.
class StillInfo : public IInfoState {
public:
    std::shared_ptr<Morvane::Sky::SkyObject> shown, previous;
    bool animating = false, infoMode = false;
    std::shared_ptr<Morvane::Sky::SkyObject> SkyObject() const override { return shown; }
    bool IsInfoMode() const override { return infoMode; }
    std::shared_ptr<Morvane::Sky::SkyObject> PrevSkyObject() const override { return previous; }
    bool IsAnimating() const override { return animating; }
};

// A camera whose answers the test sets.
class ScriptedViewer : public IViewer {
public:
    // These four fields answer for every object alike: the queries ignore the object and the
    // number passed with it.
    float pixels = 0;
    bool visible = true;
    bool needed = false;
    double radius = 2.0;
    MathLib::Vector3D Position() const override { return {}; }
    MathLib::QuaternionD Rotation() const override { return MathLib::QuaternionD::identity(); }
    double Tan() const override { return 1; }
    double Near() const override { return 0.1; }
    double FarMNear() const override { return 100; }
    std::shared_ptr<Morvane::Sky::SkyObject> TrackedObject() const override { return nullptr; }
    bool IsNeeded(Morvane::Sky::SkyObject&) const override { return needed; }
    bool IsVisible(Morvane::Sky::SkyObject&, double) const override { return visible; }
    float PixelSize(Morvane::Sky::SkyObject&, double) const override { return pixels; }
    double SurfaceRadius(SolarObject&, double) const override { return radius; }
};

// A surface that either shows and hides at once or, when `deferred`, waits for
// Complete(); `ready` stands for its loader.
class TestSurface : public BaseSurface {
public:
    bool deferred = false;
    bool ready = true;
    int loads = 0, unloads = 0;
    bool pendingShow = false, pendingHide = false;

    bool IsReady() const override { return ready; }
    void LoadResources() override { ++loads; }
    void UnloadResources() override { ++unloads; }
    void Show() override {
        // The node becomes active even when the show is deferred; only the report that it has
        // finished waits for Complete().
        sceneObject()->SetActive(true);
        if (deferred) pendingShow = true;
        else OnShowDone();
    }
    void Hide() override {
        if (deferred) pendingHide = true;
        else OnHideDone();
    }
    // Finishes one pending change per call, a show before a hide. If both are pending, the first
    // call ends the show and a second is needed for the hide; with nothing pending it does
    // nothing. The flag is cleared before the report, so a Show or Hide made from within the
    // report can set it again.
    void Complete() {
        if (pendingShow) {
            pendingShow = false;
            OnShowDone();
        } else if (pendingHide) {
            pendingHide = false;
            OnHideDone();
        }
    }
};

// Surface templates for every name the tests use, made in code.
inline void RegisterSurfaceTemplates(const std::vector<std::string>& names) {
    for (const auto& name : names) {
        // A name that is not in the loader's table throws here, so a misspelt name stops the test
        // at set-up.
        const std::string path = SurfaceLoader::Instance().resourcePaths().at(name);
        // Ring gets the real component, so a lookup of it as a TestSurface gives null.
        if (name == "Ring") {
            Engine::Template::RegisterBuilder(path,
                                              [](Engine::SceneObject& root) { root.AddComponent<RingSurface>(); });
            continue;
        }
        Engine::Template::RegisterBuilder(path, [](Engine::SceneObject& root) { root.AddComponent<TestSurface>(); });
    }
}

// Collects the log lines that begin with a prefix.
class LogLines {
public:
    explicit LogLines(std::string prefix) : prefix_(std::move(prefix)) {
        // The listener holds this object's address, so the destructor must remove it before the
        // object goes away. The prefix test matches at position 0 only: with "NULL is " the line
        // "NULL is Nowhere" is kept, and a line that has those words further on is not.
        id_ = Engine::Debug::AddListener([this](const std::string& m, const std::string&, Engine::LogType) {
            if (m.rfind(prefix_, 0) == 0) lines.push_back(m);
        });
    }
    ~LogLines() { Engine::Debug::RemoveListener(id_); }
    std::vector<std::string> lines;

private:
    std::string prefix_;
    int id_ = 0;
};

struct BodyTest : ::testing::Test {
    // The resets come before the registration because the loader, the path hooks and the template
    // cache outlive a single test: a path bound or a template cached earlier would otherwise
    // answer for the ones registered here.
    BodyTest() {
        SurfaceLoader::ResetForTests();
        PathManager::ResetForTests();
        Engine::Template::ClearCache();
        RegisterSurfaceTemplates({"Solid", "BumpCloud", "Ring", "Atlas", "HD", "Interior", "Missions", "Halo"});
    }
    ~BodyTest() override {
        // The player quits while the fixture's clock and screen state still exist, since members
        // are destroyed only after this body. The static hooks are then emptied so that no
        // callback reaches the next test.
        player.Quit();
        VisualState::OnStyleChanged = nullptr;
        VisualState::GetColorByKey = nullptr;
        SurfaceLoader::ResetForTests();
        Engine::Template::ClearCache();
    }

    std::shared_ptr<SolarObject> Planet(std::int32_t id, const std::string& name = "Jupiter") {
        auto o = SolarTestSupport::Body(id, SkyObjectType::Planet, SolarTestSupport::At({1000, 0, 0}), 71492);
        o->name = name;
        return o;
    }

    // A body node with these main surfaces, made the way its scene object makes it.
    template <class T = SolarBody>
    T* MakeBody(std::shared_ptr<SolarObject> object, std::vector<std::string> main, std::vector<std::string> all = {}) {
        auto* node = Engine::SceneObject::Create("Body");
        auto* body = node->AddComponent<T>();
        // Both name lists are set before Init, so they are in place when it runs. The returned
        // pointer is a plain one to a component on the new node.
        body->mainSurfaceNames = std::move(main);
        body->surfaceNames = std::move(all);
        body->Init(std::move(object), time, nullptr, info, "Tag");
        return body;
    }

    static TestSurface* Test(BaseBody* body, const std::string& name) {
        return dynamic_cast<TestSurface*>(body->GetSurface(name));
    }

    // Declared first, so it is built before the other members and before the constructor body, and
    // destroyed after them.
    Engine::HeadlessPlayer player;
    std::shared_ptr<FixedTime> time = std::make_shared<FixedTime>();
    std::shared_ptr<StillInfo> info = std::make_shared<StillInfo>();
};

} // namespace SurfaceFixture
