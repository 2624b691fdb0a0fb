#pragma once
#include <functional>
#include <memory>
#include <string>

#include "common/Interface/Controls/BaseDynamicButton.h"
#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Template.h"

namespace Morvane::Noctilo {

// A slot on the main screen for at most one pop-up button, known by a tag:
// the same tag again only changes the caption and the action, another tag
// replaces the button. The slot takes the button's size. Main thread.
class Dialog : public Interface::Control {
public:
    enum class Type : int32_t { PanelBack = 1 };
    static constexpr const char* PanelBackTag = "panelBack";
    static constexpr float kFadeSpeed = 10; // alpha per second

    std::shared_ptr<const Engine::Template> _panelBackTemplate;

    static void RegisterComponentType();

    void ShowDialog(Type type, const std::string& tag, const std::string& text, std::function<void()> action);
    // Placeholders kept for the two-action forms: nothing asks for them, and they show nothing.
    void ShowDialog(Type, const std::string&, std::function<void()>, std::function<void()>) {}
    void DestroyDialog();

    bool IsVisible() const;
    void IsVisible(bool value);
    void WidthLimit(float value);
    float MaxSize() const;
    float MinSize() const;
    void ChangeSizeDirectly(bool value);
    const std::string& ActiveDialogTag() const { return activeDialogTag_; }
    void ActiveDialogTag(const std::string& tag) { activeDialogTag_ = tag; }
    Interface::BaseDynamicButton* ActiveDialog() const { return _activeDialog.get(); }

    void Update() override;

private:
    Interface::BaseDynamicButton* CreateButton(Type type);

    Engine::Ref<Interface::BaseDynamicButton> _activeDialog;
    std::string activeDialogTag_;
    int clickSubscription_ = 0;
};

} // namespace Morvane::Noctilo
