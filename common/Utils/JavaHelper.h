#pragma once
#include <string>

#include "platform/Android/AndroidJavaClass.h"
#include "platform/Android/AndroidJavaObject.h"

namespace Morvane {

// The one place that obtains the current activity and its objects through the
// bridge; each handle is released when the caller drops it.
class JavaHelper {
public:
    static Engine::Android::AndroidJavaObject CurrentActivity();
    static Engine::Android::AndroidJavaObject ApplicationContent();
    static Engine::Android::AndroidJavaObject CurrentIntent();
    static Engine::Android::AndroidJavaObject PackageManager();
    static void StartActivity(const Engine::Android::AndroidJavaObject& intent);
    static bool IsInstance(const Engine::Android::AndroidJavaObject& obj, const std::string& className);
};

} // namespace Morvane
