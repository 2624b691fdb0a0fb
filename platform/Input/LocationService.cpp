/*
 * Answers location queries from the configured place. Start takes a snapshot of it, so a later
 * change of the setting reaches lastData only after another Start, while isEnabledByUser looks the
 * setting up anew on each call.
 */
#include "platform/Input/LocationService.h"

#include "platform/Android/StandInSettings.h"
#include "platform/Core/Debug.h"
#include "platform/Time/Clock.h"

namespace Engine {

bool LocationService::isEnabledByUser() const { return Android::StandInSettings::Location().has_value(); }

LocationInfo LocationService::lastData() const {
    return status_ == LocationServiceStatus::Running ? fix_ : LocationInfo{};
}

// Goes straight to Running or Failed with no Initializing step, so the status is final when the
// call returns.
void LocationService::Start(float desiredAccuracyInMeters, float /*updateDistanceInMeters*/) {
    auto place = Android::StandInSettings::Location();
    if (!place) {
        Debug::LogWarning("LocationService.Start: location is turned off");
        status_ = LocationServiceStatus::Failed;
        fix_ = {};
        return;
    }
    fix_.latitude = static_cast<float>(place->latitude);
    fix_.longitude = static_cast<float>(place->longitude);
    fix_.altitude = static_cast<float>(place->altitude);
    // A set place is as good as the caller asks for.
    fix_.horizontalAccuracy = desiredAccuracyInMeters > 0 ? desiredAccuracyInMeters : 0;
    fix_.verticalAccuracy = fix_.horizontalAccuracy;
    // Dividing by 1000.0 keeps the fraction: 1500 ms reads 1.5.
    fix_.timestamp = static_cast<double>(Clock::UtcNowMs()) / 1000.0;
    status_ = LocationServiceStatus::Running;
}

void LocationService::Stop() {
    status_ = LocationServiceStatus::Stopped;
    fix_ = {};
}

} // namespace Engine
