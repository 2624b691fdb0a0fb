#pragma once
#include <string>

#include "common/Utils/IPlayerPrefs.h"

namespace Morvane {

// Settings that survive a restart. Without a container name they go to the
// engine's key-value store; with one, to that named container.
class PlayerPrefsEx {
public:
    static void SetBool(const std::string& key, bool value, const std::string& container = {});
    static void SetInt(const std::string& key, int value, const std::string& container = {});
    static void SetFloat(const std::string& key, float value, const std::string& container = {});
    static void SetString(const std::string& key, const std::string& value, const std::string& container = {});

    static bool GetBool(const std::string& key, bool defaultValue = false, const std::string& container = {});
    static int GetInt(const std::string& key, int defaultValue = 0, const std::string& container = {});
    static float GetFloat(const std::string& key, float defaultValue = 0.0f, const std::string& container = {});
    static std::string GetString(const std::string& key, const std::string& defaultValue = {},
                                 const std::string& container = {});

    static bool HasKey(const std::string& key, const std::string& container = {});
    static void DeleteKey(const std::string& key, const std::string& container = {});
    static void DeleteAll(const std::string& container = {});
    static void Save(const std::string& container = {});

    // The store for a container: the engine's for none, the named one otherwise.
    static IPlayerPrefs& Impl(const std::string& container);
    static IPlayerPrefs& NativeImpl();
    static IPlayerPrefs& DefaultImpl();
};

} // namespace Morvane
