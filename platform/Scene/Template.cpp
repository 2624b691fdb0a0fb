/*
 * Turns JSON trees or registered C++ builders into live object trees, and copies live objects.
 * Template::Load caches the source; TreeBuilder walks it, creating objects and components through
 * the ComponentRegistry and collecting logged errors instead of stopping. A top-level root is left
 * inactive with its wanted state recorded, and Finish first runs the deferred steps, then applies
 * that state, so references are in place before the root wakes. Copying a live object takes two
 * passes: CopyTree makes the objects and fills a source-to-copy map, then the field copiers run
 * with the complete map.
 */
#include "platform/Scene/Template.h"
#include "platform/Core/JsonReader.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Scene/TreeBuilder.h"
#include "platform/Scene/World.h"

namespace Engine {

using nlohmann::json;

// ---- component registry ----------------------------------------------------

namespace {
struct RegistryState {
    // Held by pointer so that a ComponentTypeInfo keeps its address when the vector grows; Add and
    // Find hand out raw pointers to these entries.
    std::vector<std::unique_ptr<ComponentTypeInfo>> types;
};
// A function-local static is built on first use, so types can be registered during static
// initialisation in whatever order the source files run.
RegistryState& Reg() {
    static RegistryState r;
    return r;
}

// Cuts after whichever separator comes last, "." or "::". "Morvane.Foo" gives "Foo", and "A.B::C"
// gives "C" because the "::" cut at 5 lies beyond the dot cut at 2. A name with neither is
// returned whole.
std::string ShortName(const std::string& full) {
    size_t dot = full.find_last_of('.');
    size_t colon = full.rfind("::");
    size_t cut = std::string::npos;
    if (dot != std::string::npos) cut = dot + 1;
    if (colon != std::string::npos && (cut == std::string::npos || colon + 2 > cut)) cut = colon + 2;
    return cut == std::string::npos ? full : full.substr(cut);
}
} // namespace

// Keyed by C++ type, not by name: adding a type again renames it and swaps its factory in the same
// entry, so pointers handed out earlier see the change and the type is not listed twice.
ComponentTypeInfo* ComponentRegistry::Add(std::string fullName, std::type_index type,
                                          std::function<std::unique_ptr<Component>()> create) {
    auto& r = Reg();
    for (auto& t : r.types)
        if (t->type == type) {
            t->fullName = fullName;
            t->shortName = ShortName(fullName);
            t->create = std::move(create);
            return t.get();
        }
    auto info = std::make_unique<ComponentTypeInfo>();
    info->fullName = fullName;
    info->shortName = ShortName(fullName);
    info->type = type;
    info->create = std::move(create);
    r.types.push_back(std::move(info));
    return r.types.back().get();
}

// A full name wins at once; a short name counts when exactly one type carries it. With "A.Foo" and
// "B.Foo" registered, "Foo" brings shortCount to 2 and gives null, so data must then spell out the
// full name instead of getting whichever came first.
const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) {
    const ComponentTypeInfo* byShort = nullptr;
    int shortCount = 0;
    for (auto& t : Reg().types) {
        if (t->fullName == name) return t.get();
        if (t->shortName == name) {
            byShort = t.get();
            ++shortCount;
        }
    }
    return shortCount == 1 ? byShort : nullptr;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) {
    for (auto& t : Reg().types)
        if (t->type == type) return t.get();
    return nullptr;
}

// Destroys the entries, so pointers obtained from Add or Find must not be used afterwards.
void ComponentRegistry::Clear() { Reg().types.clear(); }

// The order is stored in the World rather than in the type's entry, so Clear does not reset it.
void ComponentRegistry::SetOrder(std::type_index type, int order) { World::Get().SetExecutionOrder(type, order); }

// ---- field helpers -----------------------------------------------------------

namespace detail {

// The caller's buffer must have room for max floats. Elements are written as they are checked, so
// a bad third element leaves the first two already stored; on false, out must be treated as
// unusable. Elements past j.size() are left as the caller set them when the array is shorter than
// max.
bool ReadFloats(const Json& j, float* out, size_t min, size_t max, FieldContext& ctx) {
    if (!j.is_array() || j.size() < min || j.size() > max) {
        ctx.Error(min == max
                      ? "expected an array of " + std::to_string(min) + " numbers"
                      : "expected an array of " + std::to_string(min) + " to " + std::to_string(max) + " numbers");
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.Error("expected numbers in the array");
            return false;
        }
        out[i] = static_cast<float>(j[i].get<double>());
    }
    return true;
}

