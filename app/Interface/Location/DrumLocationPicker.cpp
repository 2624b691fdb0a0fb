/*
 * Turns eight drum positions into a latitude and longitude and back. Awake gives each drum the
 * function that writes its labels, and those functions use the same periods as the reading does,
 * so label and value agree. A missing drum reads as index 0 and is skipped when written. A change
 * on a longitude drum also runs CheckBadLocation, which keeps the drums from showing more than 180
 * degrees.
 */
#include "app/Interface/Location/DrumLocationPicker.h"

#include "common/Interface/Controls/TextDrum.h"
#include "common/Localization/Localization.h"
#include "math/MathEx.h"

#include <cmath>

namespace Morvane::Interface {

namespace {

using Alerts::TextDrum;
using MathLib::MathEx;

int Index(const TextDrum* drum) { return drum ? drum->CurrentIndex() : 0; }

void SetIndex(TextDrum* drum, int index) {
    if (drum) drum->CurrentIndex(index);
}

// Two spaces stand in for each missing digit: 5 padded to 3 digits becomes four spaces and "5".
// Longer numbers are left whole.
std::string PadLeft(int value, int digits) {
    std::string text = std::to_string(value);
    const int missing = digits - static_cast<int>(text.size());
    return missing > 0 ? std::string(2 * missing, ' ') + text : text;
}

// Scrolls to the nearest multiple of 60, a tie going down: 130 has remainder 10 and goes to 120,
// 100 has remainder 40 and also goes to 120. A drum already there is left alone, so an index
// change caused by the scroll does not start another.
void SnapToWholeSixty(TextDrum* drum) {
    if (!drum) return;
    const int index = drum->CurrentIndex(), r = MathEx::Remainder(index, 60);
    if (r == 0) return;
    drum->ScrollToIndex(r <= 30 ? index - r : index + 60 - r);
}

} // namespace

std::string DrumLocationPicker::LatDegText(int i) { return PadLeft(MathEx::Remainder(i, 90), 2); }

std::string DrumLocationPicker::MinSecText(int i) {
    const int v = MathEx::Remainder(i, 60);
    return (v < 10 ? "0" : "") + std::to_string(v);
}

std::string DrumLocationPicker::LongDegText(int i) { return PadLeft(MathEx::Remainder(i, 181), 3); }

std::string DrumLocationPicker::NorthSouthText(int i) {
    if (i == 0) return Localization::Localize("COMMON_NORTH_LETTER", "common");
    if (i == 1) return Localization::Localize("COMMON_SOUTH_LETTER", "common");
    return {};
}

std::string DrumLocationPicker::WestEastText(int i) {
    if (i == 0) return Localization::Localize("COMMON_WEST_LETTER", "common");
    if (i == 1) return Localization::Localize("COMMON_EAST_LETTER", "common");
    return {};
}

void DrumLocationPicker::Awake() {
    Control::Awake();
    const std::pair<TextDrum*, TextDrum::GetStringDelegate> texts[] = {
        {LatDeg, LatDegText},   {LatMin, MinSecText},  {LatSec, MinSecText},  {LatNS, NorthSouthText},
        {LongDeg, LongDegText}, {LongMin, MinSecText}, {LongSec, MinSecText}, {LongWE, WestEastText}};
    for (const auto& [drum, text] : texts) {
        if (drum) drum->GetString = text;
    }
    for (auto* drum : {LongDeg, LongMin, LongSec}) {
        if (drum) drum->OnIndexChanged = [this](int, int) { CheckBadLocation(); };
    }
}

LocationService::Location DrumLocationPicker::CurrentLocation() const {
    double latitude =
        LocationService::Location::DegToDec(MathEx::Remainder(Index(LatDeg), 90), MathEx::Remainder(Index(LatMin), 60),
                                            MathEx::Remainder(Index(LatSec), 60));
    const int ns = Index(LatNS);
    // The letter alone decides the sign: index 0 makes the latitude positive, index 1 negative.
    if ((ns == 0 && latitude < 0) || (ns == 1 && latitude > 0)) latitude = -latitude;
    const int d = MathEx::Remainder(Index(LongDeg), 181);
    // At 180 the minutes and seconds count as 0 even if their drums have not snapped yet, so 180
    // degrees 20 minutes reads as 180.
    const bool edge = d == 180;
    double longitude = LocationService::Location::DegToDec(d, edge ? 0 : MathEx::Remainder(Index(LongMin), 60),
                                                           edge ? 0 : MathEx::Remainder(Index(LongSec), 60));
    const int we = Index(LongWE);
    if ((we == 0 && longitude > 0) || (we == 1 && longitude < 0)) longitude = -longitude;
    return LocationService::Location(latitude, longitude, 0, LocationService::Location::Type::User);
}

void DrumLocationPicker::CurrentLocation(const LocationService::Location& value) {
    const auto lat = LocationService::Location::DecToDeg(value.Latitude);
    SetIndex(LatDeg, lat.deg);
    SetIndex(LatMin, lat.min);
    SetIndex(LatSec, lat.sec);
    SetIndex(LatNS, lat.signIndex);
    const auto lon = LocationService::Location::DecToDeg(value.Longitude);
    SetIndex(LongDeg, lon.deg);
    SetIndex(LongMin, lon.min);
    SetIndex(LongSec, lon.sec);
    // The sign index is turned round because this drum has the negative side, west, first, while
    // the latitude drum has north first: 30 degrees west has sign index 1 and gives drum index 0.
    SetIndex(LongWE, 1 - lon.signIndex);
}

void DrumLocationPicker::Stop() {
    for (auto* drum : {LatDeg, LatMin, LatSec, LatNS, LongDeg, LongMin, LongSec, LongWE}) {
        if (drum) drum->StopScrolling();
    }
}

void DrumLocationPicker::CheckBadLocation() {
    if (MathEx::Remainder(Index(LongDeg), 181) != 180) return;
    SnapToWholeSixty(LongMin);
    SnapToWholeSixty(LongSec);
}

} // namespace Morvane::Interface
