#pragma once
#include <functional>
#include <optional>
#include <string>

namespace Morvane {

// The build's constant holders (class name → field → text), looked up by name
// so that a build may leave any of them out. Filled from the build settings;
// tests replace them.
class BuildConstants {
public:
    // The field's text, or none when the holder or the field is missing.
    static std::optional<std::string> Find(const std::string& holder, const std::string& field);
    static void Set(const std::string& holder, const std::string& field, std::string value);
    static void RemoveHolder(const std::string& holder);
    // No holders at all.
    static void Clear();
    // Back to the values of this build.
    static void RestoreBuildValues();

    // The identifier classes' shared rule: a kept non-empty value is returned;
    // otherwise compute() runs and its result is kept. Changing the constants
    // forgets every kept value.
    static std::string Cached(const std::string& name, const std::function<std::string()>& compute);
};

} // namespace Morvane
