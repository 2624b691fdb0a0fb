#include "app/Objects/Sky/NoctiloObjects.h"

#include "app/Objects/MissionsProvider.h"
#include "sky/Objects/Solar/Mission/IMissionsProvider.h"
#include "sky/Objects/Solar/Mission/MissionSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/Objects/Solar/SolarObject.h"

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "platform/Time/Clock.h"
#include "sky/Objects/Santa/Santa.h"

#include <chrono>

namespace Morvane::Noctilo {

namespace {

constexpr double kUnixEpochJd = 2440587.5, kMsPerDay = 86400000.0;

} // namespace

NoctiloObjects::NoctiloObjects() = default;
NoctiloObjects::~NoctiloObjects() = default;

bool NoctiloObjects::IsSeasonDate(unsigned month, unsigned day) { return month == 12 && day >= 16 && day <= 26; }

void NoctiloObjects::LocalMonthDay(unsigned& month, unsigned& day) {
    const int64_t utcMs = Engine::Clock::UtcNowMs();
    const double jd = static_cast<double>(utcMs) / kMsPerDay + kUnixEpochJd;
    const auto offset = Astronomy::AstronomyTimeZoneInfo::Local().GetUtcOffsetAtInstant(jd);
    const std::chrono::sys_time<std::chrono::milliseconds> local{std::chrono::milliseconds(utcMs) + offset};
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(local)};
    month = static_cast<unsigned>(date.month());
    day = static_cast<unsigned>(date.day());
}

void NoctiloObjects::FillMissions() {
    Sky::IMissionsProvider* provider = missionsProvider ? missionsProvider : MissionsProvider::Registered();
    if (!provider) return;
    IdMap& missions = MapOf(Sky::SkyObjectType::Mission);
    for (const auto& planet : SimpleObjects::SolarObjects()) {
        if (!planet || !planet->HasMissions || provider->MissionsTag(planet->type(), planet->id()).empty()) continue;
        for (auto& mission : Sky::SolarConstructor::CreateMissions(planet, provider))
            if (mission) missions[mission->id()] = mission;
    }
}

void NoctiloObjects::FillUFOs() {
    unsigned month = 0, day = 0;
    LocalMonthDay(month, day);
    if (!IsSeasonDate(month, day)) return;
    santa_ = std::make_shared<Sky::Santa>();
    MapOf(Sky::SkyObjectType::UFO)[santa_->id()] = santa_;
}

} // namespace Morvane::Noctilo
