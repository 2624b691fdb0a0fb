#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Geometry/Rect.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Core/Geometry/Vector4.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Messages.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Transform.h"

namespace Engine {

class Template;
class SceneObject;

// What a field reader needs while a template or scene is built: error lines
// naming the file and field, and references resolved once the whole tree exists.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Logs one line: "<operation>: <file>: <object path>: <Type>.<field>: message".
    virtual void Error(const std::string& message) = 0;
    // Runs after every object of the tree has been built, before any Awake.
    virtual void Defer(std::function<void(FieldContext&)> step) = 0;
    // An object of the tree being built, by path (see Template.h); null when missing.
    virtual SceneObject* ResolvePath(std::string_view path) = 0;
    virtual std::shared_ptr<const Template> LoadTemplate(std::string_view path) = 0;
};

// Maps copies of objects and components to their originals' copies when a live
// object is instantiated, so references inside the copy point into the copy.
using CopyMap = std::unordered_map<const Object*, Object*>;

using Json = nlohmann::json;

// Reads a JSON value into a field and copies a field between components.
// Specialise for new value types.
template <class M, class = void>
struct FieldCodec;

namespace detail {
bool ReadFloats(const Json& j, float* out, size_t min, size_t max, FieldContext& ctx);
SceneObject* ResolveReference(const Json& j, FieldContext& ctx, std::string& componentName, bool& isNull);
Component* FindComponentByTypeName(SceneObject& o, std::string_view typeName);
} // namespace detail

// Specialise to let templates write an enum field by name:
//   template <> struct EnumNames<Align> {
//       static constexpr bool defined = true;
//       static std::vector<std::pair<std::string_view, Align>> Get() { return {{"Left", Align::Left}, ...}; }
//   };
template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_arithmetic_v<M> || std::is_enum_v<M>>> {
    static bool Read(const Json& j, M& out, FieldContext& ctx) {
        if constexpr (std::is_same_v<M, bool>) {
            if (j.is_boolean()) {
                out = j.get<bool>();
                return true;
            }
            if (j.is_number_integer()) {
                out = j.get<int64_t>() != 0;
                return true;
            }
            ctx.Error("expected true or false");
            return false;
        } else if constexpr (std::is_enum_v<M>) {
            if constexpr (EnumNames<M>::defined) {
                if (j.is_string()) {
                    for (auto& [name, value] : EnumNames<M>::Get())
                        if (name == j.get<std::string>()) {
                            out = value;
                            return true;
                        }
                    ctx.Error("unknown value '" + j.get<std::string>() + "'");
                    return false;
                }
            }
            if (!j.is_number_integer()) {
                ctx.Error("expected an integer");
                return false;
            }
            out = static_cast<M>(j.get<int64_t>());
            return true;
        } else if constexpr (std::is_integral_v<M>) {
            if (!j.is_number_integer()) {
                ctx.Error("expected an integer");
                return false;
            }
            out = static_cast<M>(j.get<int64_t>());
            return true;
        } else {
            if (!j.is_number()) {
                ctx.Error("expected a number");
                return false;
            }
            out = static_cast<M>(j.get<double>());
            return true;
        }
    }
    static void Copy(const M& src, M& dst, const CopyMap&) { dst = src; }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& out, FieldContext& ctx) {
        if (j.is_null()) {
            out.clear();
            return true;
        }
        if (!j.is_string()) {
            ctx.Error("expected a string");
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
    static void Copy(const std::string& src, std::string& dst, const CopyMap&) { dst = src; }
};

// Vectors, quaternions, colours and rectangles are arrays of numbers:
// [x, y], [x, y, z], [x, y, z, w], [r, g, b] or [r, g, b, a], [x, y, width, height].
template <class M>
struct FieldCodec<
    M, std::enable_if_t<std::is_same_v<M, Vector2> || std::is_same_v<M, Vector3> || std::is_same_v<M, Vector4> ||
                        std::is_same_v<M, Quaternion> || std::is_same_v<M, Color> || std::is_same_v<M, Rect>>> {
    static bool Read(const Json& j, M& out, FieldContext& ctx) {
        float v[4] = {0, 0, 0, 1};
        if constexpr (std::is_same_v<M, Vector2>) {
            if (!detail::ReadFloats(j, v, 2, 2, ctx)) return false;
            out = Vector2(v[0], v[1]);
        } else if constexpr (std::is_same_v<M, Vector3>) {
            if (!detail::ReadFloats(j, v, 3, 3, ctx)) return false;
            out = Vector3(v[0], v[1], v[2]);
        } else if constexpr (std::is_same_v<M, Vector4>) {
            if (!detail::ReadFloats(j, v, 4, 4, ctx)) return false;
            out = Vector4(v[0], v[1], v[2], v[3]);
        } else if constexpr (std::is_same_v<M, Quaternion>) {
            // [x, y, z, w] or {"eulerAngles": [x, y, z]} in degrees.
            if (j.is_object() && j.contains("eulerAngles")) {
                if (!detail::ReadFloats(j["eulerAngles"], v, 3, 3, ctx)) return false;
                out = Quaternion::Euler(v[0], v[1], v[2]);
                return true;
            }
            if (!detail::ReadFloats(j, v, 4, 4, ctx)) return false;
            out = Quaternion(v[0], v[1], v[2], v[3]);
        } else if constexpr (std::is_same_v<M, Color>) {
            if (!detail::ReadFloats(j, v, 3, 4, ctx)) return false;
            out = Color(v[0], v[1], v[2], v[3]);
        } else {
            if (!detail::ReadFloats(j, v, 4, 4, ctx)) return false;
            out = Rect(v[0], v[1], v[2], v[3]);
        }
        return true;
    }
    static void Copy(const M& src, M& dst, const CopyMap&) { dst = src; }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static bool Read(const Json& j, std::vector<E>& out, FieldContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected an array");
            return false;
        }
        out.clear();
        out.resize(j.size());
        bool ok = true;
        // Elements are read in place: deferred references keep their address.
        for (size_t i = 0; i < j.size(); ++i) ok = FieldCodec<E>::Read(j[i], out[i], ctx) && ok;
        return ok;
    }
    static void Copy(const std::vector<E>& src, std::vector<E>& dst, const CopyMap& map) {
        dst.clear();
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldCodec<E>::Copy(src[i], dst[i], map);
    }
};

