/*
 * Computes Jupiter's spin from the System II longitude and a linearly drifting Great Red Spot, and
 * reads the spot's parameters from JSON. InitConfig fills the three spot values through ReadConfig
 * and ComputeSpin reads them at each call, while the equator orientation stays that of
 * UniformRotationModel. Longitude and reference date belong to one model, but the drift is static,
 * so one InitConfig call changes the spin of the others too.
 */
#include "astronomy/Planets/Celestia/Rotation/JupiterRotationModel.h"
#include "platform/Core/JsonReader.h"

#include <nlohmann/json.hpp>
#include <string>

#include "astronomy/Planets/Celestia/Rotation/JupiterRotationConfig.h"
#include "math/MathEx.h"
#include "platform/Core/Debug.h"

namespace Morvane::Astronomy::Planets::Celestia {

JupiterRotationModel::JupiterRotationModel(double period_, double offset_, double epoch_, double inclination_,
                                           double ascendingNode_)
    : UniformRotationModel(period_, offset_, epoch_, inclination_, ascendingNode_) {}

QuaternionD JupiterRotationModel::ComputeSpin(double t) {
    // Taking off the light time gives the turn Jupiter had when the light left it. With the
    // defaults at t = 2460919.5, cm2 is 111.613 - 26.149 = 85.464, grs is 79.888 and the spin
    // angle comes to +125.909 degrees.
    double cm2 =
        MathLib::MathEx::Remainder(InitialCm2 + RotationSpeed * (t - Cm2Jd - AverageJupiterSunLightTimeDays), 360.0);
    double grs = GRSLongitude + GRSDrift.load(std::memory_order_relaxed) * (t - GRSJd);
    return QuaternionD::YRotation(-(cm2 - grs - TextureOffset) * MathLib::MathEx::Deg2Rad);
}

namespace {

// Fills the fields named in an object; anything that is not a readable
// object of numbers fails.
bool ReadConfig(std::string_view text, JupiterRotationConfig& config, bool& empty) {
    empty = false;
    auto parsed = Engine::JsonReader::Parse(text, "the Jupiter configuration");
    if (!parsed) {
        // Blank text counts as success, so InitConfig keeps the defaults without logging.
        empty = text.find_first_not_of(" \t\r\n") == std::string_view::npos;
        return empty;
    }
    const nlohmann::json& json = *parsed;
    if (json.is_null()) {
        empty = true;
        return true;
    }
    if (!json.is_object()) return false;
    // Values go into a copy, so a bad one found late leaves config untouched.
    JupiterRotationConfig read = config;
    for (auto [key, field] : {std::pair{"GRSJd", &read.GRSJd}, std::pair{"GRSLongitude", &read.GRSLongitude},
                              std::pair{"GRSDrift", &read.GRSDrift}}) {
        auto it = json.find(key);
        if (it == json.end()) continue;
        if (!it->is_number()) return false;
        *field = it->get<double>();
    }
    // Values a spin can be computed from: a date of the calendar's era, a longitude
    // and a drift well above the spot's ~0.06 degrees a day, all finite.
    auto within = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
    // NaN compares false with everything, so it is rejected here along with the infinities.
    if (!within(read.GRSJd, 0.0, 5373484.5) || !within(read.GRSLongitude, -360.0, 360.0) ||
        !within(read.GRSDrift, -1.0, 1.0))
        return false;
    config = read;
    return true;
}

} // namespace

void JupiterRotationModel::InitConfig(std::string_view config) {
    JupiterRotationConfig values;
    bool empty = false;
    if (!ReadConfig(config, values, empty)) {
        Engine::Debug::Log("Failed to parse Jupiter config: [" + std::string(config) + "]");
        values = JupiterRotationConfig();
    }
    GRSLongitude = values.GRSLongitude;
    GRSJd = values.GRSJd;
    // An absent key stores the default drift, replacing what another model may have set.
    GRSDrift.store(values.GRSDrift, std::memory_order_relaxed);
}

} // namespace Morvane::Astronomy::Planets::Celestia
