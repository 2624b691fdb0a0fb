#include "app/Quizzes/QuizFeed/QuizLook.h"

#include <algorithm>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Utils/IAudio.h"

namespace Morvane::Noctilo::Quizzes {

void QuizLook::ApplyStyles(Engine::SceneObject* node) {
    if (!node) return;
    const auto& styles = Interface::Styles::Instance();
    Interface::UIUtils::ChangeStyleRecursively(
        node, [&styles](const std::string& key) { return styles.ColorByKey(key); },
        [&styles](const std::string& key) { return styles.FontSizeByKey(key); });
}

void QuizLook::PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
}

void QuizLook::SetButtonWidth(Interface::Button* button, Interface::SpriteText* normalText,
                              Interface::SpriteText* pressedText, float wrapWidth, int innerOffset, int minimum) {
    if (!button) return;
    float widest = 0;
    for (auto* text : {normalText, pressedText}) {
        if (!text) continue;
        text->SetExpectedWidth(wrapWidth);
        widest = std::max(widest, text->_realTextWidth);
    }
    long long even = static_cast<long long>(widest);
    if (even % 2) ++even;
    button->DesignSize.x = std::max(static_cast<float>(even + 2LL * innerOffset), static_cast<float>(minimum));
}

} // namespace Morvane::Noctilo::Quizzes
