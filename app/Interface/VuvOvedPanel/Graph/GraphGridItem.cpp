/*
 * Registers the grid item with its solid line, dotted line and label; the date is not a registered
 * field, so code has to set it on each item.
 */
#include "app/Interface/VuvOvedPanel/Graph/GraphGridItem.h"

#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteRepeat.h"
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Noctilo {

void GraphGridItem::RegisterComponentType() {
    Engine::ComponentRegistry::Register<GraphGridItem>("Morvane.Noctilo.VuvOvedPanel.GraphGridItem")
        .Inherit<Interface::Control>()
        .Field("_line", &GraphGridItem::_line)
        .Field("_dottedLine", &GraphGridItem::_dottedLine)
        .Field("_label", &GraphGridItem::_label);
}

} // namespace Morvane::Noctilo
