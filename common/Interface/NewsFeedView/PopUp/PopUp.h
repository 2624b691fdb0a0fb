#pragma once
#include <array>
#include <optional>
#include <string>

#include "common/Interface/Controls/Control.h"
#include "common/Interface/NewsFeedView/PopUp/PopUpButton.h"
#include "common/Utils/Event.h"

namespace Morvane::Interface::NewsFeed {

// The bubble an article shows under a tapped link: up to two links to sky
// objects and one to read more, with a pointer at the link. The buttons,
// pointers and containers are children set by its template. Main thread.
class PopUp : public Control {
public:
    void Awake() override;
    // An absent info hides its button.
    void Init(const std::optional<PopUpButton::Info>& firstInSky, const std::optional<PopUpButton::Info>& secondInSky,
              const std::optional<PopUpButton::Info>& reedMore);
    // `pointerPos`: the link's centre in the parent's horizontal design pixels.
    void CustomLayout(float pointerPos);
    float OffsetFromText() const { return static_cast<float>(_offsetFromText); }
    void PointerAnchorY(int value);

    Event<const std::string&> ButtonClick;

    Control* _buttonsContainer = nullptr;
    PopUpButton *_firstInSkyButton = nullptr, *_secondInSkyButton = nullptr, *_reedMoreButton = nullptr;
    Control *_pointersContainer = nullptr, *_centralPointer = nullptr, *_leftEdgePointer = nullptr,
            *_rightEdgePointer = nullptr;
    int _buttonsOffset = 0, _maxWidth = 0, _minWidth = 0, _sideOffset = 0, _offsetFromText = 0, _pointerLimit = 0;

private:
    Engine::Vector2 ParentSize() const;
    // Wired at Awake, or at the first Init when the fields were set after it.
    void Wire();
    bool wired_ = false;

    std::array<PopUpButton*, 3> buttons_{};
    bool layoutNeeded_ = true;
    std::optional<Engine::Vector2> lastParentSize_;
};

} // namespace Morvane::Interface::NewsFeed
