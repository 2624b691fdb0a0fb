#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Morvane::Noctilo {

// What the command line asks of the first sky: a place, an instant and an
// upright view. The sky core reads them when it wakes; a missing value leaves
// the app's own (stored place, the clock's now, the default view).
struct SkyStartOptions {
    struct Place {
        double latitude = 0.0, longitude = 0.0;
    };
    struct View {
        double azimuth = 0.0, altitude = 0.0;
        // The universal field of view (across the longer screen side), degrees.
        double fov = 90.0;
    };
    std::optional<Place> place;
    std::optional<View> view;
    // A file of one satellite's name and element-set lines to mark in the sky.
    std::optional<std::string> satelliteFile;
    // The clock's speed as a multiple of real time; the clock leaves now mode.
    std::optional<double> speed;
    // An object to select by its name (any kind), or "X,Y" screen pixels from the
    // bottom-left to tap once the sky is up.
    std::optional<std::string> select;
    // Fly into the selected object's close view and hold the flight at this
    // progress (0..1; 1 lets it arrive).
    std::optional<double> info;
    // With info: open this section of the close view's card ("Atlas") once the card shows.
    std::optional<std::string> infoSection;
    // Open the astrophoto screen once the sky is up.
    bool astrophoto = false;
    // Rendering off screen: no one to greet, so the splash goes as soon as the sky is loaded.
    bool offScreen = false;

    static SkyStartOptions& Current();

    // "LAT,LON": latitude -90..90, longitude -180..180.
    static std::optional<Place> ParsePlace(std::string_view text);
    // "AZ,ALT[,FOV]": altitude -90..90, field 0 < FOV <= 90; the azimuth wraps to 0..360.
    static std::optional<View> ParseView(std::string_view text);
    // "YYYY-MM-DDTHH:MM:SS[.fff]Z" or with a "+HH:MM"/"-HH:MM" offset: milliseconds since 1970 UTC.
    static std::optional<int64_t> ParseUtc(std::string_view text);
};

} // namespace Morvane::Noctilo
