/*
 * Prepares a tree of controls for a picture of fixed pixel size. AdoptCard sets a new card's scale
 * and applies the current colors and font sizes from the host down; LayOut then gives the host the
 * picture's size.
 */
#include "common/Interface/SharingCardHost.h"

#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Interface {

namespace {

void ScaleOne(Engine::SceneObject* node) {
    for (Control* c : node->GetComponentsInChildren<Control>(true)) c->forcedScale = 1;
}

} // namespace

void SharingCardHost::AdoptCard(Engine::SceneObject* card) {
    if (!card) return;
    ScaleOne(card);
    auto& styles = Styles::Instance();
    UIUtils::ChangeStyleRecursively(
        sceneObject(), [&styles](const std::string& k) { return styles.ColorByKey(k); },
        [&styles](const std::string& k) { return styles.FontSizeByKey(k); });
}

void SharingCardHost::LayOut(int width, int height) {
    // Repeated for the whole tree, since controls added after AdoptCard would keep another scale.
    // It must come before Layout.
    ScaleOne(sceneObject());
    DesignSize = {static_cast<float>(width), static_cast<float>(height)};
    Layout(get_parent());
}

} // namespace Morvane::Interface
