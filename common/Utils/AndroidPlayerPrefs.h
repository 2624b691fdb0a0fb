#pragma once
#include "common/Utils/IPlayerPrefs.h"

namespace Morvane {

// A named container that other processes of the app (the home-screen widget)
// read: on the device a shared-preferences file, here a separate store of the
// settings file. Every write is committed at once. Booleans are the platform's:
// any stored non-zero reads as true.
class AndroidPlayerPrefs : public IPlayerPrefs {
public:
    void SetBool(const std::string& key, bool value, const std::string& container) override;
    bool GetBool(const std::string& key, bool defaultValue, const std::string& container) override;
    void SetInt(const std::string& key, int value, const std::string& container) override;
    int GetInt(const std::string& key, int defaultValue, const std::string& container) override;
    void SetFloat(const std::string& key, float value, const std::string& container) override;
    float GetFloat(const std::string& key, float defaultValue, const std::string& container) override;
    void SetString(const std::string& key, const std::string& value, const std::string& container) override;
    std::string GetString(const std::string& key, const std::string& defaultValue,
                          const std::string& container) override;
    bool HasKey(const std::string& key, const std::string& container) override;
    void DeleteKey(const std::string& key, const std::string& container) override;
    void DeleteAll(const std::string& container) override;
    void Save(const std::string& container) override;
};

} // namespace Morvane
