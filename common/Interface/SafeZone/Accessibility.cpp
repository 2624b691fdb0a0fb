/*
 * Keeps the Android font scale in a cache shared by the static functions. The first query fills
 * it, and each return from pause reads the system value again and goes through Reset when it
 * differs.
 */
#include "common/Interface/SafeZone/Accessibility.h"

#include "common/Utils/JavaHelper.h"

namespace Morvane {

using Engine::Android::AndroidJavaObject;

namespace {
struct State {
    Event<> changed;
    std::optional<float> last;
    bool registered = false;
};
State& S() {
    static State s;
    return s;
}
} // namespace

Event<>& Accessibility::PreferredContentSizeChanged() { return S().changed; }

float Accessibility::PreferredContentSizeMultiplier() {
    if (!S().last) S().last = AndroidAccessibilityPreferredContentSizeMultiplier();
    return *S().last;
}

// The value is stored before the event, so listeners that query it see the new one. An empty value
// clears the cache and still raises the event.
void Accessibility::Reset(std::optional<float> value) {
    S().last = value;
    S().changed.Raise();
}

void Accessibility::RegisterCallbacks() { S().registered = true; }
bool Accessibility::IsRegistered() { return S().registered; }

float Accessibility::AndroidAccessibilityPreferredContentSizeMultiplier() {
    return JavaHelper::CurrentActivity()
        .Call<AndroidJavaObject>("getResources")
        .Call<AndroidJavaObject>("getConfiguration")
        .Get<float>("fontScale");
}

void Accessibility::OnApplicationPause(bool paused) {
    if (paused) return;
    float now = AndroidAccessibilityPreferredContentSizeMultiplier();
    // With an empty cache the query reads the system itself, so an unchanged setting raises
    // nothing.
    if (now != PreferredContentSizeMultiplier()) Reset(now);
}

void Accessibility::ResetForTests() {
    S().last.reset();
    S().registered = false;
}

} // namespace Morvane