// Expects j to be an object whose "ref" exists; a value there that is not a string throws from
// get. A null result comes with one logged error. componentName is left alone when j has no
// "component", which tells the caller that the object itself is meant.
SceneObject* ResolveReference(const Json& j, FieldContext& ctx, std::string& componentName, bool& isNull) {
    isNull = false;
    std::string path = j["ref"].get<std::string>();
    if (j.contains("component")) {
        if (!j["component"].is_string()) {
            ctx.Error("\"component\" must name a component type");
            return nullptr;
        }
        componentName = j["component"].get<std::string>();
    }
    SceneObject* o = ctx.ResolvePath(path);
    if (!o) ctx.Error("broken reference '" + path + "'");
    // Checked here so that a reference to a missing component fails with the path in the message;
    // the caller still gets the object, not the component.
    if (o && !componentName.empty() && !FindComponentByTypeName(*o, componentName)) {
        ctx.Error("broken reference '" + path + "': no component '" + componentName + "'");
        return nullptr;
    }
    return o;
}

// Transform is answered directly, without needing a registry entry. Other names must resolve in
// the registry, so an ambiguous short name finds nothing.
Component* FindComponentByTypeName(SceneObject& o, std::string_view typeName) {
    if (typeName == "Transform") return o.transform();
    const ComponentTypeInfo* info = ComponentRegistry::Find(typeName);
    if (!info) return nullptr;
    for (int i = 0; i < o.componentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        // Compares the exact dynamic type: a component of a derived class does not match its
        // base's name. The first match in component order wins.
        if (std::type_index(typeid(*c)) == info->type) return c;
    }
    return nullptr;
}

} // namespace detail

bool FieldCodec<std::shared_ptr<const Template>>::Read(const Json& j, std::shared_ptr<const Template>& out,
                                                       FieldContext& ctx) {
    // Cleared first, so a failed read leaves null rather than the previous template. An explicit
    // JSON null is a valid value and returns true.
    out.reset();
    if (j.is_null()) return true;
    // Accepts both the bare string "Prefabs/Other" and the object form {"template":
    // "Prefabs/Other"}; p ends up on the string in either case.
    const Json* p = &j;
    if (j.is_object() && j.contains("template")) p = &j["template"];
    if (!p->is_string()) {
        ctx.Error("expected a template path");
        return false;
    }
    out = ctx.LoadTemplate(p->get<std::string>());
    if (!out) {
        ctx.Error("template '" + p->get<std::string>() + "' not found");
        return false;
    }
    return true;
}

// ---- templates ---------------------------------------------------------------

