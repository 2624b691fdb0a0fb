/*
 * Reads one unit from JSON: the identifier is checked first, then __typename picks the class that
 * parses the ad.
 */
#include "common/Services/AdCore/AdUnit.h"

#include "common/Services/AdCore/AdFormatException.h"
#include "common/Services/AdCore/ImageAd.h"
#include "common/Services/AdCore/TextAd.h"
#include "common/Services/AdCore/Utils/AdJson.h"
#include "common/Services/AdCore/VideoAd.h"

namespace Morvane::Service::AdCore {

AdUnit::AdUnit(const Json& node) {
    auto id = Utils::AdJson::NonEmptyText(node, "id");
    if (!id) throw AdFormatException("Id is null");
    id_ = *id;
    ad_ = ParseAd(Utils::AdJson::Member(node, "ad"));
}

std::shared_ptr<IAd> AdUnit::ParseAd(const Json* node) {
    // A place without an ad is valid and gives a null pointer, so Ad() must be tested before use.
    if (!node || node->is_null()) return nullptr;
    const std::string type = Utils::AdJson::Text(*node, "__typename");
    if (type == "TextAd") return std::make_shared<TextAd>(*node);
    if (type == "ImageAd") return std::make_shared<ImageAd>(*node);
    if (type == "VideoAd") return std::make_shared<VideoAd>(*node);
    // Leaves the constructor too, so AdParser drops the whole unit and not just its ad.
    throw AdFormatException("Unsupported type of ad");
}

std::string AdUnit::ToString() const { return "Id: " + id_ + "\nAd: " + (ad_ ? ad_->ToString() : "null"); }

} // namespace Morvane::Service::AdCore
