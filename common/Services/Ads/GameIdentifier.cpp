/*
 * Answers with the test override while one is set, else with the build's id; setting none removes
 * the override.
 */
#include "common/Services/Ads/GameIdentifier.h"

#ifndef NOCTILO_VIDEO_ADS_GAME_ID
#define NOCTILO_VIDEO_ADS_GAME_ID ""
#endif

namespace Morvane::Service::Ads {
namespace {
std::optional<std::string>& Override() {
    // Created on first use, so it is ready whenever called.
    static std::optional<std::string> id;
    return id;
}
} // namespace

std::string GameIdentifier::gameId() { return Override() ? *Override() : std::string(NOCTILO_VIDEO_ADS_GAME_ID); }
void GameIdentifier::SetForTests(std::optional<std::string> id) { Override() = std::move(id); }

} // namespace Morvane::Service::Ads
