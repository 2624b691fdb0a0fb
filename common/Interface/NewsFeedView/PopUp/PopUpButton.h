#pragma once
#include <string>

#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"

namespace Morvane::Interface {
class Button;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Interface::NewsFeed {

// One button of the link pop-up: a caption and the address a tap passes on.
// Main thread.
class PopUpButton : public Control {
public:
    struct Info {
        Info(std::string caption, std::string url) : Caption(std::move(caption)), Url(std::move(url)) {}
        std::string Caption, Url;
    };

    // The button is a child of this control, so its tap handler goes with both. Wired at
    // Awake, or at Init when the fields were set after it.
    void Awake() override;
    void Init(const Info& info);
    bool Enabled() const { return enabled_; }
    // Also shows or hides the button.
    void Enabled(bool value);
    const std::string& Url() const { return _url; }

    Event<const std::string&> ButtonClick;

    Button* _button = nullptr;
    SpriteText* _caption = nullptr;

private:
    std::string _url;
    void Wire();
    bool enabled_ = true;
    bool wired_ = false;
};

} // namespace Morvane::Interface::NewsFeed
