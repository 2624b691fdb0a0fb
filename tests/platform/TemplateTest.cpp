/*
 * Tests how object trees are made from JSON templates, registered builders and live objects.
 * Template::Load or FromJson gives a template, and Instantiate turns it into a scene object whose
 * fields are filled and whose components are woken by the time it returns. Test components write
 * their life-cycle calls to a log that TakeLog returns and empties, while LogCapture collects
 * error lines. Start and Update appear in the log only once the player steps a frame.
 */
#include <gtest/gtest.h>

#include "TemplateTestTypes.h"
#include "platform/Host/Player.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Transform.h"

using namespace Engine;

namespace {

class TemplateTest : public ::testing::Test {
protected:
    // The log is shared between tests, so it is emptied before and after each one.
    void SetUp() override { TakeLog(); }
    void TearDown() override { TakeLog(); }
    // Declared before the player and therefore destroyed after it.
    TestResources resources;
    HeadlessPlayer player;
};

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

TEST_F(TemplateTest, InstanceGetsCloneNameFieldsAndReferencesIntoItself) {
    auto t = Template::Load("Prefabs/Tests/Panel");
    ASSERT_TRUE(t);
    SceneObject* a = Instantiate(t);
    // The second copy from the same template is there to show, further down, that copies do not
    // share references.
    SceneObject* b = Instantiate(t);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "Panel(Clone)");
    EXPECT_EQ(a->layer(), LayerMask::NameToLayer("UI"));
    EXPECT_TRUE(Vector3(1, 2, 3) == a->transform()->localPosition());
    // The angle is read back from a rotation, so it is compared with a tolerance.
    EXPECT_NEAR(a->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(Vector3(2, 2, 2) == a->transform()->localScale());

    auto* h = a->GetComponentOfExactType<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 3);
    EXPECT_FLOAT_EQ(h->speed, 1.5f);
    EXPECT_EQ(h->title, "hello");
    EXPECT_TRUE(Vector3(1, 0, -1) == h->offset);
    EXPECT_FLOAT_EQ(h->tint.r, 1.0f);
    EXPECT_FLOAT_EQ(h->tint.a, 1.0f);
    EXPECT_EQ(h->steps, (std::vector<int>{1, 2, 3}));

    SceneObject* leaf = a->Find("Body/Leaf");
    ASSERT_NE(leaf, nullptr);
    // The references cover three kinds, an object, a transform and a component on another object,
    // and must land inside this copy.
    EXPECT_EQ(h->target.get(), leaf);
    EXPECT_EQ(h->pivot.get(), a->Find("Body")->transform());
    EXPECT_EQ(h->peer.get(), leaf->GetComponent<Holder>());
    EXPECT_EQ(h->peer->count, 7);
    ASSERT_EQ(h->list.size(), 3u);
    // A list may hold the root itself, and an empty entry keeps its place as null.
    EXPECT_EQ(h->list[0].get(), a);
    EXPECT_EQ(h->list[1].get(), a->Find("Body"));
    EXPECT_FALSE(h->list[2]);
    // The second copy points into itself, not into the first.
    auto* hb = b->GetComponent<Holder>();
    EXPECT_EQ(hb->target.get(), b->Find("Body/Leaf"));
    EXPECT_NE(hb->target.get(), h->target.get());
    // Names below the root stay as written.
    EXPECT_EQ(leaf->name(), "Leaf");
    // References must be filled in before Awake runs, since a component may use them there.
    EXPECT_TRUE(h->targetSetInAwake);
}

TEST_F(TemplateTest, InstanceIsAwakeWhenReturnedAndStartsNextFrame) {
    SceneObject* a = Instantiate(Template::Load("Prefabs/Tests/Panel"));
    ASSERT_NE(a, nullptr);
    // The inactive leaf is not woken; the embedded item is.
    EXPECT_EQ(TakeLog(), V({"Panel(Clone).Awake", "Panel(Clone).OnEnable", "Embedded.Awake", "Embedded.OnEnable"}));
    player.Step(0.1);
    auto log = TakeLog();
    // Start comes with the first frame, in the same order. Later entries are left unchecked, as
    // updates may follow in the same step.
    EXPECT_EQ(log[0], "Panel(Clone).Start");
    EXPECT_EQ(log[1], "Embedded.Start");
}

TEST_F(TemplateTest, NestedTemplateResolvesItsOwnReferencesAndTakesOverrides) {
    SceneObject* a = Instantiate(Template::Load("Prefabs/Tests/Panel"));
    SceneObject* embedded = a->Find("Embedded");
    ASSERT_NE(embedded, nullptr);
    auto* h = embedded->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->title, "item");
    // The path is looked up from the nested template's own root, so it finds Inner below Embedded
    // rather than below the panel.
    EXPECT_EQ(h->target.get(), embedded->Find("Inner"));
    EXPECT_TRUE(Vector3(0, 5, 0) == embedded->transform()->localPosition());
}

