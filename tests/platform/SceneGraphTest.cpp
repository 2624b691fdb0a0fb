/*
 * Checks the scene tree on small hierarchies: lookup by name and path, placement under parents,
 * sibling order, components by type, layers, and messages sent by name. Objects are built with
 * SceneObject::Create, which takes the parent, and the tests then compare pointers, positions or
 * the calls that panels recorded. Tree changes and sent messages take effect at once, so results
 * are read right after the call. Only the test of posted messages steps the player, because posted
 * work waits for a frame.
 */
#include <gtest/gtest.h>

#include <thread>

#include "EngineTestUtil.h"
#include "platform/Host/Player.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Messages.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/MainThread.h"

using namespace Engine;

namespace {

// The object totals checked in the find test hold only if no object of an earlier test is still
// alive.
class SceneGraphTest : public ::testing::Test {
protected:
    void SetUp() override { TakeLog(); }
    void TearDown() override { TakeLog(); }
    HeadlessPlayer player;
};

// Has no tie to Component, so looking a component up by this type means crossing from one base of
// SlidePanel to the other.
struct IPanel {
    virtual ~IPanel() = default;
    virtual int Id() const = 0;
};
// Records the calls it gets, so a test can see which objects a message reached and in what order.
class BasePanel : public Component {
public:
    std::vector<std::string> received;
    void OnShow(const std::string& arg) { received.push_back("show:" + arg); }
};
class SlidePanel : public BasePanel, public IPanel {
public:
    int Id() const override { return 7; }
    void Ping() { received.push_back("ping"); }
};
class Other : public Component {};

// Compares each axis on its own, with a tolerance for the rounding of rotations.
void Near(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A
// |- B
// |  |- X (1)
// |- C
//    |- D
//       |- X (2)
TEST_F(SceneGraphTest, FindsByNamePathAndSearchOrder) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B", a);
    SceneObject* c = SceneObject::Create("C", a);
    SceneObject* d = SceneObject::Create("D", c);
    SceneObject* deepX = SceneObject::Create("X", d);
    SceneObject* nearX = SceneObject::Create("X", b);
    // The two Y nodes extend the tree sketched above. As with X, the deeper one is created first,
    // so a search in creation order would return the wrong object.
    SceneObject* onlyDeep = SceneObject::Create("Y", d);
    SceneObject* shallowY = SceneObject::Create("Y", b);
    (void)shallowY;
    EXPECT_EQ(a->Find("C/D/X"), deepX);
    EXPECT_EQ(a->Find("B"), b);
    EXPECT_EQ(a->Find("D"), nullptr); // direct children only
    // nearX lies two levels below A and deepX three, so a search level by level meets nearX first.
    EXPECT_EQ(a->FindInDescendantsBreadthFirst("X"), nearX);
    EXPECT_EQ(c->FindInDescendantsBreadthFirst("X"), deepX);
    // B is A's first child, so the search finishes B's whole branch before it enters C.
    EXPECT_EQ(a->FindInDescendantsDepthFirst("Y"), shallowY);
    EXPECT_EQ(d->FindInDescendantsDepthFirst("Y"), onlyDeep);
    EXPECT_EQ(deepX->path(), "/A/C/D/X");
    EXPECT_EQ(SceneObject::FindGlobal("/A/C/D"), d);
    // Without a leading slash the path may begin at any object; with one, the first name must be a
    // root.
    EXPECT_EQ(SceneObject::FindGlobal("C/D"), d);
    EXPECT_EQ(SceneObject::FindGlobal("/C/D"), nullptr); // C is not a root
    EXPECT_EQ(SceneObject::FindGlobal("D"), d);
    EXPECT_EQ(SceneObject::FindGlobal("/A/Missing"), nullptr);
    c->SetActive(false);
    EXPECT_EQ(SceneObject::FindGlobal("D"), nullptr); // active objects only
    EXPECT_EQ(a->Find("C/D"), d);                     // local finds see inactive ones
    // Switching C off also takes out D and the X and Y below it, which leaves 4 of the 8 objects
    // active.
    EXPECT_EQ(SceneObject::All(false).size(), 4u);
    EXPECT_EQ(SceneObject::All(true).size(), 8u);
}

TEST_F(SceneGraphTest, WorldPlacementFollowsParents) {
    SceneObject* parent = SceneObject::Create("P");
    SceneObject* child = SceneObject::Create("C", parent);
    Transform* p = parent->transform();
    Transform* c = child->transform();
    p->SetPosition({10, 0, 0});
    p->SetRotation(Quaternion::Euler(0, 90, 0));
    p->SetLocalScale({2, 2, 2});
    // The parent scales, then turns, then moves: (0,0,1) becomes (0,0,2), then (2,0,0), then
    // (12,0,0).
    c->SetLocalPosition({0, 0, 1});
    // +z forward turned 90 degrees about y points to +x; scale 2.
    Near(c->position(), {12, 0, 0});
    Near(c->forward(), {1, 0, 0});
    Near(c->lossyScale(), {2, 2, 2});
    Near(p->TransformPoint({0, 1, 0}), {10, 2, 0});
    Near(p->InverseTransformPoint(c->position()), {0, 0, 1});
    // A direction is only turned and keeps length 1; a vector is turned and scaled to length 2.
    // Neither is moved by the parent's position.
    Near(p->TransformDirection({0, 0, 1}), {1, 0, 0});
    Near(p->TransformVector({0, 0, 1}), {2, 0, 0});
    Near(p->InverseTransformVector({2, 0, 0}), {0, 0, 1});
    Matrix4x4 round = p->localToWorldMatrix() * p->worldToLocalMatrix();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(round[i], Matrix4x4::identity()[i], 1e-5f) << i;

    // Works back through the parent: less (10,0,0) leaves (0,5,0), the turn about y does not
    // change it, and dividing by the scale of 2 gives 2.5.
    c->SetPosition({10, 5, 0});
    Near(c->localPosition(), {0, 2.5f, 0});

    // With true the world placement is kept, so the child itself has to take over the scale of 2
    // it had from its parent.
    c->SetParent(nullptr, true);
    Near(c->position(), {10, 5, 0});
    Near(c->lossyScale(), {2, 2, 2});
    // With false the local numbers are kept, so (10,5,0), a world position until now, becomes an
    // offset from P.
    c->SetParent(p, false);
    Near(c->localPosition(), {10, 5, 0});
}

TEST_F(SceneGraphTest, LookAtAndSiblingOrder) {
    SceneObject* o = SceneObject::Create("O");
    o->transform()->SetPosition({1, 0, 0});
    // LookAt takes a point, not a direction: from (1,0,0) to (1,0,5) is (0,0,5), hence forward is
    // +z.
    o->transform()->LookAt(Vector3(1, 0, 5));
    Near(o->transform()->forward(), {0, 0, 1});
    o->transform()->LookAt(Vector3(-1, 0, 0));
    Near(o->transform()->forward(), {-1, 0, 0});
    Near(o->transform()->up(), {0, 1, 0});

    SceneObject* root = SceneObject::Create("R");
    SceneObject* first = SceneObject::Create("1", root);
    SceneObject* second = SceneObject::Create("2", root);
    SceneObject* third = SceneObject::Create("3", root);
    // The order goes from 1,2,3 to 3,1,2 here, and to 3,2,1 after SetAsLastSibling below, which
    // leaves 2 at index 1.
    third->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), third);
    EXPECT_EQ(root->GetChild(1), first);
    first->transform()->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), first);
    EXPECT_EQ(second->transform()->GetSiblingIndex(), 1);
    // Reparenting under a descendant would make a loop and is ignored.
    root->transform()->SetParent(first->transform());
    EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(SceneGraphTest, ComponentsByExactBaseAndInterfaceType) {
    SceneObject* o = SceneObject::Create("O");
    auto* slide = o->AddComponent<SlidePanel>();
    EXPECT_EQ(o->GetComponent<SlidePanel>(), slide);
    EXPECT_EQ(o->GetComponent<BasePanel>(), slide);
    ASSERT_NE(o->GetComponent<IPanel>(), nullptr);
    EXPECT_EQ(o->GetComponent<IPanel>()->Id(), 7);
    // GetComponent accepts derived types, but this lookup does not: the component is a SlidePanel,
    // so BasePanel finds nothing.
    EXPECT_EQ(o->GetComponentOfExactType<BasePanel>(), nullptr);
    EXPECT_EQ(o->GetComponent<Other>(), nullptr);
    EXPECT_EQ(o->GetOrAddComponent<SlidePanel>(), slide);
    auto* other = o->GetOrAddComponent<Other>();
    EXPECT_EQ(o->GetComponentAt(2), other); // Transform first, then in order

    SceneObject* child = SceneObject::Create("Child", o);
    SceneObject* grand = SceneObject::Create("Grand", child);
    auto* inactive = grand->AddComponent<Other>();
    grand->SetActive(false);
    // The search includes o itself, whose own Other is the single hit. Passing true adds the one
    // on the inactive Grand.
    EXPECT_EQ(o->GetComponentsInChildren<Other>().size(), 1u);
    EXPECT_EQ(o->GetComponentsInChildren<Other>(true).size(), 2u);
    // Unlike the search above, this one leaves out the starting object and returns inactive ones
    // without being asked.
    EXPECT_EQ(o->GetComponentsInDescendants<Other>(), std::vector<Other*>{inactive});
    EXPECT_EQ(grand->GetComponentInParent<SlidePanel>(true), slide);
    // The upward search begins at the object itself, so it finds Grand's own Transform and not
    // Child's.
    EXPECT_EQ(grand->GetComponentInParent<Transform>(true), grand->transform());

    // The Ref follows the component's life even through an interface type: it turns false after
    // the destroy, where a raw pointer would dangle.
    Ref<IPanel> asInterface = o->GetComponent<IPanel>();
    EXPECT_TRUE(asInterface);
    Object::DestroyImmediate(slide);
    EXPECT_FALSE(asInterface);
}

