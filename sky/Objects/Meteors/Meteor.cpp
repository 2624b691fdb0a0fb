/*
 * Builds a shower object from a data record, sending creation and later refreshes through one
 * copying routine so that both fill the same fields.
 */
#include "sky/Objects/Meteors/Meteor.h"

#include "sky/Data/Data.h"

#include <limits>

namespace Morvane::Sky {

std::shared_ptr<Meteor> Meteor::Create(const std::shared_ptr<Data::MeteorShower>& record) {
    if (!record) return nullptr;
    auto m = std::make_shared<Meteor>();
    // UpdateData does not touch the id, so an object keeps the one given here through a refresh.
    m->id(record->Id);
    m->UpdateData(record);
    return m;
}

void Meteor::UpdateData(const std::shared_ptr<Data::MeteorShower>& record) {
    // A null record leaves the previous values in place.
    if (!record) return;
    name = record->Name;
    ra(static_cast<float>(record->Ra));
    dec(static_cast<float>(record->Dec));
    ConstellationId = record->ConstellationId;
    speed = static_cast<float>(record->Speed);
    solarLongitude = static_cast<float>(record->SolarLongitude);
    populationIndex = static_cast<float>(record->PopulationIndex);
    rating = record->Rating;
    zhr = record->Zhr;
    startDay = record->StartDay;
    finishDay = record->FinishDay;
    peakDay = record->PeakDay;
}

float Meteor::magnitude() const { return std::numeric_limits<float>::infinity(); }

} // namespace Morvane::Sky
