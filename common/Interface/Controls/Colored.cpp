/*
 * Recolours a control from a look-up, ignoring an empty function and leaving finalColor alone.
 */
#include "common/Interface/Controls/Colored.h"

namespace Morvane::Interface {

void Colored::ColorizeByTag(const ColorByKey& colorByKey) {
    if (colorTag.empty() || blockColor_ || !colorByKey) return;
    color = colorByKey(colorTag);
}

} // namespace Morvane::Interface