TEST_F(SceneGraphTest, LayersByNameAndRecursivelyThroughInactiveNodes) {
    LayerMask::SetLayerName(8, "List");
    EXPECT_EQ(LayerMask::NameToLayer("List"), 8);
    EXPECT_EQ(LayerMask::LayerToName(8), "List");
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // Each name sets the bit of its layer number: 1 for layer 0 and 256 for layer 8, together 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "List"}), (1u << 0) | (1u << 8));
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B", a);
    SceneObject* c = SceneObject::Create("C", b);
    // The inactive B lies between A and C, so the layer only reaches C if the walk passes through
    // inactive nodes.
    b->SetActive(false);
    a->SetLayerRecursively(8);
    EXPECT_EQ(c->layer(), 8);
    // Layer names are static and not part of the fixture, so the name added here is taken out
    // again.
    LayerMask::ResetNames();
}

TEST_F(SceneGraphTest, MessagesReachRegisteredHandlersByName) {
    Messages::Register<BasePanel>("OnShow", &BasePanel::OnShow);
    Messages::Register<SlidePanel>("Ping", &SlidePanel::Ping);
    SceneObject* root = SceneObject::Create("Root");
    auto* top = root->AddComponent<SlidePanel>();
    SceneObject* child = SceneObject::Create("Kid", root);
    auto* kid = child->AddComponent<SlidePanel>();
    SceneObject* hidden = SceneObject::Create("Hidden", root);
    auto* hid = hidden->AddComponent<SlidePanel>();
    hidden->SetActive(false);

    // Reaches the root and the active objects below it; Hidden is switched off and gets nothing.
    root->BroadcastMessage("OnShow", "x");
    EXPECT_EQ(top->received, V({"show:x"})); // registered on the base class
    EXPECT_EQ(kid->received, V({"show:x"}));
    EXPECT_TRUE(hid->received.empty());
    // SendMessage stays on the one object, so the panel on the parent still has a single entry.
    child->SendMessage("Ping");
    EXPECT_EQ(kid->received, V({"show:x", "ping"}));
    EXPECT_EQ(top->received.size(), 1u);

    LogCapture log;
    root->SendMessage("NoSuchMethod", "a");
    // The same miss with DontRequireReceiver is silent, so two sends leave one error.
    root->SendMessage("NoSuchMethod", "a", SendMessageOptions::DontRequireReceiver);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "SceneObject.SendMessage: 'NoSuchMethod' has no receiver on /Root");
}

TEST_F(SceneGraphTest, PostedMessagesAndWorkArriveInTheNextCompletionStep) {
    Messages::Register<BasePanel>("OnShow", &BasePanel::OnShow);
    auto* panel = SceneObject::Create("SharingSceneObject")->AddComponent<SlidePanel>();
    player.Step(0.1);
    // Both flags start at the opposite of the expected value, so code that never ran would fail
    // the checks.
    bool wasMain = true;
    bool ranOnMain = false;
    std::thread worker([&] {
        wasMain = MainThread::IsCurrent();
        Messages::Post("SharingSceneObject", "OnShow", "done");
        // Runs later, inside player.Step, and writes through a reference, so ranOnMain has to be
        // alive until then.
        MainThread::Post([&] { ranOnMain = MainThread::IsCurrent(); });
    });
    // After the join the worker's plain bool can be read without a lock, and both posts are queued
    // before the next Step.
    worker.join();
    EXPECT_FALSE(wasMain);
    EXPECT_TRUE(MainThread::IsCurrent());
    EXPECT_TRUE(panel->received.empty());
    player.Step(0.1);
    EXPECT_EQ(panel->received, V({"show:done"}));
    EXPECT_TRUE(ranOnMain);
}

} // namespace
