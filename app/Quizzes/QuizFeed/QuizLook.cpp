/*
 * Passes styling and the click sound on to the shared template helpers and fits a button's width
 * to its texts.
 */
#include "app/Quizzes/QuizFeed/QuizLook.h"

#include <algorithm>

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/TemplateParts.h"

namespace Morvane::Noctilo::Quizzes {

void QuizLook::ApplyStyles(Engine::SceneObject* node) { Interface::TemplateParts::ApplyStyles(node); }

void QuizLook::PlayClick() { Interface::TemplateParts::PlayClick(); }

void QuizLook::SetButtonWidth(Interface::Button* button, Interface::SpriteText* normalText,
                              Interface::SpriteText* pressedText, float wrapWidth, int innerOffset, int minimum) {
    if (!button) return;
    float widest = 0;
    for (auto* text : {normalText, pressedText}) {
        if (!text) continue;
        // The wrap width is set before _realTextWidth is read, so the measure reflects the
        // wrapping.
        text->SetExpectedWidth(wrapWidth);
        widest = std::max(widest, text->_realTextWidth);
    }
    long long even = static_cast<long long>(widest);
    // A widest text of 101.7 is cut to 101 and raised to 102; inner offsets of 16 make the button
    // 134 wide.
    if (even % 2) ++even;
    button->DesignSize.x = std::max(static_cast<float>(even + 2LL * innerOffset), static_cast<float>(minimum));
}

} // namespace Morvane::Noctilo::Quizzes
