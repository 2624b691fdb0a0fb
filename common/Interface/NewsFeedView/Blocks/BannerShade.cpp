/*
 * Recolours the sprite's quad as a vertical fade by giving its top vertices zero alpha.
 */
#include "common/Interface/NewsFeedView/Blocks/BannerShade.h"

#include <vector>

#include "platform/Rendering/Mesh.h"
#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Interface::NewsFeed {

void BannerShade::RegisterComponentType() {
    Engine::ComponentRegistry::Register<BannerShade>("Morvane.Interface.NewsFeed.BannerShade").Inherit<Sprite>();
}

void BannerShade::UpdateColors() {
    Sprite::UpdateColors();
    Engine::Mesh* m = mesh();
    // The four colours below fit only a four-vertex quad; with no mesh or another count the base
    // colouring stands.
    if (!m || m->vertexCount() != 4) return;
    // The quad's vertices run bottom-left, top-left, bottom-right, top-right.
    Engine::Color clear = finalColor;
    // Red, green and blue stay, so only the opacity changes along the fade.
    clear.a = 0;
    m->SetColors(std::vector<Engine::Color>{finalColor, clear, finalColor, clear});
}

} // namespace Morvane::Interface::NewsFeed
