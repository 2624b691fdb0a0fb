/*
 * Forwards typed reads and writes to the key-value store named by the container argument. The
 * class holds no state of its own: each call looks its store up again, so the same key in two
 * containers names two separate values. Setters and deletions change the store and then save it in
 * the same call, while getters only read and hand the caller's default on to the store.
 */
#include "common/Utils/AndroidPlayerPrefs.h"

#include "platform/Storage/KeyValueStore.h"

namespace Morvane {
namespace {

Engine::KeyValueStore& Open(const std::string& container) { return Engine::KeyValueStore::Container(container); }

} // namespace

void AndroidPlayerPrefs::SetBool(const std::string& key, bool value, const std::string& container) {
    auto& store = Open(container);
    // Stored as an integer, so GetInt on the same key sees 1 or 0.
    store.SetInt(key, value ? 1 : 0);
    store.Save();
}

bool AndroidPlayerPrefs::GetBool(const std::string& key, bool defaultValue, const std::string& container) {
    // The default makes the same trip through int: true goes in as 1 and comes back as true. A 7
    // written by SetInt also reads as true.
    return Open(container).GetInt(key, defaultValue ? 1 : 0) != 0;
}

void AndroidPlayerPrefs::SetInt(const std::string& key, int value, const std::string& container) {
    auto& store = Open(container);
    store.SetInt(key, value);
    store.Save();
}

int AndroidPlayerPrefs::GetInt(const std::string& key, int defaultValue, const std::string& container) {
    return Open(container).GetInt(key, defaultValue);
}

void AndroidPlayerPrefs::SetFloat(const std::string& key, float value, const std::string& container) {
    auto& store = Open(container);
    store.SetFloat(key, value);
    store.Save();
}

float AndroidPlayerPrefs::GetFloat(const std::string& key, float defaultValue, const std::string& container) {
    return Open(container).GetFloat(key, defaultValue);
}

void AndroidPlayerPrefs::SetString(const std::string& key, const std::string& value, const std::string& container) {
    auto& store = Open(container);
    store.SetString(key, value);
    store.Save();
}

std::string AndroidPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue,
                                          const std::string& container) {
    return Open(container).GetString(key, defaultValue);
}

bool AndroidPlayerPrefs::HasKey(const std::string& key, const std::string& container) {
    return Open(container).HasKey(key);
}

void AndroidPlayerPrefs::DeleteKey(const std::string& key, const std::string& container) {
    auto& store = Open(container);
    store.DeleteKey(key);
    store.Save();
}

void AndroidPlayerPrefs::DeleteAll(const std::string& container) {
    auto& store = Open(container);
    store.DeleteAll();
    store.Save();
}

// The writers above save by themselves, so a caller needs no extra Save after them.
void AndroidPlayerPrefs::Save(const std::string& container) { Open(container).Save(); }

} // namespace Morvane
