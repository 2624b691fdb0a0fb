/*
 * Gives proxies a fallback Invoke, which an override can call for names it does not handle.
 */
#include "platform/Android/AndroidJavaProxy.h"

#include "platform/Core/Debug.h"

namespace Engine::Android {

JavaValue AndroidJavaProxy::Invoke(const std::string& method, const JavaArgs&) {
    Debug::LogWarning("AndroidJavaProxy.Invoke: unknown method " + interfaceName_ + "." + method);
    return {};
}

} // namespace Engine::Android
