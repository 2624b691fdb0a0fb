/*
 * Makes the loader and the copier for a field that points to a component. The loader checks the
 * JSON form at once and leaves the lookup to a deferred step; the copier redirects pointers
 * through the copy map.
 */
#pragma once
#include <string>

#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Interface {

// A plain pointer to a component of the same template, written {"ref": "Child/Leaf"}; a copy
// of a live object points into the copy.
template <class T, class M>
auto PointerField(M* T::*member) {
    return [member](T& t, const Engine::Json& j, Engine::FieldContext& ctx) {
        M** slot = &(t.*member);
        *slot = nullptr;
        if (j.is_null()) return true;
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
            ctx.Error("expected {\"ref\": \"path\"} or null");
            return false;
        }
        // The JSON is captured by value, but slot is the address of the field itself, so t must
        // stay where it is until this step has run.
        ctx.Defer([copy = j, slot](Engine::FieldContext& c) {
            std::string componentName;
            bool isNull = false;
            Engine::SceneObject* o = Engine::detail::ResolveReference(copy, c, componentName, isNull);
            // The field stays null when no object is resolved.
            if (!o) return;
            *slot = componentName.empty()
                        ? o->GetComponent<M>()
                        : dynamic_cast<M*>(Engine::detail::FindComponentByTypeName(*o, componentName));
            if (!*slot)
                c.Error("broken reference '" + copy["ref"].get<std::string>() + "': no component of the field's type");
        });
        return true;
    };
}

template <class T, class M>
auto PointerCopy(M* T::*member) {
    return [member](const T& s, T& d, const Engine::CopyMap& map) {
        M* p = s.*member;
        auto it = p ? map.find(static_cast<const Engine::Object*>(p)) : map.end();
        // A target outside the copied objects has no map entry, so the copy keeps pointing at the
        // original target.
        d.*member = it == map.end() ? p : dynamic_cast<M*>(it->second);
    };
}

} // namespace Morvane::Interface
