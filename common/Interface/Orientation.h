#pragma once
#include "common/Utils/Event.h"
#include "common/Utils/Singleton.h"

namespace Morvane::Interface {

// Raises OrientationChanged whenever the screen's pixel size changes, never on
// the first frame.
class Orientation : public Singleton<Orientation> {
public:
    static constexpr int UNDEFINED_SIZE = -1;

    Event<> OrientationChanged;

    void Update() override;

private:
    int _previousScreenWidth = UNDEFINED_SIZE;
    int _previousScreenHeight = UNDEFINED_SIZE;
};

} // namespace Morvane::Interface
