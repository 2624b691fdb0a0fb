/*
 * Declares the asteroid kind of small body, built from a catalogue record and an orbit and
 * refreshed in place from a newer record and body model.
 */
#pragma once
#include "sky/Objects/Solar/Objects/SmallSolarObject.h"

namespace Morvane::Sky::Data {
class Asteroid;
}

namespace Morvane::Sky {

// An asteroid; without a catalogue albedo it takes 0.25.
class AsteroidSolarObject : public SmallSolarObject {
public:
    static constexpr double kDefaultAlbedo = 0.25;

    AsteroidSolarObject(const Data::Asteroid& record, std::shared_ptr<SolarOrbit> orbit);
    // A null record or a null model brings in no new fields.
    void UpdateData(const Data::Asteroid* record, std::shared_ptr<Astronomy::IBodyMath> bodyMath);
    const char* TypeIdentifier() const override { return "Asteroids"; }
};

} // namespace Morvane::Sky
