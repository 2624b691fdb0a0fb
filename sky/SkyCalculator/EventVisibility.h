#pragma once
#include "common/DoubleRange.h"
#include "common/Utils/JsonHelper.h"

#include <optional>

namespace Morvane::Sky::SkyCalculator {

// The visibility of events for the observer. Holds the window record that
// travels inside an event's associated info under "visibility".
class EventVisibility {
public:
    static constexpr const char* VisibilityKey = "visibility";

    // A window of UTC Julian dates with further facts of it (for eclipses and
    // occultations, the visible phase's associated info). A value.
    struct Info {
        static constexpr const char* StartJdKey = "StartJd";
        static constexpr const char* FinishJdKey = "FinishJd";

        Info(DoubleRange period, std::optional<Json> extra) : Period(period), Extra(std::move(extra)) {}

        DoubleRange Period;
        // A JSON object, or none.
        std::optional<Json> Extra;

        // The facts, then "StartJd" and "FinishJd" over any of those names.
        Json ToDictionary() const;
        // None unless both bounds read as numbers (numeric text included).
        static std::optional<Info> Parse(const Json* dictionary);
        std::optional<double> CulminationJd() const;
    };
};

} // namespace Morvane::Sky::SkyCalculator
