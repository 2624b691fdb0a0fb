/*
 * Reaches Android objects through the Java bridge, starting from the player class's static
 * currentActivity field. Nothing is cached: each call walks the chain again, so it sees whichever
 * activity is current at that moment.
 */
#include "common/Utils/JavaHelper.h"

#include "platform/Android/StandIns.h"

namespace Morvane {

using Engine::Android::AndroidJavaClass;
using Engine::Android::AndroidJavaObject;

AndroidJavaObject JavaHelper::CurrentActivity() {
    return AndroidJavaClass(Engine::Android::kPlayerClass).GetStatic<AndroidJavaObject>("currentActivity");
}

AndroidJavaObject JavaHelper::ApplicationContent() {
    return CurrentActivity().Call<AndroidJavaObject>("getApplicationContext");
}

// The intent comes from the activity itself, not from the application context.
AndroidJavaObject JavaHelper::CurrentIntent() { return CurrentActivity().Call<AndroidJavaObject>("getIntent"); }

AndroidJavaObject JavaHelper::PackageManager() {
    return ApplicationContent().Call<AndroidJavaObject>("getPackageManager");
}

void JavaHelper::StartActivity(const AndroidJavaObject& intent) { CurrentActivity().Call("startActivity", intent); }

// Looks the class up by its full Java name, such as "java.lang.String", and lets Java's own
// isInstance decide, so subclasses and implemented interfaces match too.
bool JavaHelper::IsInstance(const AndroidJavaObject& obj, const std::string& className) {
    auto cls = AndroidJavaClass("java.lang.Class").CallStatic<AndroidJavaObject>("forName", className);
    return cls.Call<bool>("isInstance", obj);
}

} // namespace Morvane
