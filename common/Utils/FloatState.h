/*
 * Binds the generic state to float preferences: Read and Write go through PlayerPrefsEx under the
 * key from PrefsKey, and each Write also saves at once.
 */
#pragma once
#include <cmath>
#include <string>

#include "common/Utils/PlayerPrefsEx.h"
#include "common/Utils/State.h"

namespace Morvane {

// Counts as changed only beyond 0.00001, so float noise does not save.
class FloatState : public State<float> {
public:
    FloatState(float defaultValue, std::string key, std::string prefix = {})
        : State(defaultValue, std::move(key), std::move(prefix)) {}

protected:
    float Read(const float& defaultValue) override { return PlayerPrefsEx::GetFloat(PrefsKey(), defaultValue); }
    void Write(const float& value) override {
        PlayerPrefsEx::SetFloat(PrefsKey(), value);
        PlayerPrefsEx::Save();
    }
    // The difference is absolute, not relative: 0.5 to 0.500005 counts as unchanged, 0.5 to 0.5001
    // as changed.
    bool Differs(const float& a, const float& b) const override { return std::fabs(a - b) > 0.00001f; }
};

} // namespace Morvane
