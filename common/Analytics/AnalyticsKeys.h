/*
 * Holds compile-time parameter names for analytics events, so callers share one spelling.
 */
#pragma once

namespace Morvane::Metrics {

// Parameter names shared by every caller.
struct AnalyticsKeys {
    // The names here contain no space, "-" or "." and are well under 40 characters, so
    // AnalyticsSdkComponent::ApplyNameRule() leaves them unchanged. A new name should keep to
    // that.
    static constexpr const char* Id = "Id";
    static constexpr const char* Type = "Type";
    static constexpr const char* AdditionalId = "AdditionalId";
    static constexpr const char* Source = "Source";
    static constexpr const char* URL = "URL";
    static constexpr const char* Info = "Info";
    static constexpr const char* Reason = "Reason";
    static constexpr const char* From = "From";
    static constexpr const char* To = "To";
    static constexpr const char* Tag = "Tag";
    static constexpr const char* Duration = "Duration";
    static constexpr const char* Count = "Count";
    static constexpr const char* Status = "Status";
    static constexpr const char* Localization = "Localization";
};

} // namespace Morvane::Metrics