namespace {
struct TemplateCache {
    // Guards both maps, since Load consults them together and RegisterBuilder changes them
    // together.
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> loaded;
    std::map<std::string, Template::Builder, std::less<>> builders;
};
TemplateCache& Cache() {
    static TemplateCache c;
    return c;
}

// "Prefabs/Item" gives "Item"; a path without a slash is returned whole.
std::string LastPart(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Reads a JSON resource without the index's ambiguity: the .json file wins.
std::optional<json> ReadJsonResource(std::string_view path, const std::string& operation, std::string& fileName) {
    // Gives callers a name for their messages even when no .json entry is found; the entry's real
    // relative path replaces it below.
    fileName = std::string(path) + ".json";
    for (auto& e : Resources::Find(path)) {
        if (e.extension != "json") continue;
        fileName = e.relativePath;
        std::ifstream in(e.absolutePath, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string error;
        auto tree = JsonReader::Parse(ss.str(), fileName, &error);
        // A parse failure is logged here and returns an empty optional, the same result as a
        // missing file, so the caller must not assume that nothing was reported.
        if (!tree) Debug::LogError(operation + ": " + error);
        return tree;
    }
    return std::nullopt;
}
} // namespace

// Looks at loaded templates, then builders, then files, so a registered builder hides a JSON file
// under the same key. Failures are not cached, and a later call tries the file again.
std::shared_ptr<const Template> Template::Load(std::string_view path) {
    auto& c = Cache();
    std::string key = Resources::NormalizeKey(path);
    {
        // The lock is dropped before the file is read, so slow parsing does not block other loads.
        // Two threads may then parse the same file; each returns its own template and the later
        // store stays in the cache.
        std::lock_guard lock(c.mutex);
        if (auto it = c.loaded.find(key); it != c.loaded.end()) return it->second;
        if (auto b = c.builders.find(key); b != c.builders.end()) {
            auto t = std::make_shared<Template>();
            t->path_ = std::string(path);
            t->builder_ = b->second;
            c.loaded[key] = t;
            return t;
        }
    }
    std::string fileName;
    auto tree = ReadJsonResource(path, "Template.Load", fileName);
    if (!tree) {
        // Logged when the path matches no resource at all; a file that exists but fails to parse
        // has already been reported by ReadJsonResource.
        if (Resources::Find(path).empty())
            Debug::LogError("Template.Load: template '" + std::string(path) + "' not found");
        return nullptr;
    }
    if (!tree->is_object()) {
        Debug::LogError("Template.Load: " + fileName + ": the top level must be an object");
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->path_ = fileName;
    t->tree_ = std::move(*tree);
    std::lock_guard lock(c.mutex);
    c.loaded[key] = t;
    return t;
}

// Bypasses the cache, and does not check that the tree is an object; a wrong top level shows up as
// an error from BuildNode when a copy is made.
std::shared_ptr<const Template> Template::FromJson(std::string sourceName, json tree) {
    auto t = std::make_shared<Template>();
    t->path_ = std::move(sourceName);
    t->tree_ = std::move(tree);
    return t;
}

void Template::RegisterBuilder(std::string path, Builder builder) {
    auto& c = Cache();
    std::lock_guard lock(c.mutex);
    std::string key = Resources::NormalizeKey(path);
    // Load checks the loaded map first, so an old entry left here would keep hiding the new
    // builder. Templates already held by callers live on through their shared_ptr.
    c.loaded.erase(key);
    c.builders[key] = std::move(builder);
}

void Template::ClearCache() {
    auto& c = Cache();
    std::lock_guard lock(c.mutex);
    c.loaded.clear();
    c.builders.clear();
}

// The tree's own "name" comes first. Otherwise the path decides: "Prefabs/Item.json" loses its
// last 5 of 17 characters and gives "Item". Builder templates have a null tree, so they take the
// path route.
std::string Template::name() const {
    if (tree_.is_object() && tree_.contains("name") && tree_["name"].is_string())
        return tree_["name"].get<std::string>();
    std::string p = path_;
    if (p.size() > 5 && p.ends_with(".json")) p.resize(p.size() - 5);
    return LastPart(p);
}

// ---- tree builder ------------------------------------------------------------

TreeBuilder::TreeBuilder(std::string operation, std::string file)
    : operation_(std::move(operation)), file_(std::move(file)) {}

TreeBuilder::~TreeBuilder() = default;

// Logs and counts but does not throw, so one bad entry does not end the build. The line narrows
// from operation to file, object path and field, as in "Template.Instantiate: Prefabs/Item.json:
// Item/Leaf: Foo.speed: unknown field", skipping empty parts.
void TreeBuilder::Error(const std::string& message) {
    ++errors_;
    std::string line = operation_ + ": " + file_;
    if (!objectPath_.empty()) line += ": " + objectPath_;
    if (!field_.empty()) line += ": " + field_;
    Debug::LogError(line + ": " + message);
}

// Holds a step back until RunDeferred, when objects later in the tree exist too. Object path and
// field are saved by value and restored before the step, so its errors name the place that
// deferred it. The step captures this, so the builder must stay at the same address until then.
void TreeBuilder::Defer(std::function<void(FieldContext&)> step) {
    deferred_.push_back([this, step = std::move(step), path = objectPath_, field = field_] {
        objectPath_ = path;
        field_ = field;
        step(*this);
    });
}

// Within a template, paths start at its root: "" and "." are the root, "Leaf" is searched below
// it, and "/Item/Leaf" must first match the root's name. In scene mode the first part picks a
// scene root instead, with or without a leading slash.
SceneObject* TreeBuilder::ResolvePath(std::string_view path) {
    if (!sceneMode_) {
        if (!root_) return nullptr;
        if (path.empty() || path == ".") return root_;
        if (path.front() == '/') {
            path.remove_prefix(1);
            size_t slash = path.find('/');
            std::string_view first = path.substr(0, slash);
            // Compared with the name saved during the build, not the current one: by the time
            // deferred steps run, the root may already be called "Item(Clone)".
            if (first != rootName_) return nullptr;
            return slash == std::string_view::npos ? root_ : root_->Find(path.substr(slash + 1));
        }
        return root_->Find(path);
    }
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // Roots may share a name. If the first "A" has no "B" below it, "A/B" goes on to the next root
    // called "A" before giving up.
    for (SceneObject* r : sceneRoots_) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r;
        if (SceneObject* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::shared_ptr<const Template> TreeBuilder::LoadTemplate(std::string_view path) { return Template::Load(path); }

// With a parent the scene argument is not used; without a parent or scene, handle 0 is passed.
SceneObject* TreeBuilder::MakeObject(std::string name, SceneObject* parent, SceneData* scene) {
    if (parent) return SceneObject::Create(std::move(name), parent);
    return SceneObject::Create(std::move(name), Scene(scene ? scene->handle : 0));
}

SceneObject* TreeBuilder::BuildTemplate(const Template& t, SceneObject* parent, SceneData* scene) {
    sceneMode_ = false;
    if (t.builder()) {
        SceneObject* root = MakeObject(t.name(), parent, scene);
        root_ = root;
        rootName_ = root->name();
        // Put to sleep before the builder adds components, with true recorded so that Finish wakes
        // it once the build is over.
        root->SetActive(false);
        topLevel_.push_back({root, true});
        try {
            t.builder()(*root);
        } catch (const std::exception& e) {
            // A throwing builder does not lose the copy: the root, with whatever was added before
            // the throw, is still returned and later woken.
            Debug::LogException(operation_ + ": " + file_ + ": builder failed: " + e.what());
        }
        return root;
    }
    return BuildNode(t.tree(), parent, scene, true);
}

// Roots join sceneRoots_ after they are fully built, so a path into this root or a later one does
// not resolve during BuildNode; such lookups have to be deferred.
SceneObject* TreeBuilder::BuildSceneRoot(const json& node, SceneData& scene) {
    sceneMode_ = true;
    SceneObject* o = BuildNode(node, nullptr, &scene, true);
    if (o) sceneRoots_.push_back(o);
    return o;
}

// Creates the object, settles its active state, then lets ApplyNode fill it and recurse into
// children. It returns null for a node that is not an object or is nested beyond 256 levels; other
// errors still yield an object.
SceneObject* TreeBuilder::BuildNode(const json& node, SceneObject* parent, SceneData* scene, bool top) {
    if (!node.is_object()) {
        Error("an object entry must be a JSON object");
        return nullptr;
    }
    if (++depth_ > 256) {
        --depth_;
        Error("objects nested too deeply");
        return nullptr;
    }
    std::string name = "GameObject";
    if (node.contains("name")) {
        if (node["name"].is_string()) name = node["name"].get<std::string>();
        else Error("\"name\" must be a string");
    }
    // Restored on the way out, so after "Item/Leaf" is done its sibling reports "Item/Other" and
    // not "Item/Leaf/Other".
    std::string savedPath = objectPath_;
    objectPath_ = savedPath.empty() ? name : savedPath + "/" + name;
    field_.clear();

    SceneObject* o = nullptr;
    bool nestedRoot = false;
    if (node.contains("template")) {
        std::shared_ptr<const Template> t;
        const json& named = node["template"];
        // The line names what the entry is, never prints it: a bundle's tree can be anything.
        if (!named.is_string()) {
            Error(std::string("\"template\" must be a string, not ") + JsonReader::Kind(named));
        } else if (!(t = Template::Load(named.get<std::string>()))) {
            Error("template '" + named.get<std::string>() + "' not found");
        } else if (depth_ > 32) {
            Error("templates nested too deeply");
        } else {
            // The nested copy resolves its own references against its own root.
            auto inner = std::make_unique<TreeBuilder>(operation_, t->path());
            inner->depth_ = depth_;
            o = inner->BuildTemplate(*t, parent, scene);
            if (o) {
                for (auto& [obj, active] : inner->topLevel_) obj->SetActive(active); // parent is still asleep
                inner->topLevel_.clear();
                // The placing node's name wins; without one, the copy keeps the name from its own
                // template.
                o->SetName(name == "GameObject" && !node.contains("name") ? o->name() : name);
                nestedRoot = true;
            }
            // Kept until the outer RunDeferred, because the inner builder's deferred steps point
            // back at it.
            nested_.push_back(std::move(inner));
        }
    }
    if (!o) o = MakeObject(name, parent, scene);
    bool active = true;
    if (node.contains("active")) {
        if (node["active"].is_boolean()) active = node["active"].get<bool>();
        else Error("\"active\" must be true or false");
    } else if (nestedRoot) {
        // A node that does not mention "active" inherits the state from the nested template rather
        // than the default true.
        active = o->activeSelf();
    }
    if (top) {
        // Asleep before ApplyNode runs, so components and children are added under an inactive
        // root. The wanted state waits in topLevel_ for Finish, or for the outer builder when this
        // is a nested template.
        o->SetActive(false);
        topLevel_.push_back({o, active});
        if (!sceneMode_) {
            root_ = o;
            rootName_ = o->name();
        }
    } else {
        o->SetActive(active);
    }
    // For a nested template this comes after the copy is complete, so the node's layer, tag and
    // transform values replace the copy's, while its components and children are added to those
    // already there.
    ApplyNode(node, *o, nestedRoot);
    objectPath_ = savedPath;
    field_.clear();
    --depth_;
    return o;
}

// Applies the keys in this fixed order, not in file order, with children last so that the object's
// own components exist before its descendants are built. An unknown key is reported and the rest
// still applies.
void TreeBuilder::ApplyNode(const json& node, SceneObject& o, bool nestedRoot) {
    static const char* known[] = {"name", "active", "layer", "tag", "transform", "components", "children", "template"};
    for (auto it = node.begin(); it != node.end(); ++it) {
        bool ok = false;
        for (auto k : known) ok = ok || it.key() == k;
        if (!ok) Error("unknown key '" + it.key() + "'");
    }
    (void)nestedRoot;
    if (node.contains("layer")) {
        const json& l = node["layer"];
        // The range is tested on 64 bits before narrowing: 4294967296 is refused here, whereas a
        // cast to int first would turn it into layer 0.
        if (l.is_number_integer() && l.get<int64_t>() >= 0 && l.get<int64_t>() <= 31) {
            o.SetLayer(static_cast<int>(l.get<int64_t>()));
        } else if (l.is_string() && LayerMask::NameToLayer(l.get<std::string>()) >= 0) {
            o.SetLayer(LayerMask::NameToLayer(l.get<std::string>()));
        } else {
            Error(std::string("unknown layer: ") + JsonReader::Kind(l));
        }
    }
    if (node.contains("tag")) {
        if (node["tag"].is_string()) o.SetTag(node["tag"].get<std::string>());
        else Error("\"tag\" must be a string");
    }
    if (node.contains("transform")) ApplyTransform(node["transform"], o);
    if (node.contains("components")) AddComponents(node["components"], o);
    if (node.contains("children")) {
        const json& children = node["children"];
        if (!children.is_array()) {
            Error("\"children\" must be an array");
        } else {
            for (auto& child : children) BuildNode(child, &o, nullptr, false);
        }
    }
}

// Keys that are absent or fail to read leave the current value in place, which lets a node over a
// nested template change just its position, for example.
void TreeBuilder::ApplyTransform(const json& t, SceneObject& o) {
    field_ = "transform";
    if (!t.is_object()) {
        Error("must be an object");
        field_.clear();
        return;
    }
    Transform* tr = o.transform();
    // nlohmann::json iterates object keys in sorted order, so when both are given "rotation" is
    // set after "eulerAngles" and wins, whatever the order in the file.
    for (auto it = t.begin(); it != t.end(); ++it) {
        const std::string& k = it.key();
        field_ = "transform." + k;
        if (k == "position") {
            Vector3 v;
            if (FieldCodec<Vector3>::Read(*it, v, *this)) tr->SetLocalPosition(v);
        } else if (k == "rotation") {
            Quaternion q;
            if (FieldCodec<Quaternion>::Read(*it, q, *this)) tr->SetLocalRotation(q);
        } else if (k == "eulerAngles") {
            Vector3 v;
            if (FieldCodec<Vector3>::Read(*it, v, *this)) tr->SetLocalEulerAngles(v);
        } else if (k == "scale") {
            Vector3 v;
            if (FieldCodec<Vector3>::Read(*it, v, *this)) tr->SetLocalScale(v);
        } else {
            Error("unknown field");
        }
    }
    field_.clear();
}

// A bad entry is reported and skipped, and the following ones are still added. Errors inside an
// entry name the component's short name, as in "Foo.speed".
void TreeBuilder::AddComponents(const json& list, SceneObject& o) {
    if (!list.is_array()) {
        Error("\"components\" must be an array");
        return;
    }
    for (auto& entry : list) {
        field_.clear();
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Error("a component entry needs a \"type\" string");
            continue;
        }
        std::string type = entry["type"].get<std::string>();
        const ComponentTypeInfo* info = ComponentRegistry::Find(type);
        if (!info || !info->create) {
            Error("unknown component type '" + type + "'");
            continue;
        }
        std::unique_ptr<Component> made = info->create();
        if (!made) {
            Error("component type '" + type + "' cannot be made from data");
            continue;
        }
        // Attached before its fields are read, so field readers work on a component that already
        // belongs to its object. The raw pointer stays usable here although ownership has moved to
        // the object.
        Component* c = o.AddComponent(std::move(made));
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields") {
                field_ = info->shortName;
                Error("unknown key '" + it.key() + "'");
            }
        if (entry.contains("enabled")) {
            if (entry["enabled"].is_boolean()) c->SetEnabled(entry["enabled"].get<bool>());
            else {
                field_ = info->shortName + ".enabled";
                Error("must be true or false");
            }
        }
        if (!entry.contains("fields")) continue;
        const json& fields = entry["fields"];
        if (!fields.is_object()) {
            field_ = info->shortName;
            Error("\"fields\" must be an object");
            continue;
        }
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            field_ = info->shortName + "." + it.key();
            const FieldInfo* f = info->FindField(it.key());
            if (!f) {
                Error("unknown field");
                continue;
            }
            // JSON conversions throw on a type mismatch; caught per field, such a value costs that
            // one field and not the rest of the component.
            try {
                f->read(*c, *it, *this);
            } catch (const std::exception& e) {
                Error(std::string("bad value: ") + e.what());
            }
        }
    }
    field_.clear();
}

// Nested builders go first, so references inside nested copies are settled before the outer
// template's steps run.
void TreeBuilder::RunDeferred() {
    for (auto& n : nested_) n->RunDeferred();
    // Moved out before the walk, so a step that calls Defer again appends to the emptied member
    // instead of the vector being iterated.
    auto steps = std::move(deferred_);
    deferred_.clear();
    for (auto& s : steps) s();
    objectPath_.clear();
    field_.clear();
}

// Must run once the tree is built; until then the top-level roots stay inactive. Deferred steps
// come first so that waking code finds its references set.
void TreeBuilder::Finish() {
    RunDeferred();
    auto top = std::move(topLevel_);
    topLevel_.clear();
    for (auto& [o, active] : top)
        if (Object::IsAlive(o)) o->SetActive(active);
}

// ---- instantiation -------------------------------------------------------------

namespace {
// The pose, when given, is set before Finish wakes the copy, so its awake code sees it.
SceneObject* InstantiateTemplate(const std::shared_ptr<const Template>& original, Transform* parent,
                                 const Vector3* position, const Quaternion* rotation) {
    if (!original) {
        Debug::LogError("Template.Instantiate: the template is null");
        return nullptr;
    }
    TreeBuilder builder("Template.Instantiate", original->path());
    SceneObject* root = builder.BuildTemplate(*original, parent ? parent->sceneObject() : nullptr, nullptr);
    if (!root) {
        // Errors can leave nested builders or deferred steps behind even without a root, so the
        // builder is still finished.
        builder.Finish();
        return nullptr;
    }
    root->SetName(root->name() + "(Clone)");
    // position and rotation must be given together, since rotation is dereferenced whenever
    // position is set; both public overloads keep to that. The pose is in world space, so it
    // overrides the placement the template gave under parent.
    if (position) root->transform()->SetPositionAndRotation(*position, *rotation);
    builder.Finish();
    // Awake code may destroy its own object, in which case the caller gets null instead of a dead
    // pointer.
    return Object::IsAlive(root) ? root : nullptr;
}
} // namespace

SceneObject* Instantiate(const std::shared_ptr<const Template>& original, Transform* parent) {
    return InstantiateTemplate(original, parent, nullptr, nullptr);
}

SceneObject* Instantiate(const std::shared_ptr<const Template>& original, Vector3 position, const Quaternion& rotation,
                         Transform* parent) {
    return InstantiateTemplate(original, parent, &position, &rotation);
}

namespace {
// Copies objects, transforms and empty components depth first. Each source is entered in map next
// to its copy, and the component pairs are kept for the field pass, which cannot start until the
// whole map is filled.
SceneObject* CopyTree(const SceneObject& src, SceneObject* parent, CopyMap& map,
                      std::vector<std::pair<const Component*, Component*>>& pairs) {
    SceneObject* o = parent ? SceneObject::Create(src.name(), parent) : SceneObject::Create(src.name(), Scene());
    // The root sleeps whatever the source's state; descendants can take theirs directly because
    // they sit below that sleeping root.
    o->SetActive(parent ? src.activeSelf() : false);
    o->SetTag(src.tag());
    o->SetLayer(src.layer());
    Transform* t = o->transform();
    t->SetLocalPosition(src.transform()->localPosition());
    t->SetLocalRotation(src.transform()->localRotation());
    t->SetLocalScale(src.transform()->localScale());
    map[&src] = o;
    map[src.transform()] = t;
    for (int i = 0; i < src.componentCount(); ++i) {
        const Component* c = src.GetComponentAt(i);
        // The new object already has its own Transform, filled and mapped above.
        if (c == src.transform()) continue;
        const ComponentTypeInfo* info = ComponentRegistry::FindFor(*c);
        if (!info || !info->create) {
            Debug::LogError("Template.Instantiate: " + src.path() + ": component type " +
                            std::string(typeid(*c).name()) + " is not registered; not copied");
            continue;
        }
        std::unique_ptr<Component> made = info->create();
        if (!made) continue;
        made->SetEnabled(c->enabled());
        Component* copy = o->AddComponent(std::move(made));
        map[c] = copy;
        pairs.push_back({c, copy});
    }
    for (int i = 0; i < src.childCount(); ++i) CopyTree(*src.GetChild(i), o, map, pairs);
    return o;
}
} // namespace

// Without a parent, the world pose is kept and instantiateInWorldSpace has no effect. Take an
// original at local (1,0,0) under an unrotated, unscaled parent at (10,0,0): the copy lands at
// (11,0,0).
SceneObject* Instantiate(const SceneObject& original, Transform* parent, bool instantiateInWorldSpace) {
    CopyMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    // Built detached and asleep; placed and woken once every field is set.
    SceneObject* root = CopyTree(original, nullptr, map, pairs);
    root->SetName(original.name() + "(Clone)");
    for (auto& [src, dst] : pairs) {
        // Not null here: CopyTree put a component into pairs only after finding its type in the
        // registry.
        const ComponentTypeInfo* info = ComponentRegistry::FindFor(*src);
        for (auto& f : info->fields)
            if (f.copy) f.copy(*src, *dst, map);
    }
    // CopyTree stored the local pose, which on a root without a parent reads as a world pose, so
    // the original's world values must be set explicitly where they are wanted.
    Transform* t = root->transform();
    if (!parent) {
        t->SetPosition(original.transform()->position());
        t->SetRotation(original.transform()->rotation());
    } else if (instantiateInWorldSpace) {
        t->SetPosition(original.transform()->position());
        t->SetRotation(original.transform()->rotation());
        t->SetParent(parent, true);
    } else {
        // No pose is set first, so the local values from CopyTree carry over: local (1,0,0) under
        // an unrotated, unscaled parent at (5,0,0) ends up at (6,0,0).
        t->SetParent(parent, false);
    }
    root->SetActive(original.activeSelf());
    return root;
}

} // namespace Engine
