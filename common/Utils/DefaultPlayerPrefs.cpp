/*
 * Forwards typed preference calls to the default KeyValueStore, first joining key and container
 * into one flat name. A value is found again only when it is read with the same container it was
 * written with. The setters do not call Save; that is left to the caller.
 */
#include "common/Utils/DefaultPlayerPrefs.h"

#include "platform/Storage/KeyValueStore.h"

namespace Morvane {
namespace {

Engine::KeyValueStore& Store() { return Engine::KeyValueStore::Default(); }

// Key "sound" with container "user1" becomes "sound_user1"; with an empty container it stays
// "sound".
std::string Key(const std::string& key, const std::string& container) {
    return container.empty() ? key : key + "_" + container;
}

} // namespace

void DefaultPlayerPrefs::SetBool(const std::string& key, bool value, const std::string& container) {
    Store().SetInt(Key(key, container), value ? 1 : 0);
}

// Bools share the int storage: 1 reads as true and any other stored number, 2 included, as false.
bool DefaultPlayerPrefs::GetBool(const std::string& key, bool defaultValue, const std::string& container) {
    return Store().GetInt(Key(key, container), defaultValue ? 1 : 0) == 1;
}

void DefaultPlayerPrefs::SetInt(const std::string& key, int value, const std::string& container) {
    Store().SetInt(Key(key, container), value);
}

int DefaultPlayerPrefs::GetInt(const std::string& key, int defaultValue, const std::string& container) {
    return Store().GetInt(Key(key, container), defaultValue);
}

void DefaultPlayerPrefs::SetFloat(const std::string& key, float value, const std::string& container) {
    Store().SetFloat(Key(key, container), value);
}

float DefaultPlayerPrefs::GetFloat(const std::string& key, float defaultValue, const std::string& container) {
    return Store().GetFloat(Key(key, container), defaultValue);
}

void DefaultPlayerPrefs::SetString(const std::string& key, const std::string& value, const std::string& container) {
    Store().SetString(Key(key, container), value);
}

std::string DefaultPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue,
                                          const std::string& container) {
    return Store().GetString(Key(key, container), defaultValue);
}

bool DefaultPlayerPrefs::HasKey(const std::string& key, const std::string& container) {
    return Store().HasKey(Key(key, container));
}

void DefaultPlayerPrefs::DeleteKey(const std::string& key, const std::string& container) {
    Store().DeleteKey(Key(key, container));
}

// The container is not used: the call goes to the whole store, not just to the names that end in
// that container's suffix.
void DefaultPlayerPrefs::DeleteAll(const std::string&) { Store().DeleteAll(); }

void DefaultPlayerPrefs::Save(const std::string&) { Store().Save(); }

} // namespace Morvane