TEST_F(TemplateTest, TemplateFieldCanBeInstantiatedUnderAParentKeepingLocalPlacement) {
    SceneObject* a = Instantiate(Template::Load("Prefabs/Tests/Panel"));
    auto* h = a->GetComponent<Holder>();
    ASSERT_TRUE(h->item);
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    SceneObject* item = Instantiate(h->item, parent->transform());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->parent(), parent);
    EXPECT_EQ(item->name(), "Item(Clone)");
    // With just a parent given, the item's local position is kept, so it lands at the parent's x
    // of 10.
    EXPECT_TRUE(Vector3(10, 0, 0) == item->transform()->position());
    SceneObject* placed = Instantiate(h->item, {0, 0, -1}, Quaternion::identity(), parent->transform());
    EXPECT_TRUE(Vector3(0, 0, -1) == placed->transform()->position());
    // An explicit position is in world space even with a parent, so the local x becomes 0 - 10 =
    // -10.
    EXPECT_TRUE(Vector3(-10, 0, -1) == placed->transform()->localPosition());
}

TEST_F(TemplateTest, LiveCopyRemapsInternalReferencesAndKeepsOutsideOnes) {
    SceneObject* outside = SceneObject::Create("Outside");
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* child = SceneObject::Create("Child", root);
    auto* h = root->AddComponent<Holder>();
    auto* ch = child->AddComponent<Holder>();
    h->count = 9;
    // The child and its component lie inside the tree that is copied; the pivot's transform and
    // the second list entry lie outside it.
    h->target = child;
    h->peer = ch;
    h->pivot = outside->transform();
    h->list = {root, outside};
    root->transform()->SetPosition({1, 1, 1});
    // Drops the lines the originals logged when their components were added, so the last check
    // sees the copy's alone.
    TakeLog();
    SceneObject* copy = Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Root(Clone)");
    auto* hc = copy->GetComponent<Holder>();
    EXPECT_EQ(hc->count, 9);
    EXPECT_EQ(hc->target.get(), copy->Find("Child"));
    EXPECT_EQ(hc->peer.get(), copy->Find("Child")->GetComponent<Holder>());
    // An object outside the copied tree has no copy, so the reference stays on the original.
    EXPECT_EQ(hc->pivot.get(), outside->transform());
    EXPECT_EQ(hc->list[0].get(), copy);
    EXPECT_EQ(hc->list[1].get(), outside);
    EXPECT_TRUE(Vector3(1, 1, 1) == copy->transform()->position());
    EXPECT_TRUE(hc->targetSetInAwake);
    EXPECT_EQ(TakeLog(), V({"Root(Clone).Awake", "Root(Clone).OnEnable", "Child.Awake", "Child.OnEnable"}));
}

TEST_F(TemplateTest, BuilderRegisteredUnderAPathMakesTheCopies) {
    // The builder gets a root that already exists and fills it in code; from then on the path
    // loads like that of a JSON template.
    Template::RegisterBuilder("Prefabs/Tests/Coded", [](SceneObject& root) {
        SceneObject* c = SceneObject::Create("Made", &root);
        c->AddComponent<Holder>()->count = 4;
        root.AddComponent<Holder>()->target = c;
    });
    SceneObject* o = Instantiate(Template::Load("Prefabs/Tests/Coded"));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name(), "Coded(Clone)");
    EXPECT_EQ(o->GetComponent<Holder>()->target.get(), o->Find("Made"));
    // The builder adds Made's component before the root's, yet the root wakes first: waking waits
    // until the builder is done and then follows the tree.
    EXPECT_EQ(TakeLog(), V({"Coded(Clone).Awake", "Coded(Clone).OnEnable", "Made.Awake", "Made.OnEnable"}));
}

TEST_F(TemplateTest, BadInputLoadsTheRestAndLogsOneLinePerFault) {
    // Set up before Load, so that lines from loading and from instantiating are both counted.
    LogCapture log;
    SceneObject* o = Instantiate(Template::Load("Prefabs/Tests/Broken"));
    ASSERT_NE(o, nullptr);
    auto* h = o->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 5);
    EXPECT_EQ(h->title, "kept");
    // A value of the wrong kind leaves the field at its default, while the valid fields next to it
    // are still read.
    EXPECT_FLOAT_EQ(h->speed, 0.0f);
    EXPECT_FALSE(h->target);
    EXPECT_NE(o->Find("Kid"), nullptr);
    EXPECT_EQ(o->componentCount(), 2);
    ASSERT_EQ(log.errors.size(), 4u);
    const std::string file = "Template.Instantiate: Prefabs/Tests/Broken.json: Broken: ";
    EXPECT_EQ(log.errors[0], file + "unknown component type 'Tests.Missing'");
    // Fields in key order.
    EXPECT_EQ(log.errors[1], file + "Holder.nosuch: unknown field");
    // nlohmann::json keeps an object's keys sorted, so nosuch, speed, target holds whatever order
    // the file has them in.
    EXPECT_EQ(log.errors[2], file + "Holder.speed: expected a number");
    EXPECT_EQ(log.errors[3], file + "Holder.target: broken reference 'Nope/Gone'");
}

