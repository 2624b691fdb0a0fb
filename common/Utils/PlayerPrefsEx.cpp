/*
 * Routes each settings call to one of two stores, chosen by whether a container name is given.
 * Every accessor goes through Impl and passes the container on, so the store knows which one is
 * meant. No values are cached here.
 */
#include "common/Utils/PlayerPrefsEx.h"

#include "common/Utils/AndroidPlayerPrefs.h"
#include "common/Utils/DefaultPlayerPrefs.h"

namespace Morvane {

// Built on first use and shared from then on; C++ makes the initialization of a local static
// thread-safe.
IPlayerPrefs& PlayerPrefsEx::NativeImpl() {
    static AndroidPlayerPrefs impl;
    return impl;
}

IPlayerPrefs& PlayerPrefsEx::DefaultImpl() {
    static DefaultPlayerPrefs impl;
    return impl;
}

// The single place where the choice is made. Reads and writes must name the same container, since
// a value set under "a" goes to NativeImpl and a read without a container asks DefaultImpl.
IPlayerPrefs& PlayerPrefsEx::Impl(const std::string& container) {
    return container.empty() ? DefaultImpl() : NativeImpl();
}

void PlayerPrefsEx::SetBool(const std::string& key, bool value, const std::string& container) {
    Impl(container).SetBool(key, value, container);
}
void PlayerPrefsEx::SetInt(const std::string& key, int value, const std::string& container) {
    Impl(container).SetInt(key, value, container);
}
void PlayerPrefsEx::SetFloat(const std::string& key, float value, const std::string& container) {
    Impl(container).SetFloat(key, value, container);
}
void PlayerPrefsEx::SetString(const std::string& key, const std::string& value, const std::string& container) {
    Impl(container).SetString(key, value, container);
}
bool PlayerPrefsEx::GetBool(const std::string& key, bool defaultValue, const std::string& container) {
    return Impl(container).GetBool(key, defaultValue, container);
}
int PlayerPrefsEx::GetInt(const std::string& key, int defaultValue, const std::string& container) {
    return Impl(container).GetInt(key, defaultValue, container);
}
float PlayerPrefsEx::GetFloat(const std::string& key, float defaultValue, const std::string& container) {
    return Impl(container).GetFloat(key, defaultValue, container);
}
std::string PlayerPrefsEx::GetString(const std::string& key, const std::string& defaultValue,
                                     const std::string& container) {
    return Impl(container).GetString(key, defaultValue, container);
}
bool PlayerPrefsEx::HasKey(const std::string& key, const std::string& container) {
    return Impl(container).HasKey(key, container);
}
void PlayerPrefsEx::DeleteKey(const std::string& key, const std::string& container) {
    Impl(container).DeleteKey(key, container);
}
// Reaches just the chosen store: without a container, NativeImpl is not called.
void PlayerPrefsEx::DeleteAll(const std::string& container) { Impl(container).DeleteAll(container); }
// Also goes to one store, so saving both takes two calls.
void PlayerPrefsEx::Save(const std::string& container) { Impl(container).Save(container); }

} // namespace Morvane
