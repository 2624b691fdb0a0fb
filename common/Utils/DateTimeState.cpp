/*
 * Keeps a time in the preferences as text, since a tick count is too large for an int and too fine
 * for a float. Read checks the number before it becomes a DateTime.
 */
#include "common/Utils/DateTimeState.h"

#include "common/Utils/NumberParser.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Core/Debug.h"

namespace Morvane {

namespace {
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999LL; // 9999-12-31 23:59:59.9999999
}

DateTime DateTimeState::Read(const DateTime& defaultValue) {
    std::string text = PlayerPrefsEx::GetString(PrefsKey(), std::to_string(defaultValue.Ticks));
    auto ticks = NumberParser::ParseInteger64(text);
    // Zero and kMaxTicks themselves pass; "-1" or text that is no number gives the default's
    // ticks.
    if (!ticks || *ticks < 0 || *ticks > kMaxTicks) {
        // Not written by this class: fall back rather than keep a broken time.
        Engine::Debug::LogWarning("DateTimeState.Value: stored value of " + PrefsKey() + " is not a time: " + text);
        return {defaultValue.Ticks, DateTimeKind::Unspecified};
    }
    return {*ticks, DateTimeKind::Unspecified};
}

void DateTimeState::Write(const DateTime& value) {
    PlayerPrefsEx::SetString(PrefsKey(), std::to_string(value.Ticks));
    PlayerPrefsEx::Save();
}

} // namespace Morvane