TEST_F(TemplateTest, MissingOrInvalidTemplateIsNoneWithOneLine) {
    struct Case {
        const char* path;
        const char* expected;
    };
    for (Case c : {Case{"Prefabs/Tests/NotJson", "Template.Load: Prefabs/Tests/NotJson.json: not valid JSON"},
                   Case{"Prefabs/Tests/Nothing", "Template.Load: template 'Prefabs/Tests/Nothing' not found"}}) {
        LogCapture log;
        EXPECT_FALSE(Template::Load(c.path)) << c.path;
        ASSERT_EQ(log.errors.size(), 1u) << c.path;
        // Compares just the start of the line, so that detail after it does not matter.
        EXPECT_EQ(log.errors[0].rfind(c.expected, 0), 0u) << log.errors[0];
    }
    LogCapture log;
    // A null template gives a null object and one error line, not a crash.
    EXPECT_EQ(Instantiate(std::shared_ptr<const Template>()), nullptr);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(TemplateTest, MalformedTreesNeverCrash) {
    // Each tree is valid JSON with values of the wrong kind, at the root, in children, in the
    // transform, in component fields or in nested templates.
    const char* trees[] = {
        R"({"name": 5, "children": 3, "components": {"a": 1}})",
        R"({"children": [1, "x", null, {"components": [5, {"type": 7}, {"type": "Tests.Holder", "fields": []}]}]})",
        R"({"transform": {"position": [1], "rotation": "up", "spin": 1}, "layer": "NoSuchLayer", "active": 1})",
        R"({"components": [{"type": "Tests.Holder", "fields": {"target": {"ref": 3}, "list": {"ref": ""},
            "steps": [1, "2"], "item": {"template": "Nope"}, "peer": {"ref": "", "component": "Nope"}}}]})",
        R"({"children": [{"template": "Prefabs/Tests/Missing"}, {"template": 4}]})",
    };
    for (const char* text : trees) {
        LogCapture log;
        auto t = Template::FromJson("inline.json", nlohmann::json::parse(text));
        SceneObject* o = Instantiate(t);
        // Even then an object must come back, along with at least one error line.
        EXPECT_NE(o, nullptr) << text;
        EXPECT_FALSE(log.errors.empty()) << text;
        // Each line must lead to its source: the tree's own name, or Template.Load for a nested
        // template that could not be loaded.
        for (auto& line : log.errors)
            EXPECT_TRUE(Contains(line, "inline.json") || Contains(line, "Template.Load")) << line;
    }
}

// A tree may come from a bundle: its error lines name the kind of a wrong
// value, never print it.
TEST_F(TemplateTest, AnErrorLineNamesTheKindNotTheValue) {
    // The marker text sits where the loader finds fault, so a line that printed the value would
    // differ from the expected one. The third case has the right kind, a string, and still must
    // not be printed.
    const struct {
        const char* tree;
        const char* error;
    } cases[] = {
        {R"({"template": {"s3cr3t": 1}})", "\"template\" must be a string, not object"},
        {R"({"template": ["s3cr3t"]})", "\"template\" must be a string, not array"},
        {R"({"layer": "s3cr3t"})", "unknown layer: string"},
        {R"({"layer": [{"s3cr3t": 99}]})", "unknown layer: array"},
        {R"({"layer": 99})", "unknown layer: number"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_NE(Instantiate(Template::FromJson("inline.json", nlohmann::json::parse(c.tree))), nullptr);
        ASSERT_EQ(log.errors.size(), 1u) << c.tree;
        // The trees give no name, so the line calls the object GameObject.
        EXPECT_EQ(log.errors[0], std::string("Template.Instantiate: inline.json: GameObject: ") + c.error);
    }
}

enum class Align { Left, Centre, Right };

// Left is the default, and so also the value that remains when a name is not known.
struct Aligned : Component {
    Align align = Align::Left;
    Quaternion turn;
};

} // namespace

