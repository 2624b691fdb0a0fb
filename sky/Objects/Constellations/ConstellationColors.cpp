#include "sky/Objects/Constellations/ConstellationColors.h"

#include "common/Interface/Styles.h"
#include "sky/Utils/VisualState.h"

namespace Morvane::Sky {

Engine::Color ConstellationColors::ByKey(const std::string& key) {
    if (VisualState::GetColorByKey) return VisualState::GetColorByKey(key, std::nullopt);
    auto& styles = Interface::Styles::Instance();
    // The table reports its own load failure once; asking it then only repeats that.
    return styles.IsLoaded() ? styles.ColorByKey(key) : Interface::Styles::Fallback();
}

} // namespace Morvane::Sky
