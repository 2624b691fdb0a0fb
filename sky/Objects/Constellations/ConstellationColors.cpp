#include "sky/Objects/Constellations/ConstellationColors.h"

#include "common/Interface/Styles.h"
#include "sky/Utils/VisualState.h"

namespace Morvane::Sky {

Engine::Color ConstellationColors::ByKey(const std::string& key) {
    if (VisualState::GetColorByKey) return VisualState::GetColorByKey(key, std::nullopt);
    return Interface::Styles::Instance().ColorByKey(key);
}

} // namespace Morvane::Sky
