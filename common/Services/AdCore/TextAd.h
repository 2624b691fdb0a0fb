#pragma once
#include "common/Services/AdCore/BaseAd.h"

namespace Morvane::Service::AdCore {

// A house ad of a title, a text and its buttons.
class TextAd : public BaseAd {
public:
    explicit TextAd(const Json& node) : BaseAd(node) {}
    AdType Type() const override { return AdType::TextAd; }
    std::string ToString() const override { return BaseAd::ToString() + "\nType: Text"; }
};

} // namespace Morvane::Service::AdCore
