#pragma once
#include <optional>
#include <string>
#include <utility>

#include "common/Utils/Event.h"

namespace Morvane {

// One stored setting with a default: the value is cached from the first read
// or write, saved on every change and announced through ValueChanged. Values
// written to the store by other code after that are not seen.
template <class T>
class State {
public:
    State(T defaultValue, std::string key, std::string prefix)
        : Key(std::move(key)), Prefix(std::move(prefix)), _defaultValue(std::move(defaultValue)) {}
    virtual ~State() = default;

    virtual T Value() {
        if (!_value) _value = Read(_defaultValue);
        return *_value;
    }

    virtual void Value(T value) {
        if (_value) {
            bool changed = Differs(*_value, value);
            _value = std::move(value);
            if (changed) UpdateValue();
        } else {
            // The first write always saves, even when it equals what is stored.
            _value = std::move(value);
            UpdateValue();
        }
    }

    virtual void Save() {
        if (!_value) return;
        Write(*_value);
    }

    virtual std::string PrefsKey() const { return Prefix + Key; }

    virtual void Reset() { Value(_defaultValue); }

    const T& DefaultValue() const { return _defaultValue; }

    std::string Key;
    std::string Prefix;
    Event<> ValueChanged;

protected:
    void UpdateValue() {
        Save();
        if (ValueChanged.HasListeners()) ValueChanged.Raise();
    }

    // Reads the stored value under PrefsKey, the default when there is none.
    virtual T Read(const T& defaultValue) = 0;
    // Writes under PrefsKey and saves the store.
    virtual void Write(const T& value) = 0;
    virtual bool Differs(const T& a, const T& b) const { return !(a == b); }

    std::optional<T> _value;
    T _defaultValue;
};

} // namespace Morvane
