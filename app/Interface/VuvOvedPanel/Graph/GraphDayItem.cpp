/*
 * Copies a band's two theme colours into its sprite's material at each layout pass, leaving the
 * edge values to the provider; without a sprite or material it does nothing.
 */
#include "app/Interface/VuvOvedPanel/Graph/GraphDayItem.h"

#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Styles.h"
#include "platform/Rendering/Material.h"
#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Noctilo {

void GraphDayItem::OnLayout() {
    if (!_sprite) return;
    const auto material = _sprite->ActualMaterial();
    if (!material) return;
    auto withAlpha = [this](const std::string& key) {
        Engine::Color c = Interface::Styles::Instance().ColorByKey(key);
        // The style's own alpha is replaced, not multiplied, so the band's opacity follows the
        // control alone.
        c.a = finalAlpha;
        return c;
    };
    material->SetColor(kColorLeft, withAlpha(_twilightColor));
    material->SetColor(kColorRight, withAlpha(_dayColor));
}

void GraphDayItem::RegisterComponentType() {
    Engine::ComponentRegistry::Register<GraphDayItem>("Morvane.Noctilo.VuvOvedPanel.GraphDayItem")
        .Inherit<Interface::Control>()
        .Field("_sprite", &GraphDayItem::_sprite)
        .Field("_dayColor", &GraphDayItem::_dayColor)
        .Field("_twilightColor", &GraphDayItem::_twilightColor);
}

} // namespace Morvane::Noctilo
