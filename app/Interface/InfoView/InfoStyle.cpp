/*
 * Walks a scene node recursively and sets its colours and font sizes, looking up both by string
 * key in the shared style table at each call.
 */
#include "app/Interface/InfoView/InfoStyle.h"

#include <string>

#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"

namespace Morvane::Noctilo::InfoView {

void InfoStyle::Apply(Engine::SceneObject* node) {
    auto& styles = Interface::Styles::Instance();
    Interface::UIUtils::ChangeStyleRecursively(
        node, [&styles](const std::string& k) { return styles.ColorByKey(k); },
        [&styles](const std::string& k) { return styles.FontSizeByKey(k); });
}

} // namespace Morvane::Noctilo::InfoView
