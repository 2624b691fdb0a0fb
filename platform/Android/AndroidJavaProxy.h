#pragma once
#include <string>

#include "platform/Android/JavaValue.h"

namespace Engine::Android {

// The app side of a Java interface handed to a plug-in. The plug-in calls its
// methods by name on its own thread; an unknown method logs and answers null.
class AndroidJavaProxy {
public:
    explicit AndroidJavaProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
    virtual ~AndroidJavaProxy() = default;

    const std::string& interfaceName() const { return interfaceName_; }
    virtual JavaValue Invoke(const std::string& method, const JavaArgs& args);

private:
    std::string interfaceName_;
};

} // namespace Engine::Android
