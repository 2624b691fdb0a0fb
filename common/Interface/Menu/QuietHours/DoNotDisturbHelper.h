#pragma once
#include <string>

namespace Morvane::Interface::Menu {

// The arithmetic of quiet hours. Hours count from the midnight inside the
// quiet period: negative before it (-2 is 22:00, -0.5 is 23:30), positive
// after it (8 is 08:00). Only FilterHour clamps to MinEveningHour..MaxMorningHour.
class DoNotDisturbHelper {
public:
    static constexpr float MinEveningHour = -2;
    static constexpr float MaxMorningHour = 10;

    // Rounded to the half hour (halves away from zero), then clamped.
    static float FilterHour(float hour);
    static float HourToNormalized(float hour);
    static float NormalizedToHour(float normalized);
    // The time of day of the hour in the user's 12- or 24-hour form, with minutes ("23:30").
    static std::string FormatHour(float hour);

    // Left borders of the two hour labels under the thumbs, in design units:
    // centred under their thumbs, kept on the track, and at least `gap` apart.
    struct LabelPlace {
        float low, high;
    };
    static LabelPlace PlaceLabels(float parentWidth, float leftInset, float rightInset, float lowWidth, float highWidth,
                                  float lowProgress, float highProgress, float gap);
};

} // namespace Morvane::Interface::Menu