// A reference to an object of the same template or scene:
//   {"ref": "Child/Leaf"}  or  {"ref": "Child/Leaf", "component": "TypeName"}  or null.
// The field's type chooses what is taken from the object: the object itself,
// its Transform, or its first component of that type.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& out, FieldContext& ctx) {
        out = nullptr;
        if (j.is_null()) return true;
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
            ctx.Error("expected {\"ref\": \"path\"} or null");
            return false;
        }
        Json copy = j;
        Ref<T>* slot = &out;
        ctx.Defer([copy, slot](FieldContext& c) {
            std::string componentName;
            bool isNull = false;
            SceneObject* o = detail::ResolveReference(copy, c, componentName, isNull);
            if (!o) return;
            T* target = nullptr;
            if constexpr (std::is_same_v<T, SceneObject>) {
                target = o;
            } else if constexpr (std::is_same_v<T, Transform>) {
                target = o->transform();
            } else {
                if (!componentName.empty()) {
                    target = dynamic_cast<T*>(detail::FindComponentByTypeName(*o, componentName));
                } else {
                    target = o->GetComponent<T>();
                }
            }
            if (!target) {
                c.Error("broken reference '" + copy["ref"].get<std::string>() + "': no component of the field's type");
                return;
            }
            *slot = target;
        });
        return true;
    }
    static void Copy(const Ref<T>& src, Ref<T>& dst, const CopyMap& map) {
        T* p = src.get();
        if (!p) {
            dst = nullptr;
            return;
        }
        const Object* key;
        if constexpr (std::is_base_of_v<Object, T>) key = p;
        else key = dynamic_cast<const Object*>(p);
        auto it = map.find(key);
        dst = it == map.end() ? p : dynamic_cast<T*>(it->second);
    }
};

// Another template, by resource path: "Prefabs/Item" or {"template": "Prefabs/Item"}.
template <>
struct FieldCodec<std::shared_ptr<const Template>> {
    static bool Read(const Json& j, std::shared_ptr<const Template>& out, FieldContext& ctx);
    static void Copy(const std::shared_ptr<const Template>& src, std::shared_ptr<const Template>& dst, const CopyMap&) {
        dst = src;
    }
};

