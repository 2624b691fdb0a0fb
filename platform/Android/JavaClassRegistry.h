#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Android/JavaInstance.h"

namespace Engine::Android {

// What the bridge knows of one Java class: how to construct it, its static
// methods and its static fields.
struct JavaClassStandIn {
    std::function<JavaValue::Object(const JavaArgs&)> construct;
    std::map<std::string, JavaInstance::Method> staticMethods;
    std::map<std::string, std::function<std::optional<JavaValue>()>> staticFields;
};

// Java classes by name. The Linux stand-ins register themselves on first use;
// tests may replace a class with their own fake and restore the built-ins.
class JavaClassRegistry {
public:
    static void Register(const std::string& className, JavaClassStandIn standIn);
    static void Unregister(const std::string& className);
    // The class, or none for a class this system does not provide.
    static std::shared_ptr<const JavaClassStandIn> Find(const std::string& className);
    // Drops test replacements and registers the built-in stand-ins again.
    static void ResetForTests();
};

} // namespace Engine::Android
