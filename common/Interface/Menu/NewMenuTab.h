#pragma once
#include <functional>

#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class Button;
class EditText;
class NavigationBar;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Interface::Menu {

// One menu page: an optional title bar with back and close buttons, an
// optional search field, and the content (a menu list or any control) below
// the bar. Main thread only.
class NewMenuTab : public Interface::Control {
public:
    virtual void Init(Interface::Control* content, NavigationBar* bar, bool createDefaultBar);
    virtual void Open();
    virtual void Close();
    void Title(const std::string& text);
    std::string Title() const;
    void SetEditTextVisibility(bool visible);
    void ResetContent();
    void ScrollToRow(int row);
    void SetBackAction(std::function<void()> action);
    void SetCloseAction(std::function<void()> action);
    void SetCloseButtonActive(bool active);
    Interface::Control* Content() const { return content_.get(); }
    Button* BackButton() const { return backButton_.get(); }
    Button* CloseButton() const { return closeButton_.get(); }

private:
    Engine::Ref<NavigationBar> bar_;
    Engine::Ref<Interface::Control> barSafeZonesControl_;
    Engine::Ref<Interface::Control> content_;
    Engine::Ref<SpriteText> text_;
    Engine::Ref<EditText> editText_;
    Engine::Ref<Button> backButton_, closeButton_;
    std::function<void()> backAction_, closeAction_;
};

} // namespace Morvane::Interface::Menu
