/*
 * Fills the left slot with the picture on awakening and swaps icon for wheel when waiting starts.
 */
#include "common/Interface/Controls/LoadMoreListItem.h"

namespace Morvane::Interface {

void LoadMoreListItem::Awake() {
    ListItem::Awake();
    Left(_pictureControl);
}

void LoadMoreListItem::StartWait() {
    if (_icon) _icon->sceneObject()->SetActive(false);
    if (_wheel) _wheel->sceneObject()->SetActive(true);
}

} // namespace Morvane::Interface
