/*
 * Initializes the classes of the loaded ServicesGroup on one scene object and checks what
 * ServiceInitializer can then find, and follows RemoteConfigLocator through creation, destruction
 * and reset. The services sit in static singletons that outlast a test, so both tests reset them
 * at the start and again at the end. Classes are registered after those first resets and before
 * anything is loaded or created.
 */
#include <gtest/gtest.h>

#include "../NetFixture.h"
#include "common/Initializer/CommonServiceClasses.h"
#include "common/Initializer/Containers/ConfigInitializer.h"
#include "common/Initializer/Contracts/RemoteConfigLocator.h"
#include "common/Initializer/InitializerGroup.h"
#include "common/Service/IInternetChecker.h"
#include "common/Services/Configs/ConfigDataProvider.h"
#include "common/Services/Core/IBaseServiceStates.h"
#include "common/Services/RemoteConfig/RemoteConfig.h"
#include "common/Store/InternetChecker.h"
#include "platform/Scene/SceneObject.h"

namespace {

class ServerServicesTest : public TestSupport::NetFixture {};

TEST_F(ServerServicesTest, ServicesGroupBringsUpTheServerServicesInOrder) {
    Morvane::Service::RemoteConfig::ResetForTests();
    Morvane::Store::InternetChecker::ResetForTests();
    Morvane::Initializer::RemoteConfigLocator::Reset();
    Morvane::CommonServiceClasses::Register();
    auto group = Morvane::InitializerGroup::Load("Initializer/ServicesGroup");
    // Stops on a failed load, because group is dereferenced just below.
    ASSERT_TRUE(group);
    auto* root = Engine::SceneObject::Create("services");
    Morvane::ServiceInitializer::Initialize(group->Classes, root);

    auto* checker = Morvane::ServiceInitializer::Instance<Morvane::Service::IInternetChecker>();
    ASSERT_NE(checker, nullptr);
    EXPECT_TRUE(checker->InternetAvailableAction().HasListeners()); // the life-cycle timer listens
    auto* states = Morvane::ServiceInitializer::Instance<Morvane::Service::Core::IBaseServiceStates>();
    ASSERT_NE(states, nullptr);
    auto* config = Morvane::ServiceInitializer::Instance<Morvane::Initializer::ConfigInitializer>();
    ASSERT_NE(config, nullptr);
    // The cast gives null for an unrelated implementation, so this checks the concrete provider
    // type and not just that one is set.
    EXPECT_NE(std::dynamic_pointer_cast<Morvane::Service::Configs::ConfigDataProvider>(config->ConfigDataProvider()),
              nullptr);
    // The locator and the class are reset separately, so their agreement on one object has to be
    // checked.
    EXPECT_EQ(Morvane::Initializer::RemoteConfigLocator::Existing(), Morvane::Service::RemoteConfig::Instance());
    // Gives the started services a few frames to run before their static state is dropped.
    Frames(5);
    Morvane::Initializer::RemoteConfigLocator::Reset();
    Morvane::Service::RemoteConfig::ResetForTests();
    Morvane::Store::InternetChecker::ResetForTests();
}

// The locator only points at the component; once its object is gone the
// locator must not hand out the dead pointer but ask its creator again.
TEST_F(ServerServicesTest, TheLocatorForgetsTheRemoteConfigWhenItsObjectIsDestroyed) {
    Morvane::Service::RemoteConfig::ResetForTests();
    Morvane::Initializer::RemoteConfigLocator::Reset();
    Morvane::CommonServiceClasses::Register();
    auto* first = Morvane::Initializer::RemoteConfigLocator::Instance();
    ASSERT_NE(first, nullptr);
    // The locator hands out an interface, which is cast back to the component to reach its scene
    // object.
    auto* component = dynamic_cast<Morvane::Service::RemoteConfig*>(first);
    ASSERT_NE(component, nullptr);
    // Immediate destruction takes effect inside the call, so the checks below need no frame in
    // between.
    Engine::Object::DestroyImmediate(component->sceneObject());
    EXPECT_EQ(Morvane::Initializer::RemoteConfigLocator::Existing(), nullptr);
    // Destroyed means the application is ending: no new one is made.
    EXPECT_EQ(Morvane::Initializer::RemoteConfigLocator::Instance(), nullptr);
    // Clears the component's destroyed state but leaves the locator alone, so the next Instance()
    // shows that the locator did not hold on to the earlier null.
    Morvane::Service::RemoteConfig::ResetForTests();
    EXPECT_NE(Morvane::Initializer::RemoteConfigLocator::Instance(), nullptr);
    Morvane::Initializer::RemoteConfigLocator::Reset();
    Morvane::Service::RemoteConfig::ResetForTests();
}

} // namespace
