/*
 * Tints a link button's sprite from one random generator, seeded on first use and shared by all
 * buttons, and skips buttons without a sprite.
 */
#include "common/Interface/Controls/HrefButton.h"

#include <random>

#include "common/Interface/Controls/SpriteBase.h"

namespace Morvane::Interface {

void HrefButton::SetRandomColor() {
    if (!s) return;
    static std::mt19937 random(std::random_device{}());
    std::uniform_real_distribution<float> unit(0, 1);
    s->color = Engine::Color(unit(random), unit(random), unit(random), 1);
    s->sceneObject()->SetActive(true);
}

} // namespace Morvane::Interface
