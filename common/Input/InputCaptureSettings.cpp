#include "common/Input/InputCaptureSettings.h"

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"

namespace Morvane::InputCapture {

InputCaptureSettings InputCaptureSettings::Create() {
    using namespace Morvane::Astronomy;
    InputCaptureSettings settings;
    if (auto today = TimeUtils::LocalDate(TimeUtils::GetNowJD(), AstronomyTimeZoneInfo::Local())) {
        settings.CustomYear = today->Year();
        settings.CustomMonth = today->Month();
        settings.CustomDay = today->Day();
    }
    return settings;
}

} // namespace Morvane::InputCapture
