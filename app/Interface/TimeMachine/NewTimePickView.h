#pragma once
#include <memory>

#include "app/Interface/Navigation/PickPanel.h"
#include "common/Utils/Event.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Template.h"

namespace Morvane::Interface {
class TimePickView;
} // namespace Morvane::Interface

namespace Morvane::Sky {
class ITimeProvider;
}

namespace Morvane::Noctilo::Menu {

// The date and time drums as a panel of the navigation stack, with a back
// button and a title. Confirming sets the sky clock to the picked local moment
// (whole minutes, in the clock's zone), kept inside the clock's limits as they
// were when the panel was made, and leaves now mode. Main thread only.
class NewTimePickView : public Navigation::PickPanel {
public:
    static constexpr const char* kTemplatePath = "Templates/Interface/TimeMachine/NewTimePickView";

    std::shared_ptr<const Engine::Template> timepickViewTemplate;
    Engine::Ref<Interface::TimePickView> timepickView;
    Event<> OnTimeSelected;

    static void RegisterComponentType();
    // Puts the panel on top of the stack, from its shipped template.
    static bool Open();
    void Awake() override;
    void WillOpen() override;

    // The view's confirmation; false while the drums still turn.
    bool Confirm();
    double MinDate() const { return _minDate; }
    double MaxDate() const { return _maxDate; }

private:
    double _minDate = 0, _maxDate = 0; // UTC Julian dates
    Sky::ITimeProvider* _timeProvider = nullptr;
};

} // namespace Morvane::Noctilo::Menu
