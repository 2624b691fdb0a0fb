#pragma once
#include "platform/Core/Event.h"

#include <string>
#include <vector>

namespace Morvane::Noctilo {

// A layer switch the user turns on or off that named conditions ("night",
// "reality", "quality") can hold off for a while. Changed is raised only when
// the effective state IsOn changes. Main thread only.
class BlockableState {
public:
    explicit BlockableState(bool isUserOn);
    bool IsUserOn() const { return isUserOn_; }
    void SetIsUserOn(bool value);
    bool IsBlocked() const { return !blocks_.empty(); }
    bool IsOn() const { return isUserOn_ && !IsBlocked(); }
    void UpdateBlock(const std::string& block, bool add);
    Engine::Event<> Changed;

private:
    bool isUserOn_ = false;
    std::vector<std::string> blocks_;
};

} // namespace Morvane::Noctilo
