#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/Utils/Spotlight.h"

namespace Morvane::Sky {

// The system search index as the aggregator uses it; completions get a
// success flag.
class ISpotlightIndex {
public:
    using Completion = std::function<void(bool success)>;
    virtual ~ISpotlightIndex() = default;
    virtual bool IsIndexingAvailable() = 0;
    virtual void DeleteAllItems(Completion completion) = 0;
    virtual void DeleteItems(const std::vector<std::string>& identifiers, Completion completion) = 0;
    virtual void IndexItems(const std::vector<Spotlight::Item>& items, Completion completion) = 0;
};

// The platform's wrapper, which has no index on this system.
class PlatformSpotlightIndex : public ISpotlightIndex {
public:
    bool IsIndexingAvailable() override { return Spotlight::IsIndexingAvailable(); }
    void DeleteAllItems(Completion completion) override;
    void DeleteItems(const std::vector<std::string>& identifiers, Completion completion) override;
    void IndexItems(const std::vector<Spotlight::Item>& items, Completion completion) override;
};

} // namespace Morvane::Sky
