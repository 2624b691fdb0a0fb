#pragma once
#include <memory>

#include "app/Interface/InfoView/TableList.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Template;
}
namespace Morvane::Interface {
class Button;
class TabControl;
} // namespace Morvane::Interface

namespace Morvane::Noctilo::InfoView {

class InfoProvider;

// The figures table with a header of two tabs, "Now" and "TimeMachine", that
// switches the values between the present moment and the sky's displayed
// time; the values are refreshed once a second.
class FiguresTableList : public TableList {
public:
    static constexpr const char* NowTab = "Now";
    static constexpr const char* TimeMachineTab = "TimeMachine";

    std::shared_ptr<const Engine::Template> header;
    Interface::TabControl* tabControl = nullptr;
    float timerCheck = 0;
    bool isNowJD = true;
    // The provider whose figures are shown; the app's one when unset.
    InfoProvider* provider = nullptr;

    static void RegisterComponentType();

    void OnLayout() override;
    Interface::Control* CreateHeader(int section) override;
    float GetHeaderSpace(int section) override;
    void OnDestroy() override;

    bool NeedsTimeSwitch();
    void SwitchJD(Interface::TabControl* tabs, Interface::Button* pressed);

private:
    InfoProvider& Provider();
    void Refresh();

    Engine::Ref<Interface::TabControl> subscribedTabs_;
    int tabSubscription_ = 0;
};

} // namespace Morvane::Noctilo::InfoView
