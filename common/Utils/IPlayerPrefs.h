/*
 * Abstract access to typed values that are addressed by a container and a key inside it. It holds
 * no data itself, so where values live and when they are written is up to the implementation.
 */
#pragma once
#include <string>

namespace Morvane {

// One settings store. Every operation names the container last; the getters
// take their default before it.
class IPlayerPrefs {
public:
    virtual ~IPlayerPrefs() = default;
    virtual void SetBool(const std::string& key, bool value, const std::string& container) = 0;
    // The getters have no way to report a failure apart from their return value; a caller that
    // must tell a stored value from an equal default needs HasKey. They are not const, which
    // leaves an implementation free to load or cache during a read.
    virtual bool GetBool(const std::string& key, bool defaultValue, const std::string& container) = 0;
    virtual void SetInt(const std::string& key, int value, const std::string& container) = 0;
    virtual int GetInt(const std::string& key, int defaultValue, const std::string& container) = 0;
    virtual void SetFloat(const std::string& key, float value, const std::string& container) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue, const std::string& container) = 0;
    virtual void SetString(const std::string& key, const std::string& value, const std::string& container) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue,
                                  const std::string& container) = 0;
    virtual bool HasKey(const std::string& key, const std::string& container) = 0;
    virtual void DeleteKey(const std::string& key, const std::string& container) = 0;
    // DeleteAll and Save take no key, as their scope is the whole container.
    virtual void DeleteAll(const std::string& container) = 0;
    virtual void Save(const std::string& container) = 0;
};

} // namespace Morvane
