/*
 * Stores one string setting through PlayerPrefsEx. The base State caches the value, calling Read
 * when it is fetched before being set and Write when it changes.
 */
#pragma once
#include <string>

#include "common/Utils/PlayerPrefsEx.h"
#include "common/Utils/State.h"

namespace Morvane {

class StringState : public State<std::string> {
public:
    StringState(std::string defaultValue, std::string key, std::string prefix = {})
        : State(std::move(defaultValue), std::move(key), std::move(prefix)) {}

protected:
    std::string Read(const std::string& defaultValue) override {
        return PlayerPrefsEx::GetString(PrefsKey(), defaultValue);
    }
    // SetString is followed by Save, so every write also saves the store.
    void Write(const std::string& value) override {
        PlayerPrefsEx::SetString(PrefsKey(), value);
        PlayerPrefsEx::Save();
    }
};

} // namespace Morvane
