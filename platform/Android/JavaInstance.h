#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/Android/JavaValue.h"

namespace Engine::Android {

// A Java object on the far side of the bridge. Stand-ins fill the method and
// field tables in their constructor; the bridge looks names up there.
class JavaInstance : public std::enable_shared_from_this<JavaInstance> {
public:
    using Method = std::function<JavaValue(const JavaArgs&)>;

    explicit JavaInstance(std::string className) : className_(std::move(className)) {}
    virtual ~JavaInstance() = default;

    const std::string& className() const { return className_; }

    // Empty when the object has no such method or field.
    std::optional<JavaValue> Invoke(const std::string& method, const JavaArgs& args);
    std::optional<JavaValue> Field(const std::string& name) const;

protected:
    void Define(std::string method, Method body) { methods_[std::move(method)] = std::move(body); }
    void SetField(std::string name, JavaValue value) { fields_[std::move(name)] = std::move(value); }

private:
    std::string className_;
    std::map<std::string, Method> methods_;
    std::map<std::string, JavaValue> fields_;
};

} // namespace Engine::Android
