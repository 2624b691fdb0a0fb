#pragma once
#include <memory>

namespace Morvane::Sky {

class Santa;

// The object set's seasonal sleigh: present only when the set was filled
// between 16 and 26 December. Main thread only.
class ISantaObjects {
public:
    virtual ~ISantaObjects() = default;
    virtual std::shared_ptr<Sky::Santa> Santa() const = 0;
};

} // namespace Morvane::Sky
