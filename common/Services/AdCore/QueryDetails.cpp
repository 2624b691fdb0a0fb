/*
 * Holds the GraphQL documents of the house ads. The units query is assembled at the first call by
 * swapping its last line for the media file fragment; the two mutations are fixed texts. Each is a
 * function-local static, so it is built once and the returned reference stays valid for later
 * calls.
 */
#include "common/Services/AdCore/QueryDetails.h"

namespace Morvane::Service::AdCore {
namespace {

// Must stay equal to the last line of kChannel; if the two differ, the query is left without the
// mediaFile fragment it spreads.
constexpr const char* kPlaceholder = "MediaFileFragment";

// The field names are the keys AdUnit and BaseAd read: without expiresAt, for one, each ad fails
// to parse and its unit is left out. The operation name matches QueryName, and the two top fields
// match the tags AdLoaderService sorts by.
constexpr const char* kChannel =
    R"(query getAdUnitsAndCountryCode($adUnitIds: [AdUnitID!]!, $langCode: AdLangCode, $imageLangCode: LangCode, $tzOffset: TimeZoneOffset, $excludeTags: [String!], $supportedAdTypes: [AdTypename!]) {
  adUnits(ids: $adUnitIds) {
    id
    ad (langCode: $langCode, tzOffset: $tzOffset, excludeTags: $excludeTags, supportedAdTypes: $supportedAdTypes) {
      ...ad
    }
  }
  countryCode
}

fragment ad on Ad {
  id
  campaignId
  adId
  __typename
  expiresAt
  adUnitTriggerCountDelay
  sessionStartSecDelay
  initialSessionsCountDelay
  title
  text
  actions {
    id
    targetUrl
    title
  }
  ...imageAd
  ...videoAd
}

fragment imageAd on ImageAd {
  image {
    id
    content (langCode: $imageLangCode) {
      langCode
      name
      description
      copyrights {
        author
        url
      }
      sourceUrl
      thumbnails {
        ...mediaFile
      }
      downloadUrl
    }
  }
}

fragment videoAd on VideoAd {
  videoUrl
}

MediaFileFragment)";

constexpr const char* kMediaFile = R"(fragment mediaFile on MediaFile {
  fileName
  etag
  width
  height
  length
  contentType
})";

} // namespace

const std::string& QueryDetails::ChannelDetails() {
    static const std::string text = [] {
        std::string s = kChannel;
        const auto at = s.rfind(kPlaceholder);
        if (at != std::string::npos) s.replace(at, std::char_traits<char>::length(kPlaceholder), kMediaFile);
        return s;
    }();
    return text;
}

const std::string& QueryDetails::StartAdImpressionDetails() {
    static const std::string text = "mutation adImpressionStart($adId: AdID!) {\n"
                                    "  adImpressionStart(id: $adId)\n"
                                    "}";
    return text;
}

const std::string& QueryDetails::FinishAdImpressionDetails() {
    // Both variables are non-null, so a finish without a chosen action still needs some actionId
    // value.
    static const std::string text = "mutation adImpressionFinish($adId: AdID!, $actionId: ActionID!) {\n"
                                    "  adImpressionFinish(id: $adId, actionId: $actionId)\n"
                                    "}";
    return text;
}

} // namespace Morvane::Service::AdCore
