#include "app/Interface/Alerts/PickAlertTypes.h"

#include <functional>
#include <string>

#include "app/Interface/Alerts/AlertTimePick.h"
#include "app/Interface/Location/DrumLocationPicker.h"
#include "common/Interface/Controls/ButtonDisabled.h"
#include "common/Interface/Controls/TextDrum.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Template.h"

namespace Morvane::Noctilo::Alerts {

namespace {

using Engine::ComponentRegistry;
using Engine::FieldContext;
using Engine::Json;

// A plain pointer to a component of the same template, {"ref": "path"} or null;
// a copy of a live object points into the copy.
template <class T, class M>
void PointerField(ComponentRegistry::Builder<T>& builder, const char* name, M* T::*member) {
    builder.Field(
        name,
        [member](T& owner, const Json& j, FieldContext& ctx) {
            owner.*member = nullptr;
            if (j.is_null()) return true;
            if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
                ctx.Error("expected {\"ref\": \"path\"} or null");
                return false;
            }
            T* self = &owner;
            ctx.Defer([j, self, member](FieldContext& c) {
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

} // namespace

void PickAlertTypes::Register() {
    auto time = ComponentRegistry::Register<AlertTimePick>("Morvane.Noctilo.Alerts.AlertTimePick");
    time.Inherit<Interface::Alerts::Alert>();
    PointerField(time, "timePickView", &AlertTimePick::timePickView);
    PointerField(time, "timeResetButton", &AlertTimePick::timeResetButton);
    PointerField(time, "buttonOkSubstrate", &AlertTimePick::buttonOkSubstrate);

    using Interface::DrumLocationPicker;
    auto drums = ComponentRegistry::Register<DrumLocationPicker>("Morvane.Interface.DrumLocationPicker");
    drums.Inherit<Interface::Control>();
    PointerField(drums, "LatDeg", &DrumLocationPicker::LatDeg);
    PointerField(drums, "LatMin", &DrumLocationPicker::LatMin);
    PointerField(drums, "LatSec", &DrumLocationPicker::LatSec);
    PointerField(drums, "LatNS", &DrumLocationPicker::LatNS);
    PointerField(drums, "LongDeg", &DrumLocationPicker::LongDeg);
    PointerField(drums, "LongMin", &DrumLocationPicker::LongMin);
    PointerField(drums, "LongSec", &DrumLocationPicker::LongSec);
    PointerField(drums, "LongWE", &DrumLocationPicker::LongWE);
}

} // namespace Morvane::Noctilo::Alerts
