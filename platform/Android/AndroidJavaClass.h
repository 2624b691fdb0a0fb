#pragma once
#include <optional>
#include <string>
#include <utility>

#include "platform/Android/AndroidJavaObject.h"
#include "platform/Android/JavaClassRegistry.h"

namespace Engine::Android {

// A Java class, for its static methods and fields. An unknown class or member
// logs one line and answers the default.
class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className);

    // False for a class this system does not provide.
    bool Exists() const { return static_cast<bool>(standIn_); }
    const std::string& className() const { return name_; }

    template <class R = void, class... A>
    R CallStatic(const std::string& method, A&&... args) const {
        JavaValue v = CallStaticWith(method, JavaArgs{JavaValue(std::forward<A>(args))...});
        if constexpr (std::is_void_v<R>) return;
        else if constexpr (std::is_same_v<R, AndroidJavaObject>) return AndroidJavaObject(v.AsObject());
        else return v.template As<R>();
    }
    template <class R>
    R GetStatic(const std::string& field) const {
        JavaValue v = GetStaticField(field);
        if constexpr (std::is_same_v<R, AndroidJavaObject>) return AndroidJavaObject(v.AsObject());
        else return v.template As<R>();
    }

    JavaValue CallStaticWith(const std::string& method, const JavaArgs& args) const;
    JavaValue GetStaticField(const std::string& field) const;
    // Empty, without a log line, when the class or field does not exist (a
    // read that fails on the device).
    std::optional<JavaValue> TryGetStatic(const std::string& field) const;
    std::optional<JavaValue> TryCallStatic(const std::string& method, const JavaArgs& args) const;

private:
    std::string name_;
    std::shared_ptr<const JavaClassStandIn> standIn_;
};

} // namespace Engine::Android
