#include "app/Quizzes/QuizFeed/QuizLook.h"

#include "common/Initializer/ServiceInitializer.h"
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

} // namespace Morvane::Noctilo::Quizzes
