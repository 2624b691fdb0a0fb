/*
 * Binds the generic state to integer preferences stored under the key from PrefsKey. It keeps the
 * base's own test for a change.
 */
#pragma once
#include <string>

#include "common/Utils/PlayerPrefsEx.h"
#include "common/Utils/State.h"

namespace Morvane {

class IntState : public State<int> {
public:
    IntState(int defaultValue, std::string key, std::string prefix = {})
        : State(std::move(defaultValue), std::move(key), std::move(prefix)) {}

protected:
    int Read(const int& defaultValue) override { return PlayerPrefsEx::GetInt(PrefsKey(), defaultValue); }
    // Each write is followed by a save, so a new value does not wait for a later save by another
    // caller.
    void Write(const int& value) override {
        PlayerPrefsEx::SetInt(PrefsKey(), value);
        PlayerPrefsEx::Save();
    }
};

} // namespace Morvane
