#pragma once
#include <functional>
#include <string>

#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Template.h"

namespace Morvane::Noctilo::Alerts {

// The template types of the time-pick alert and the app's time drums; the
// location drums register with the location-pick alert. Main thread, at start.
struct PickAlertTypes {
    static void Register();
};

// A plain pointer to a component of the same template, {"ref": "path"} or null;
// a copy of a live object points into the copy.
template <class T, class M>
inline void PointerField(Engine::ComponentRegistry::Builder<T>& builder, const char* name, M* T::*member) {
    builder.Field(
        name,
        [member](T& owner, const Engine::Json& j, Engine::FieldContext& ctx) {
            owner.*member = nullptr;
            if (j.is_null()) return true;
            if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
                ctx.Error("expected {\"ref\": \"path\"} or null");
                return false;
            }
            T* self = &owner;
            ctx.Defer([j, self, member](Engine::FieldContext& c) {
                std::string componentName;
                bool isNull = false;
                Engine::SceneObject* o = Engine::detail::ResolveReference(j, c, componentName, isNull);
                if (!o) return;
                M* target = componentName.empty()
                                ? o->GetComponent<M>()
                                : dynamic_cast<M*>(Engine::detail::FindComponentByTypeName(*o, componentName));
                if (!target) c.Error("broken reference '" + j["ref"].get<std::string>() + "': no such component");
                self->*member = target;
            });
            return true;
        },
        [member](const T& src, T& dst, const Engine::CopyMap& map) {
            M* p = src.*member;
            auto it = p ? map.find(dynamic_cast<const Engine::Object*>(p)) : map.end();
            dst.*member = it == map.end() ? p : dynamic_cast<M*>(it->second);
        });
}

} // namespace Morvane::Noctilo::Alerts
