/*
 * Starts the Java plug-in's referrer request and turns its callbacks into events on the main
 * thread. Request hands Java a callback object; Invoke reads the arguments on the plug-in's
 * thread, and Post queues a closure that raises the matching event on the bridge. A weak reference
 * to the bridge's alive_ token decides at that moment whether the bridge still exists.
 */
#include "common/InstallReferrerPlugin.h"

#include "common/Utils/Dispatcher.h"
#include "platform/Android/AndroidJavaProxy.h"
#include "platform/Android/StandIns.h"

namespace Morvane {

using Engine::Android::AndroidJavaObject;
using Engine::Android::AndroidJavaProxy;
using Engine::Android::JavaArgs;
using Engine::Android::JavaValue;

namespace {

// The app side of the plug-in's callback interface. Called on the plug-in's
// thread: it only posts to the main thread.
class AndroidPluginCallback : public AndroidJavaProxy {
public:
    AndroidPluginCallback(InstallReferrerPlugin* owner, std::weak_ptr<bool> alive)
        : AndroidJavaProxy(Engine::Android::kInstallReferrerCallbackInterface), owner_(owner),
          alive_(std::move(alive)) {}

    // Name and argument count are checked before any argument is read, so "OnConnected" with three
    // arguments goes to the base class like an unknown method.
    JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
        if (method == "OnConnected" && args.size() >= 4) {
            // The Java values are unpacked here, so only plain C++ copies travel to the main
            // thread.
            std::string link = args[0].AsString();
            const int64_t click = args[1].AsLong(), install = args[2].AsLong();
            const bool experience = args[3].AsBool();
            Post([link = std::move(link), click, install, experience](InstallReferrerPlugin& plugin) {
                plugin.InstallReferrerReceived.Raise(link, click, install, experience);
            });
            return JavaValue();
        }
        if (method == "OnError" && !args.empty()) {
            const auto code = static_cast<InstallReferrerPlugin::ErrorCode>(args[0].AsInt());
            Post([code](InstallReferrerPlugin& plugin) { plugin.Error.Raise(code); });
            return JavaValue();
        }
        // Accepted without any action, which keeps it from reaching the base class as an unhandled
        // call.
        if (method == "OnDisconnected") return JavaValue();
        return AndroidJavaProxy::Invoke(method, args);
    }

private:
    template <class F>
    void Post(F raise) {
        // Captures copies of the two fields and not this, because the callback object may be
        // released before the closure runs.
        Dispatcher::Add([owner = owner_, alive = alive_, raise = std::move(raise)] {
            // Tested on the main thread just before the owner is used. This relies on the bridge
            // being destroyed on that thread too; otherwise it could vanish between the test and
            // the call.
            if (alive.expired()) return;
            raise(*owner);
        });
    }

    InstallReferrerPlugin* owner_;
    std::weak_ptr<bool> alive_;
};

} // namespace

std::string InstallReferrerPlugin::ErrorName(ErrorCode code) {
    switch (code) {
    case ErrorCode::WrongResponse: return "WrongResponse";
    case ErrorCode::APIUnavailable: return "APIUnavailable";
    case ErrorCode::ServiceUnavailable: return "ServiceUnavailable";
    }
    // The code is cast from a Java int unchecked, so other numbers can arrive: 7 becomes "7".
    return std::to_string(static_cast<int32_t>(code));
}

InstallReferrerPlugin::InstallReferrerPlugin() : plugin_(Engine::Android::kInstallReferrerPluginClass) {}

InstallReferrerPlugin::~InstallReferrerPlugin() = default;

void InstallReferrerPlugin::Request() {
    // The callback takes alive_ as a weak_ptr, so Java holding on to it does not keep the token
    // alive.
    plugin_.Call("Request", std::make_shared<AndroidPluginCallback>(this, alive_));
}

} // namespace Morvane