// A specialisation has to stand in a namespace that encloses Engine, so the unnamed namespace is
// closed before it and opened again after. It must also come before the registration below first
// uses it.
template <>
struct Engine::EnumNames<Align> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, Align>> Get() {
        return {{"Left", Align::Left}, {"Centre", Align::Centre}, {"Right", Align::Right}};
    }
};

namespace {

TEST_F(TemplateTest, EnumsByNameOrNumberAndRotationsByEulerAngles) {
    // Each Field call ties a JSON key to a member, whose type decides how the value is read.
    ComponentRegistry::Register<Aligned>("Tests.Aligned").Field("align", &Aligned::align).Field("turn", &Aligned::turn);
    struct Case {
        // JSON text, pasted into the tree below as the component's fields.
        const char* fields;
        Align align;
        float yaw;
        size_t errors;
    };
    // By name, Right gives the third value; by number, 1 gives Centre. A rotation is either Euler
    // angles in degrees or four quaternion numbers, where 0, 0, 0, 1 is no turn. Up is no known
    // name, so align stays Left and one error is logged.
    for (Case c : {Case{R"({"align": "Right", "turn": {"eulerAngles": [0, 90, 0]}})", Align::Right, 90, 0},
                   Case{R"({"align": 1, "turn": [0, 0, 0, 1]})", Align::Centre, 0, 0},
                   Case{R"({"align": "Up"})", Align::Left, 0, 1}}) {
        LogCapture log;
        auto tree = nlohmann::json::parse(std::string(R"({"components": [{"type": "Tests.Aligned", "fields": )") +
                                          c.fields + "}]}");
        SceneObject* o = Instantiate(Template::FromJson("inline.json", tree));
        auto* a = o->GetComponent<Aligned>();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->align, c.align) << c.fields;
        EXPECT_NEAR(a->turn.eulerAngles().y, c.yaw, 1e-3f) << c.fields;
        EXPECT_EQ(log.errors.size(), c.errors) << c.fields;
    }
}

TEST_F(TemplateTest, CopyOfAComponentReturnsTheCopysComponent) {
    SceneObject* root = SceneObject::Create("Root");
    root->AddComponent<Holder>()->count = 1;
    auto* second = root->AddComponent<Holder>();
    second->count = 2;
    // Copying a component copies its whole object. With two components of one type, the count of 2
    // shows that the matching one is returned and not the first.
    Holder* copy = Instantiate(*second);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->count, 2);
    EXPECT_EQ(copy->sceneObject()->name(), "Root(Clone)");
}

TEST_F(TemplateTest, ComponentsCanBeAddedByRegisteredName) {
    SceneObject* o = SceneObject::Create("O");
    Component* full = o->AddComponent("Tests.Holder");
    // The part after the dot is enough to find a registered type.
    Component* shortName = o->AddComponent("Holder");
    EXPECT_NE(dynamic_cast<Holder*>(full), nullptr);
    EXPECT_NE(dynamic_cast<Holder*>(shortName), nullptr);
    // The object is active, so each component wakes as soon as it is added.
    EXPECT_EQ(TakeLog(), V({"O.Awake", "O.OnEnable", "O.Awake", "O.OnEnable"}));
    LogCapture log;
    EXPECT_EQ(o->AddComponent("Tests.Nothing"), nullptr);
    // An unknown name adds nothing, returns null and logs one line.
    EXPECT_EQ(log.errors, V({"SceneObject.AddComponent: no component type 'Tests.Nothing'"}));
}

TEST_F(TemplateTest, InactiveRootAndDisabledComponentsWakeAsTheFlagsSay) {
    auto t = Template::FromJson("inline.json", nlohmann::json::parse(R"({"name": "Off", "active": false,
        "components": [{"type": "Tests.Holder"}],
        "children": [{"name": "Quiet", "components": [{"type": "Tests.Holder", "enabled": false}]}]})"));
    SceneObject* o = Instantiate(t);
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->activeSelf());
    // Nothing below an inactive root wakes, neither on creation nor in the frame that follows.
    EXPECT_TRUE(TakeLog().empty());
    player.Step(0.1);
    EXPECT_TRUE(TakeLog().empty());
    o->SetActive(true);
    // Activating the root makes up for the delayed waking. Quiet's component is disabled but its
    // object is active, so it gets Awake without OnEnable.
    EXPECT_EQ(TakeLog(), V({"Off(Clone).Awake", "Off(Clone).OnEnable", "Quiet.Awake"}));
    player.Step(0.1);
    // Start, Update and LateUpdate all come in the first step after waking, and the disabled
    // component gets none of them.
    EXPECT_EQ(TakeLog(), V({"Off(Clone).Start", "Off(Clone).Update", "Off(Clone).LateUpdate"}));
}

} // namespace
