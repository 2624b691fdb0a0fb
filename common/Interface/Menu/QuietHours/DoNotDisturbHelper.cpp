/*
 * These are stateless conversions between a slider position, an hour on the quiet-hours scale and
 * its text, plus a one-pass placing of two labels on a shared track.
 */
#include "common/Interface/Menu/QuietHours/DoNotDisturbHelper.h"

#include <cmath>

#include "common/Formatters/DateTimeFormatter/DateTimeFormatter.h"

namespace Morvane::Interface::Menu {

float DoNotDisturbHelper::FilterHour(float hour) {
    // Rounding the absolute value and restoring the sign sends halves away from zero: -0.25 gives
    // floor(0.5 + 0.5) / 2 = 0.5, then -0.5, where flooring the signed value would give 0.
    float rounded = std::floor(std::fabs(hour) * 2.0f + 0.5f) / 2.0f;
    if (hour < 0) rounded = -rounded;
    if (rounded < MinEveningHour) return MinEveningHour;
    if (rounded > MaxMorningHour) return MaxMorningHour;
    return rounded;
}

float DoNotDisturbHelper::HourToNormalized(float hour) {
    return (hour - MinEveningHour) / (MaxMorningHour - MinEveningHour);
}

float DoNotDisturbHelper::NormalizedToHour(float normalized) {
    return MinEveningHour + (MaxMorningHour - MinEveningHour) * normalized;
}

std::string DoNotDisturbHelper::FormatHour(float hour) {
    if (hour < 0) hour += 24;
    // Truncation splits the hour: -0.5 has become 23.5, so whole is 23 and minutes is 1410 % 60 =
    // 30.
    int whole = static_cast<int>(hour);
    int minutes = static_cast<int>(hour * 60) % 60;
    Engine::DateTimeParts time{2000, 1, 1, whole, minutes, 0};
    // The short time pattern keeps the half hours that an hour-only pattern would drop.
    return Formatters::DateTimeFormatter::FormatTime(time, Formatters::DateTimeFormatterStyle::Short);
}

DoNotDisturbHelper::LabelPlace DoNotDisturbHelper::PlaceLabels(float parentWidth, float leftInset, float rightInset,
                                                               float lowWidth, float highWidth, float lowProgress,
                                                               float highProgress, float gap) {
    const float track = parentWidth - leftInset - rightInset;
    auto clampOnTrack = [&](float x, float width) {
        if (x > parentWidth - rightInset - width) x = parentWidth - rightInset - width;
        if (x < leftInset) x = leftInset; // the left limit wins when both apply
        return x;
    };
    float xh = clampOnTrack(leftInset - highWidth / 2 + track * highProgress, highWidth);
    float xl = clampOnTrack(leftInset - lowWidth / 2 + track * lowProgress, lowWidth);
    float free = xh - (xl + lowWidth);
    // A negative free means the labels overlap. With free 2 and gap 8, a is -3, so the low label
    // moves 3 left and the high one 3 right.
    if (free < gap) {
        float a = (free - gap) / 2;
        float shift = 0;
        // The shift moves both labels by the same amount, so the gap just made survives when one
        // of them is pushed back from an end of the track.
        if (xl + a < leftInset) shift = leftInset - (xl + a);
        else if ((xh - a) + highWidth > parentWidth - rightInset)
            shift = (parentWidth - rightInset) - ((xh - a) + highWidth);
        xl = xl + a + shift;
        xh = xh - a + shift;
    }
    return {xl, xh};
}

} // namespace Morvane::Interface::Menu