// A packaged resource of any type Resources can load:
//   "Textures/Gradient"  or  {"resource": "Textures/Gradient"}  or null.
template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<!std::is_same_v<A, const Template>>> {
    static bool Read(const Json& j, std::shared_ptr<A>& out, FieldContext& ctx) {
        out.reset();
        if (j.is_null()) return true;
        const Json* p = &j;
        if (j.is_object() && j.contains("resource")) p = &j["resource"];
        if (!p->is_string()) {
            ctx.Error("expected a resource path");
            return false;
        }
        out = Resources::Load<std::remove_const_t<A>>(p->get<std::string>());
        if (!out) {
            ctx.Error("resource '" + p->get<std::string>() + "' not found");
            return false;
        }
        return true;
    }
    static void Copy(const std::shared_ptr<A>& src, std::shared_ptr<A>& dst, const CopyMap&) { dst = src; }
};

// One serialised field of a component type.
struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const Json&, FieldContext&)> read;
    std::function<void(const Component&, Component&, const CopyMap&)> copy; // may be empty
};

struct ComponentTypeInfo {
    std::string fullName;
    std::string shortName;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    int order = 0;

    const FieldInfo* FindField(std::string_view name) const {
        for (auto& f : fields)
            if (f.name == name) return &f;
        return nullptr;
    }
};

// Component types that templates and scenes can name. Register each type once
// at start-up (registration is explicit: static libraries drop unused static
// initialisers):
//   ComponentRegistry::Register<Spinner>("Morvane.Demo.Spinner")
//       .Field("speed", &Spinner::speed).Field("target", &Spinner::target).Order(-10);
// The short name ("Spinner") works too when no other type has it.
class ComponentRegistry {
public:
    template <class T>
    class Builder {
    public:
        explicit Builder(ComponentTypeInfo* info) : info_(info) {}
        template <class M>
        Builder& Field(std::string name, M T::*member) {
            FieldInfo f;
            f.name = std::move(name);
            f.read = [member](Component& c, const Json& j, FieldContext& ctx) {
                return FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
            };
            f.copy = [member](const Component& src, Component& dst, const CopyMap& map) {
                FieldCodec<M>::Copy(static_cast<const T&>(src).*member, static_cast<T&>(dst).*member, map);
            };
            Put(std::move(f));
            return *this;
        }
        // A field read by hand (setters, derived values); not copied by live Instantiate
        // unless copy is given.
        Builder& Field(std::string name, std::function<bool(T&, const Json&, FieldContext&)> read,
                       std::function<void(const T&, T&, const CopyMap&)> copy = {}) {
            FieldInfo f;
            f.name = std::move(name);
            f.read = [read = std::move(read)](Component& c, const Json& j, FieldContext& ctx) {
                return read(static_cast<T&>(c), j, ctx);
            };
            if (copy)
                f.copy = [copy = std::move(copy)](const Component& s, Component& d, const CopyMap& m) {
                    copy(static_cast<const T&>(s), static_cast<T&>(d), m);
                };
            Put(std::move(f));
            return *this;
        }
        // Takes over the fields of a registered base type.
        template <class Base>
        Builder& Inherit() {
            static_assert(std::is_base_of_v<Base, T>);
            if (auto* base = ComponentRegistry::Find(std::type_index(typeid(Base))))
                for (auto& f : base->fields) Put(f);
            return *this;
        }
        Builder& Message(std::string method, void (T::*fn)(const std::string&)) {
            Messages::Register<T>(std::move(method), fn);
            return *this;
        }
        Builder& Message(std::string method, void (T::*fn)()) {
            Messages::Register<T>(std::move(method), fn);
            return *this;
        }
        Builder& Order(int order) {
            info_->order = order;
            ComponentRegistry::SetOrder(info_->type, order);
            return *this;
        }

    private:
        void Put(FieldInfo f) {
            for (auto& existing : info_->fields)
                if (existing.name == f.name) {
                    existing = std::move(f);
                    return;
                }
            info_->fields.push_back(std::move(f));
        }
        ComponentTypeInfo* info_;
    };

    template <class T>
    static Builder<T> Register(std::string fullName) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentTypeInfo* info = Add(std::move(fullName), typeid(T), [] {
            if constexpr (std::is_default_constructible_v<T>) return std::unique_ptr<Component>(new T());
            else return std::unique_ptr<Component>();
        });
        return Builder<T>(info);
    }

    // By full or short name; null when unknown or when a short name is ambiguous.
    static const ComponentTypeInfo* Find(std::string_view name);
    static const ComponentTypeInfo* Find(std::type_index type);
    static const ComponentTypeInfo* FindFor(const Component& component) { return Find(typeid(component)); }
    static void Clear();

private:
    static ComponentTypeInfo* Add(std::string fullName, std::type_index type,
                                  std::function<std::unique_ptr<Component>()> create);
    static void SetOrder(std::type_index type, int order);
};

} // namespace Engine
