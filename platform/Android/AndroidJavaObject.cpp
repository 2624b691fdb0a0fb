/*
 * Carries out calls and field reads on Java objects and classes by looking names up at run time.
 * Classes come from JavaClassRegistry, while objects answer through their own Invoke and Field. An
 * empty optional means that nothing answered to the name: the Try methods pass it on, and the
 * others log a warning and return a default JavaValue.
 */
#include "platform/Android/AndroidJavaObject.h"

#include "platform/Android/AndroidJavaClass.h"
#include "platform/Core/Debug.h"

namespace Engine::Android {

AndroidJavaObject AndroidJavaObject::Construct(const std::string& className, const JavaArgs& args) {
    auto standIn = JavaClassRegistry::Find(className);
    if (!standIn) {
        Debug::LogWarning("AndroidJavaObject.Construct: no class " + className + " on this system");
        return {};
    }
    // A class without a constructor can still serve its static methods and fields.
    if (!standIn->construct) {
        Debug::LogWarning("AndroidJavaObject.Construct: class " + className + " has no constructor");
        return {};
    }
    return AndroidJavaObject(standIn->construct(args));
}

std::string AndroidJavaObject::className() const { return object_ ? object_->className() : std::string(); }

// A null handle and an unknown method both give an empty result, so the caller cannot tell them
// apart by it.
std::optional<JavaValue> AndroidJavaObject::TryCall(const std::string& method, const JavaArgs& args) const {
    if (!object_) return std::nullopt;
    return object_->Invoke(method, args);
}

JavaValue AndroidJavaObject::CallWith(const std::string& method, const JavaArgs& args) const {
    if (!object_) {
        Debug::LogWarning("AndroidJavaObject.Call: " + method + " on a null object");
        return {};
    }
    // Tests whether the method was found, not what it returned; a method that answers null still
    // counts as found and logs nothing.
    if (auto r = object_->Invoke(method, args)) return *r;
    Debug::LogWarning("AndroidJavaObject.Call: unknown method " + object_->className() + "." + method);
    return {};
}

JavaValue AndroidJavaObject::GetField(const std::string& field) const {
    if (!object_) {
        Debug::LogWarning("AndroidJavaObject.Get: " + field + " of a null object");
        return {};
    }
    if (auto r = object_->Field(field)) return *r;
    Debug::LogWarning("AndroidJavaObject.Get: unknown field " + object_->className() + "." + field);
    return {};
}

// name_ is declared before standIn_ and so is set first; the lookup must read name_, as className
// has been moved from by then.
AndroidJavaClass::AndroidJavaClass(std::string className)
    : name_(std::move(className)), standIn_(JavaClassRegistry::Find(name_)) {}

std::optional<JavaValue> AndroidJavaClass::TryCallStatic(const std::string& method, const JavaArgs& args) const {
    if (!standIn_) return std::nullopt;
    auto it = standIn_->staticMethods.find(method);
    if (it == standIn_->staticMethods.end()) return std::nullopt;
    return it->second(args);
}

JavaValue AndroidJavaClass::CallStaticWith(const std::string& method, const JavaArgs& args) const {
    if (auto r = TryCallStatic(method, args)) return *r;
    Debug::LogWarning("AndroidJavaClass.CallStatic: unknown method " + name_ + "." + method);
    return {};
}

std::optional<JavaValue> AndroidJavaClass::TryGetStatic(const std::string& field) const {
    if (!standIn_) return std::nullopt;
    auto it = standIn_->staticFields.find(field);
    if (it == standIn_->staticFields.end()) return std::nullopt;
    // The table holds functions, not values, so each read computes the field anew.
    return it->second();
}

JavaValue AndroidJavaClass::GetStaticField(const std::string& field) const {
    if (auto r = TryGetStatic(field)) return *r;
    Debug::LogWarning("AndroidJavaClass.GetStatic: unknown field " + name_ + "." + field);
    return {};
}

} // namespace Engine::Android
