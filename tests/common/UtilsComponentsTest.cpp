#include "common/Utils.h"

#include <gtest/gtest.h>

#include "platform/Host/Player.h"
#include "platform/Scene/ComponentRegistry.h"

namespace Probes {
class Marker : public Engine::Component {
public:
    int id = 0;
};
class Other : public Engine::Component {};
} // namespace Probes

using Morvane::Utils;
using Probes::Marker;

namespace {

Marker* Mark(Engine::SceneObject* o, int id) {
    auto* m = o->AddComponent<Marker>();
    m->id = id;
    return m;
}

std::vector<int> Ids(const std::vector<Marker*>& ms) {
    std::vector<int> out;
    for (auto* m : ms) out.push_back(m->id);
    return out;
}

TEST(Utils, GetComponentsRecursivelyWalksChildrenInOrderWithoutTheNodesOwn) {
    Engine::HeadlessPlayer player;
    auto* root = Engine::SceneObject::Create("Root");
    Mark(root, 0);
    auto* a = Engine::SceneObject::Create("A", root);
    auto* b = Engine::SceneObject::Create("B", root);
    auto* c = Engine::SceneObject::Create("C", root);
    Mark(a, 1);
    Mark(a, 2);
    Mark(b, 3);
    c->AddComponent<Probes::Other>();
    EXPECT_EQ(Ids(Utils::GetComponentsRecursively<Marker>(*root)), (std::vector<int>{1, 2, 3}));
    auto* a1 = Engine::SceneObject::Create("A1", a);
    Mark(a1, 4);
    Mark(Engine::SceneObject::Create("A1x", a1), 5);
    Mark(Engine::SceneObject::Create("A2", a), 6);
    EXPECT_EQ(Ids(Utils::GetComponentsRecursively<Marker>(*root)), (std::vector<int>{1, 2, 4, 5, 6, 3}));
}

TEST(Utils, FindComponentByNameOrPath) {
    Engine::HeadlessPlayer player;
    auto* root = Engine::SceneObject::Create("Menu");
    Mark(Engine::SceneObject::Create("Button", root), 9);
    Engine::SceneObject::Create("Empty", root);
    EXPECT_EQ(Utils::FindComponent<Marker>("Menu/Button")->id, 9);
    EXPECT_EQ(Utils::FindComponent<Marker>("Menu/Empty"), nullptr);
    EXPECT_EQ(Utils::FindComponent<Marker>("Nowhere"), nullptr);
}

TEST(Utils, CreateComponentCopiesATemplate) {
    Engine::HeadlessPlayer player;
    Engine::ComponentRegistry::Register<Marker>("Probes.Marker").Field("id", &Marker::id);
    auto original = Engine::Template::FromJson(
        "test", {{"name", "Card"}, {"components", {{{"type", "Probes.Marker"}, {"fields", {{"id", 42}}}}}}});
    Marker* made = Utils::CreateComponent<Marker>(original);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->id, 42);
    EXPECT_EQ(made->sceneObject()->name(), "Card(Clone)");
    EXPECT_EQ(Utils::CreateComponent<Probes::Other>(original), nullptr);
    EXPECT_EQ(Utils::CreateComponent<Marker>(std::shared_ptr<const Engine::Template>()), nullptr);

    Engine::Template::RegisterBuilder("Prefabs/UtilsProbe", [](Engine::SceneObject& root) { Mark(&root, 7); });
    Marker* byName = Utils::CreateComponent<Marker>("Prefabs/UtilsProbe");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->id, 7);
    EXPECT_EQ(Utils::CreateComponent<Marker>("Prefabs/NoSuchTemplate"), nullptr);
}

} // namespace
