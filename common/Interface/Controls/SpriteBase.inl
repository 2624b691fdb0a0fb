#pragma once
#include <sstream>

#include "platform/Resources/Resources.h"

namespace Morvane::Interface {

namespace detail {
// Invariant text of a scale: 1, 1.5, 2.
inline std::string ScaleText(float scale) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << scale;
    return out.str();
}
} // namespace detail

template <class T>
std::shared_ptr<T> SpriteBase::AppropriateResource(const std::string& prefix, const std::string& folder,
                                                   float currentPixelScale, float& scale) {
    if (prefix.empty()) return nullptr;
    const std::string base = folder + "/" + prefix + "@";
    if (auto exact = Engine::Resources::Load<T>(base + detail::ScaleText(currentPixelScale))) {
        scale = currentPixelScale;
        return exact;
    }
    scale = 1;
    if (currentPixelScale * 2 <= 1) return nullptr;
    std::shared_ptr<T> below;
    float belowScale = 1;
    for (float q = 1; q == 1 || q < currentPixelScale * 2; q += 0.5f) {
        auto found = Engine::Resources::Load<T>(base + detail::ScaleText(q));
        if (!found) continue;
        if (q >= currentPixelScale) {
            scale = q;
            return found;
        }
        below = found;
        belowScale = q;
    }
    if (below) scale = belowScale;
    return below;
}

template <class T>
std::shared_ptr<T> SpriteBase::AppropriateResource(std::shared_ptr<T> origin, const std::string& folder,
                                                   float currentPixelScale, float& scale) {
    if (!origin || origin->name.empty() || currentPixelScale <= 1 || origin->name.size() < 2) return origin;
    const std::string& name = origin->name;
    if (name.compare(name.size() - 2, 2, "@1") != 0) return origin;
    float found = 1;
    auto variant = AppropriateResource<T>(name.substr(0, name.size() - 2), folder, currentPixelScale, found);
    scale = found;
    return variant ? variant : origin;
}

} // namespace Morvane::Interface
