/*
 * Records the SDK calls as JSON lines in one shared file and keeps a flag for whether Init has
 * run; recording does not depend on that flag.
 */
#include "platform/Sdk/SocialSdk.h"

#include "platform/Sdk/JsonLinesFile.h"

namespace Engine::Sdk {
namespace {
struct State {
    bool initialized = false;
    JsonLinesFile file{"social.jsonl"};
};
State& S() {
    static State s;
    return s;
}
} // namespace

bool SocialSdk::IsInitialized() { return S().initialized; }

// The completion runs before Init returns and already sees IsInitialized as true; an empty one is
// skipped.
void SocialSdk::Init(std::function<void()> completion) {
    S().initialized = true;
    S().file.Append({{"event", "init"}});
    if (completion) completion();
}

void SocialSdk::ActivateApp() { S().file.Append({{"event", "activateApp"}}); }

void SocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    S().file.Append({{"event", "advertiserTracking"}, {"enabled", enabled}});
}

std::string SocialSdk::filePath() { return S().file.path(); }
void SocialSdk::SetFilePath(std::string path) { S().file.SetPath(std::move(path)); }

void SocialSdk::ResetForTests() {
    S().initialized = false;
    S().file.SetPath({});
}

} // namespace Engine::Sdk
