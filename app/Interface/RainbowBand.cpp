/*
 * Divides a bar position by the step width and takes band, blend target and weight from
 * GalaScript's choice.
 */
#include "app/Interface/RainbowBand.h"

#include <cmath>

#include "sky/MilkyWay/GalaScript.h"

namespace Morvane::Noctilo {

SpectrumBand SpectrumBand::For(double position, double discretization) {
    SpectrumBand band;
    // The negated test also refuses NaN; the visible band without blending is returned.
    if (!(discretization > 0) || !std::isfinite(position)) return band;
    const auto choice = Sky::GalaScript::ChooseByBar(position / discretization);
    band.mode = static_cast<int>(choice.mode);
    if (choice.blended) band.blendTowards = static_cast<int>(*choice.blended);
    band.coefficient = choice.weight;
    return band;
}

} // namespace Morvane::Noctilo
