/*
 * Registers small types under string names, lists those names in groups, wakes a registry
 * component and checks which instances exist and what was logged. Constructors and an Awake hook
 * append to one shared list, so creation order can be compared as plain strings. The groups must
 * be in place before the registry's node turns active, because the walk runs at that moment.
 * Afterwards the tests read results through the static instance lookup and the captured log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../Analytics/SdkFixture.h"
#include "common/Initializer/ServiceFactory.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils/Singleton.h"
#include "common/Utils/TracedException.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/RenderingComponents.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"

namespace {

using Morvane::InitializerGroup;
using Morvane::ServiceFactory;
using Morvane::ServiceInitializer;
using Morvane::Metrics::CrashReportHelper;

// Creation record shared by the test types below. It outlives a single test, so SetUp clears it.
std::vector<std::string> gMade;

// Never registered by itself. SecondService looks up FirstService through it, so the lookup has to
// match a base type as well as the concrete class.
struct IClock {
    virtual ~IClock() = default;
};
struct FirstService : IClock {
    FirstService() { gMade.push_back("First"); }
};
// The string it records depends on what the registry answers while this constructor runs, which
// shows whether the first entry was stored before the second was built.
struct SecondService {
    SecondService() {
        // Services of earlier entries are already there.
        gMade.push_back(ServiceInitializer::Instance<IClock>() ? "Second(sees First)" : "Second(alone)");
    }
};
// The second argument is 750 characters long, more than the 700 the expected log line keeps, so
// the cut falls inside the run of b's.
struct Failing {
    Failing() {
        try {
            throw Morvane::TracedException("disk gone", std::string(650, 'a') + std::string(100, 'b'));
        } catch (...) {
            // Has to be called inside the handler: it captures the exception being handled.
            // Elsewhere there would be nothing to nest and the InnerEx part of the report would
            // vanish.
            std::throw_with_nested(std::runtime_error("could not open"));
        }
    }
};
// The inner exception is a plain standard one that carries no trace text, which leads to the NULL
// STACK ending.
struct FailingWithoutStack {
    FailingWithoutStack() {
        try {
            throw std::logic_error("inner");
        } catch (...) {
            std::throw_with_nested(std::invalid_argument("outer"));
        }
    }
};
// Declaring the int constructor suppresses the implicit default one, so the name can be registered
// while the type can't be created from it.
struct NoDefault {
    explicit NoDefault(int) {}
};
// Logs from Awake and not from its constructor, so the entry proves that the component was woken,
// not merely built.
class SceneService : public Engine::Component {
public:
    void Awake() override { gMade.push_back("SceneService.Awake"); }
};
class OneOnly : public Morvane::Singleton<OneOnly> {};
// The non-zero default lets a test tell a properly initialised object from a zeroed one.
struct Settings {
    int value = 4;
};
// Sits on a template's root and is known to both registries. ChildOnly sits on a child node and is
// known to the component registry alone.
class FromTemplate : public Engine::Component {};
class ChildOnly : public Engine::Component {};

class ServiceInitializerWalk : public ::testing::Test {
protected:
    void SetUp() override {
        gMade.clear();
        // The singleton is static state, so it is reset here and again in TearDown to keep one
        // test's instance out of the next.
        OneOnly::ResetForTests();
        ServiceFactory::RegisterPlain<FirstService>("Tests.Walk.FirstService");
        ServiceFactory::RegisterPlain<SecondService>("Tests.Walk.SecondService");
        ServiceFactory::RegisterPlain<Failing>("Tests.Walk.Failing");
        ServiceFactory::RegisterPlain<FailingWithoutStack>("Tests.Walk.FailingWithoutStack");
        ServiceFactory::RegisterPlain<NoDefault>("Tests.Walk.NoDefault");
        ServiceFactory::RegisterComponent<SceneService>("Tests.Walk.SceneService");
        ServiceFactory::RegisterSingleton<OneOnly>("Tests.Walk.OneOnly");
        ServiceFactory::RegisterAsset<Settings>("Tests.Walk.Settings");
        ServiceFactory::RegisterComponent<FromTemplate>("Tests.Walk.FromTemplate");
        // Factory names serve the group lists, while component registry names serve the "type"
        // entries in template JSON. This type is used in a template and then looked up as a
        // service, so it is entered in both.
        Engine::ComponentRegistry::Register<FromTemplate>("Tests.Walk.FromTemplate");
        Engine::ComponentRegistry::Register<ChildOnly>("Tests.Walk.ChildOnly");
        ServiceInitializer::RegisterComponentType();
        Engine::RegisterRenderingComponents();
    }
    void TearDown() override { OneOnly::ResetForTests(); }

    static std::shared_ptr<InitializerGroup>
    Group(std::vector<std::string> classes, std::vector<std::shared_ptr<const Engine::Template>> templates = {}) {
        auto g = std::make_shared<InitializerGroup>();
        g->Classes = std::move(classes);
        g->Templates = std::move(templates);
        return g;
    }
    static ServiceInitializer* Walk(std::vector<std::shared_ptr<InitializerGroup>> groups) {
        // Set the groups before the component wakes, as a scene does.
        auto tree = nlohmann::json{{"name", "Registry"}, {"components", nlohmann::json::array()}};
        auto* node = Engine::SceneObject::Create("Registry");
        // Adding the component to an active node would wake it at once, and it would walk an empty
        // group list.
        node->SetActive(false);
        auto* registry = node->AddComponent<ServiceInitializer>();
        registry->groups = std::move(groups);
        // The walk happens inside this call, so callers can check instances and messages right
        // after Walk returns, without running a frame.
        node->SetActive(true);
        return registry;
    }
    TestSupport::SdkFixture f;
    TestSupport::LogCapture log;
};

// Six names lead to three creations: the empty name is skipped, and in the second group the two
// repeated names add nothing, leaving SceneService. The empty log shows that neither case counts
// as an error.
TEST_F(ServiceInitializerWalk, GroupsRunInOrderAndEachClassIsCreatedOnce) {
    Walk({Group({"Tests.Walk.FirstService", "", "Tests.Walk.SecondService"}),
          Group({"Tests.Walk.SecondService", "Tests.Walk.FirstService", "Tests.Walk.SceneService"})});
    EXPECT_EQ(gMade, (std::vector<std::string>{"First", "Second(sees First)", "SceneService.Awake"}));
    EXPECT_NE(ServiceInitializer::Instance<FirstService>(), nullptr);
    EXPECT_NE(ServiceInitializer::Instance<SecondService>(), nullptr);
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(ServiceInitializerWalk, TheFourKindsAreObtainedTheirOwnWay) {
    ServiceInitializer* registry = Walk(
        {Group({"Tests.Walk.Settings", "Tests.Walk.OneOnly", "Tests.Walk.SceneService", "Tests.Walk.FirstService"})});
    auto* settings = ServiceInitializer::Instance<Settings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->value, 4);
    // The singleton is its own instance, not a second component under the registry.
    EXPECT_EQ(ServiceInitializer::Instance<OneOnly>(), OneOnly::Instance());
    // Searches the registry's own node tree, where a wrongly created second singleton would hang.
    EXPECT_EQ(registry->sceneObject()->GetComponentInChildren<OneOnly>(), nullptr);
    // A scene component gets a child node named with the full dotted name.
    auto* scene = ServiceInitializer::Instance<SceneService>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->sceneObject()->name(), "Tests.Walk.SceneService");
    EXPECT_EQ(scene->sceneObject()->parent(), registry->sceneObject());
}

// FirstService is listed last on purpose: its entry in the creation record proves that the four
// bad names before it did not stop the loop.
TEST_F(ServiceInitializerWalk, UnknownNamesAndFailuresAreReportedAndTheWalkGoesOn) {
    Walk({Group({"Tests.Walk.Missing", "Tests.Walk.Failing", "Tests.Walk.NoDefault", "Tests.Walk.FailingWithoutStack",
                 "Tests.Walk.FirstService"})});
    auto m = log.Messages();
    // Asserted, not just expected, because the lines below index four messages.
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0], "Class Tests.Walk.Missing not found");
    // The chain is printed from the outermost exception inwards, with dotted type names. Of the
    // 750 trace characters 700 remain: 650 a's and 50 b's.
    EXPECT_EQ(m[1], "Class Tests.Walk.Failing can't be initialized: std.runtime_error: could not open"
                    "\nInnerEx: Morvane.TracedException: disk gone\n" +
                        std::string(650, 'a') + std::string(50, 'b'));
    EXPECT_EQ(m[2], "Class Tests.Walk.NoDefault has no default constructor");
    EXPECT_EQ(m[3], "Class Tests.Walk.FailingWithoutStack can't be initialized: std.invalid_argument: outer"
                    "\nInnerEx: std.logic_error: inner\nNULL STACK");
    EXPECT_EQ(gMade, (std::vector<std::string>{"First"}));
    EXPECT_EQ(ServiceInitializer::Instance<Failing>(), nullptr);
    f.loop.Frame();
    // The unknown name and the type without a default constructor are logged but not queued, hence
    // two and not four.
    EXPECT_EQ(CrashReportHelper::QueuedExceptions(), 2u); // one per failed creation
}

// The same template object appears three times across the two groups and is instantiated once,
// silently. A different template carrying an already registered type is still instantiated, but
// its component is reported and the first one stays.
TEST_F(ServiceInitializerWalk, TemplateRootComponentsAreRegisteredOnceAndDuplicatesReported) {
    auto tree = nlohmann::json::parse(R"({"name": "Services", "components": [
        {"type": "Engine.Camera"}, {"type": "Tests.Walk.FromTemplate"}],
        "children": [{"name": "Inner", "components": [{"type": "Tests.Walk.ChildOnly"}]}]})");
    auto services = Engine::Template::FromJson("Services", tree);
    // Copying a JSON value is deep, so renaming the copy leaves the first tree untouched.
    auto againTree = tree;
    againTree["name"] = "Again";
    auto again = Engine::Template::FromJson("Again", againTree);
    ServiceInitializer* registry = Walk({Group({}, {services, nullptr, services}), Group({}, {services, again})});
    // One child for Services and one for Again; the null entry and the repeats add none.
    EXPECT_EQ(registry->sceneObject()->childCount(), 2);
    ASSERT_NE(ServiceInitializer::Instance<FromTemplate>(), nullptr);
    EXPECT_EQ(ServiceInitializer::Instance<FromTemplate>()->sceneObject()->parent(), registry->sceneObject());
    // Camera is on the root too, but it was never registered with the factory here, so it does not
    // become a service. ChildOnly fails for another reason as well: it is not on the root.
    EXPECT_EQ(ServiceInitializer::Instance<Engine::Camera>(), nullptr);
    EXPECT_EQ(ServiceInitializer::Instance<ChildOnly>(), nullptr);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Component with the same type Tests.Walk.FromTemplate already "
                                                        "exists. Template: Again"}));
}

// NoDefault is registered and still invalid, so the answer covers whether a type can be created,
// not just whether its name is known. The empty record at the end shows that no constructor ran.
TEST_F(ServiceInitializerWalk, ValidityIsAnsweredWithoutCreating) {
    EXPECT_FALSE(ServiceInitializer::IsClassValid(""));
    EXPECT_FALSE(ServiceInitializer::IsClassValid("Tests.Walk.Missing"));
    EXPECT_FALSE(ServiceInitializer::IsClassValid("Tests.Walk.NoDefault"));
    EXPECT_TRUE(ServiceInitializer::IsClassValid("Tests.Walk.FirstService"));
    EXPECT_TRUE(ServiceInitializer::IsClassValid("Tests.Walk.SceneService"));
    EXPECT_TRUE(gMade.empty());
}

// The lookup is static and would outlive the component, so the tables must be emptied or they
// would hand out instances of a registry that is gone.
TEST_F(ServiceInitializerWalk, DestroyingTheRegistryEmptiesItsTables) {
    ServiceInitializer* registry = Walk({Group({"Tests.Walk.FirstService"})});
    ASSERT_NE(ServiceInitializer::Instance<FirstService>(), nullptr);
    Engine::Object::DestroyImmediate(registry->sceneObject());
    EXPECT_EQ(ServiceInitializer::Instance<FirstService>(), nullptr);
}

TEST_F(ServiceInitializerWalk, GroupsAreReadFromSceneData) {
    auto tree = nlohmann::json::parse(R"({"name": "Start", "components": [{"type": "Morvane.ServiceInitializer",
        "fields": {"groups": [{"Classes": ["Tests.Walk.FirstService"]}, {"Classes": ["Tests.Walk.SecondService"]}]}}]})");
    // No Walk here: the groups come from the component's "fields" entry, and instantiating the
    // template wakes it with them already filled in.
    Engine::Instantiate(Engine::Template::FromJson("Start", tree));
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
    EXPECT_EQ(gMade, (std::vector<std::string>{"First", "Second(sees First)"}));
}

} // namespace
