#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Morvane::Sky {

// One request to open or close a named surface of a body. Two actions are equal
// when they name the same surface the same way; the queue generation and the
// playing flag take no part.
class SurfaceAction {
public:
    SurfaceAction(std::string surfaceName, bool open) : surfaceName_(std::move(surfaceName)), open_(open) {}

    std::int32_t priority = 0;
    bool Playing = false;

    const std::string& SurfaceName() const { return surfaceName_; }
    bool Open() const { return open_; }
    // "/ name True /" or "/ name False /".
    std::string Description() const;
    std::size_t Hash() const;

    bool operator==(const SurfaceAction& other) const {
        return surfaceName_ == other.surfaceName_ && open_ == other.open_;
    }

private:
    std::string surfaceName_;
    bool open_;
};

} // namespace Morvane::Sky

template <>
struct std::hash<Morvane::Sky::SurfaceAction> {
    std::size_t operator()(const Morvane::Sky::SurfaceAction& action) const { return action.Hash(); }
};
