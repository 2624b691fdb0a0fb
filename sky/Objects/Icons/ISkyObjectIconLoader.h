#pragma once
#include <memory>

namespace Engine {
class Texture2D;
}

namespace Morvane::Sky {

class SkyObject;

// A small picture of a sky object for lists; none when there is none.
class ISkyObjectIconLoader {
public:
    virtual ~ISkyObjectIconLoader() = default;
    virtual std::shared_ptr<Engine::Texture2D> Icon(SkyObject* skyObject) = 0;
};

} // namespace Morvane::Sky
