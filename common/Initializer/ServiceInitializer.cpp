/*
 * Creates the start-up services and keeps the registry that finds them by type. Awake walks the
 * groups in order: class names go through ServiceFactory to CreateInstance, and templates are
 * instantiated and the components on their root registered. An exact type with a living entry is
 * not registered again, so the earlier object wins. A class that throws is logged and passed to
 * ServiceFailureHook, and the remaining ones are still created. OnDestroy empties the registry and
 * the template records together, so a later initializer starts afresh.
 */
#include "common/Initializer/ServiceInitializer.h"

#include <exception>
#include <set>

#include "common/Initializer/ServiceFactory.h"
#include "common/Initializer/ServiceFailureHook.h"
#include "common/Utils/TracedException.h"
#include "common/Utils/TypeName.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"

namespace Morvane {
namespace {

constexpr std::size_t kStackLimit = 700;

// The name of the failure as raised: std::throw_with_nested wraps it in a
// library type that the reader never wrote.
std::string FailureTypeName(const std::exception& e) {
    std::string name = FullTypeName(typeid(e));
    const std::string wrapper = "std._Nested_exception<";
    // Cuts the wrapper's prefix and the closing bracket: "std._Nested_exception<App.LoadError>"
    // becomes "App.LoadError". Other names pass unchanged.
    if (name.rfind(wrapper, 0) == 0 && name.back() == '>')
        name = name.substr(wrapper.size(), name.size() - wrapper.size() - 1);
    return name;
}

// Keyed by address, so a template object listed in two groups is instantiated once until ClearAll
// empties the set.
std::set<const Engine::Template*>& InstantiatedTemplates() {
    static std::set<const Engine::Template*> set;
    return set;
}

// The first template component of each exact type; a later one of the same type is refused.
std::unordered_map<std::type_index, Engine::Component*>& TemplateComponents() {
    static std::unordered_map<std::type_index, Engine::Component*> map;
    return map;
}

std::string Format(std::string text, std::initializer_list<std::string> args) {
    int i = 0;
    for (auto& a : args) {
        std::string slot = "{" + std::to_string(i++) + "}";
        // The search resumes behind the inserted text, so a value that contains its own slot, such
        // as "{0}" given for slot 0, is not replaced again and the loop ends.
        for (auto at = text.find(slot); at != std::string::npos; at = text.find(slot, at + a.size()))
            text.replace(at, slot.size(), a);
    }
    return text;
}

// Type name and message of the failure inside `e`, with its stack text.
void AppendInner(std::string& message, const std::exception& outer) {
    try {
        // Does nothing when no exception is nested, which leaves the message as it was. Only the
        // first nested level is described.
        std::rethrow_if_nested(outer);
    } catch (const std::exception& inner) {
        message += Format("\nInnerEx: {0}: {1}", {FailureTypeName(inner), inner.what()});
        auto* traced = dynamic_cast<const TracedException*>(&inner);
        // A longer stack text is cut: of 1000 characters the first 700 are kept.
        if (traced && !traced->StackTrace().empty()) message += "\n" + traced->StackTrace().substr(0, kStackLimit);
        else message += "\nNULL STACK";
    } catch (...) {
        message += "\nInnerEx: unknown\nNULL STACK";
    }
}

// The dotted name scenes use for the component's type.
std::string ComponentTypeName(const Engine::Component& c) {
    // The registered name is preferred; the C++ type name serves for components the registry does
    // not know.
    auto* info = Engine::ComponentRegistry::FindFor(c);
    return info ? info->fullName : FullTypeName(typeid(c));
}

// Engine-provided components (transform, renderers, cameras) are never services.
bool IsEngineComponent(const Engine::Component& c) { return ComponentTypeName(c).rfind("Engine.", 0) == 0; }

// Turns every exception from a service's creation into a log line, a report and false, so the
// caller's loop goes on with the next class.
bool CreateInstance(const ServiceFactory::Entry& entry, const std::string& name, Engine::SceneObject* parent) {
    try {
        // Tested before create is called, so a class that cannot be default-constructed gets its
        // own message.
        if (entry.kind == ServiceKind::Plain && !entry.constructible) {
            Engine::Debug::LogError("Class " + name + " has no default constructor");
            return false;
        }
        bool made = entry.create(parent);
        if (!made && entry.kind == ServiceKind::Plain)
            Engine::Debug::LogError("Class " + name + " has no default constructor");
        return made;
    } catch (const std::exception& e) {
        std::string message = Format("Class {0} can't be initialized: {1}: {2}", {name, FailureTypeName(e), e.what()});
        AppendInner(message, e);
        Engine::Debug::LogError(message);
        ServiceFailureHook::Report(FailureTypeName(e), message);
    } catch (...) {
        std::string message = Format("Class {0} can't be initialized: {1}: {2}", {name, "unknown", "unknown failure"});
        Engine::Debug::LogError(message);
        ServiceFailureHook::Report("unknown", message);
    }
    return false;
}

} // namespace

void ServiceInitializer::Awake() {
    Engine::Object::DontDestroyOnLoad(sceneObject());
    // Group order is creation order, and inside a group the classes come before the templates, so
    // template components can rely on the services named beside them. A group that was not found
    // is a null entry and is skipped.
    for (auto& group : groups) {
        if (!group) continue;
        Initialize(group->Classes, sceneObject());
        Initialize(group->Templates, sceneObject());
    }
}

void ServiceInitializer::OnDestroy() { ClearAll(); }

void ServiceInitializer::Initialize(const std::vector<std::string>& classes, Engine::SceneObject* parent) {
    for (const auto& name : classes) {
        if (name.empty()) continue;
        const ServiceFactory::Entry* entry = ServiceFactory::Find(name);
        if (!entry) {
            Engine::Debug::LogError("Class " + name + " not found");
            continue;
        }
        // A class named in two groups is created once, as long as the first object is still alive.
        if (HasExactType(entry->type)) continue;
        CreateInstance(*entry, name, parent);
    }
}

void ServiceInitializer::Initialize(const std::vector<std::shared_ptr<const Engine::Template>>& templates,
                                    Engine::SceneObject* parent) {
    for (const auto& original : templates) {
        if (!original || InstantiatedTemplates().count(original.get())) continue;
        Engine::SceneObject* root = Engine::Instantiate(original, parent ? parent->transform() : nullptr);
        if (!root) {
            Engine::Debug::LogError("SceneObject " + original->name() + " couldn't be instantiated");
            continue;
        }
        // Recorded only after success, so a template that failed is tried again if it is listed
        // again.
        InstantiatedTemplates().insert(original.get());
        // Only components on the root itself are registered; those on child nodes are not looked
        // at.
        for (int i = 0; i < root->componentCount(); ++i) {
            Engine::Component* c = root->GetComponentAt(i);
            if (!c || IsEngineComponent(*c)) continue;
            // The dynamic type of the component, not Engine::Component, is the key under which it
            // is registered.
            std::type_index type = typeid(*c);
            // A type already registered by class name keeps that object.
            if (TemplateComponents().count(type) || HasExactType(type)) {
                Engine::Debug::LogError(Format("Component with the same type {0} already exists. Template: {1}",
                                               {ComponentTypeName(*c), original->name()}));
                // The refused component stays on its instantiated node; it just cannot be found
                // through the registry.
                continue;
            }
            TemplateComponents()[type] = c;
            // An entry in the factory table knows the static type, which lookups by base or
            // interface need. Without one the component can be registered by its exact type only.
            if (auto* entry = ServiceFactory::Find(type); entry && entry->registerComponent) {
                entry->registerComponent(c);
            } else {
                Engine::Ref<Engine::Component> handle(c);
                // Casting to void* gives the address of the complete object, which is the one that
                // matches the exact type even when Component is not its first base.
                RegisterErased(type, dynamic_cast<void*>(c), dynamic_cast<const void*>(c),
                               [handle] { return static_cast<bool>(handle); });
            }
        }
    }
}

bool ServiceInitializer::IsClassValid(const std::string& className) {
    if (className.empty()) return false;
    const ServiceFactory::Entry* entry = ServiceFactory::Find(className);
    if (!entry) return false;
    return entry->constructible;
}

// An entry whose object has died does not count, so its type can be registered again.
bool ServiceInitializer::HasExactType(std::type_index type) {
    for (auto& e : ClassInstances())
        if (e.type == type && e.Alive()) return true;
    return false;
}

void ServiceInitializer::ClearAll() {
    // Latest first: a service made from an earlier one (subscribed to its
    // events) goes before it.
    auto& entries = ClassInstances();
    while (!entries.empty()) {
        // Moved out and popped before it is destroyed, so a destructor that consults the registry
        // no longer finds this entry. Services registered as A, B, C go as C, B, A.
        Entry last = std::move(entries.back());
        entries.pop_back();
    }
    InstantiatedTemplates().clear();
    TemplateComponents().clear();
}

void ServiceInitializer::RegisterErased(std::type_index type, void* object, const void* identity,
                                        std::function<bool()> alive) {
    // A null object or a living entry of the same type leaves the registry unchanged.
    if (!object || HasExactType(type)) return;
    auto& entries = ClassInstances();
    // What is left of this type here is dead; dropping it keeps one entry per exact type.
    std::erase_if(entries, [&](const Entry& e) { return e.type == type; });
    Entry e;
    e.type = type;
    e.object = object;
    e.identity = identity;
    e.alive = std::move(alive);
    // Found by its exact type only: nothing can be thrown as what it is.
    e.throwSelf = [] { throw nullptr; };
    entries.push_back(std::move(e));
}

void ServiceInitializer::RegisterComponentType() {
    // Each element of "groups" is either a string, the resource path of a stored group, or an
    // inline group object, and both forms can be mixed in one list.
    Engine::ComponentRegistry::Register<ServiceInitializer>("Morvane.ServiceInitializer")
        .Field("groups", std::function<bool(ServiceInitializer&, const Engine::Json&, Engine::FieldContext&)>(
                             [](ServiceInitializer& self, const Engine::Json& j, Engine::FieldContext& ctx) {
                                 if (!j.is_array()) {
                                     ctx.Error("expected a list of groups");
                                     return false;
                                 }
                                 // Setting the field replaces the earlier groups instead of adding
                                 // to them.
                                 self.groups.clear();
                                 for (auto& g : j) {
                                     if (g.is_string()) {
                                         auto group = InitializerGroup::Load(g.get<std::string>());
                                         if (!group) ctx.Error("group '" + g.get<std::string>() + "' not found");
                                         // A group that was not found is still added as null after
                                         // the error, and Awake passes over it.
                                         self.groups.push_back(std::move(group));
                                     } else {
                                         self.groups.push_back(InitializerGroup::FromJson(g, "scene"));
                                     }
                                 }
                                 return true;
                             }))
        .Order(-1000);
}

} // namespace Morvane
