/*
 * Ties a bool State to PlayerPrefsEx under the key that PrefsKey gives. Each write is followed by
 * Save, so a changed flag does not wait for a later one.
 */
#pragma once
#include <string>

#include "common/Utils/PlayerPrefsEx.h"
#include "common/Utils/State.h"

namespace Morvane {

class BoolState : public State<bool> {
public:
    BoolState(bool defaultValue, std::string key, std::string prefix = {})
        : State(std::move(defaultValue), std::move(key), std::move(prefix)) {}

protected:
    bool Read(const bool& defaultValue) override { return PlayerPrefsEx::GetBool(PrefsKey(), defaultValue); }
    void Write(const bool& value) override {
        PlayerPrefsEx::SetBool(PrefsKey(), value);
        PlayerPrefsEx::Save();
    }
};

} // namespace Morvane
