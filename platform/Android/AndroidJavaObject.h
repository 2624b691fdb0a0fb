#pragma once
#include <string>
#include <utility>

#include "platform/Android/JavaInstance.h"

namespace Engine::Android {

// A handle to a Java object, called by method name. A handle to nothing
// (unknown class, null result) answers every call with a log line and the
// result type's default. Releasing is dropping the handle.
class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    explicit AndroidJavaObject(JavaValue::Object object) : object_(std::move(object)) {}
    // Constructs an object of the class with the arguments.
    template <class... A>
    explicit AndroidJavaObject(const std::string& className, A&&... args)
        : AndroidJavaObject(Construct(className, JavaArgs{JavaValue(std::forward<A>(args))...})) {}

    static AndroidJavaObject Construct(const std::string& className, const JavaArgs& args);

    bool IsNull() const { return !object_; }
    explicit operator bool() const { return !IsNull(); }
    const JavaValue::Object& instance() const { return object_; }
    std::string className() const;

    template <class R = void, class... A>
    R Call(const std::string& method, A&&... args) const {
        JavaValue v = CallWith(method, JavaArgs{JavaValue(std::forward<A>(args))...});
        if constexpr (std::is_void_v<R>) return;
        else if constexpr (std::is_same_v<R, AndroidJavaObject>) return AndroidJavaObject(v.AsObject());
        else return v.template As<R>();
    }
    template <class R>
    R Get(const std::string& field) const {
        JavaValue v = GetField(field);
        if constexpr (std::is_same_v<R, AndroidJavaObject>) return AndroidJavaObject(v.AsObject());
        else return v.template As<R>();
    }

    JavaValue CallWith(const std::string& method, const JavaArgs& args) const;
    JavaValue GetField(const std::string& field) const;
    std::optional<JavaValue> TryCall(const std::string& method, const JavaArgs& args) const;

private:
    JavaValue::Object object_;
};

inline JavaValue::JavaValue(const AndroidJavaObject& o) : JavaValue(o.instance()) {}

} // namespace Engine::Android
