#pragma once
#include <memory>
#include <vector>

#include "common/Interface/Controls/Control.h"

namespace Engine {
class Template;
}

namespace Morvane::Noctilo {

// One page dot: the look of the selected page or of any other.
class Point : public Interface::Control {
public:
    Interface::Control* active = nullptr;
    Interface::Control* disabled = nullptr;

    void TurnOn(bool on);
};

// A row of page dots, one per slide, the selected one lit. Main thread.
class ProgressControl : public Interface::Control {
public:
    std::shared_ptr<const Engine::Template> pointTemplate; // makes a `Point`
    float offset = 8;                                      // gap between dots, design units
    std::vector<Point*> points;

    void Init(int count);
    void Select(int number);
    void Clear();
};

} // namespace Morvane::Noctilo
