/*
 * Asks Android for permissions through a Java plug-in and brings the answers back to the
 * requesters. Requests queue per request code: only the front one is with the plug-in, and its
 * answer removes it, sends the next and then runs its completion. The plug-in's callback only
 * posts the answer through the dispatcher, so the queues are used without a lock. A separate part
 * keeps the checks that can veto a quit.
 */
#include "common/AndroidPermissions.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>

#include "common/Utils/Dispatcher.h"
#include "common/Utils/JavaHelper.h"
#include "platform/Android/AndroidJavaProxy.h"
#include "platform/Core/Application.h"

namespace Morvane {

using Engine::Android::AndroidJavaObject;
using Engine::Android::AndroidJavaProxy;
using Engine::Android::JavaArgs;
using Engine::Android::JavaValue;

const AndroidPermissions::List AndroidPermissions::CONTACT = {"android.permission.READ_CONTACTS",
                                                              "android.permission.WRITE_CONTACTS"};
const AndroidPermissions::List AndroidPermissions::CAMERA = {"android.permission.CAMERA"};
const AndroidPermissions::List AndroidPermissions::PHONE = {"android.permission.READ_PHONE_STATE"};
const AndroidPermissions::List AndroidPermissions::LOCATION_COARSE = {"android.permission.ACCESS_COARSE_LOCATION"};
const AndroidPermissions::List AndroidPermissions::LOCATION_FINE = {"android.permission.ACCESS_FINE_LOCATION"};
const AndroidPermissions::List AndroidPermissions::READ_STORAGE = {"android.permission.READ_EXTERNAL_STORAGE"};
const AndroidPermissions::List AndroidPermissions::WRITE_STORAGE = {"android.permission.WRITE_EXTERNAL_STORAGE"};
const AndroidPermissions::List AndroidPermissions::STORAGE = {"android.permission.READ_EXTERNAL_STORAGE",
                                                              "android.permission.WRITE_EXTERNAL_STORAGE"};
const AndroidPermissions::List AndroidPermissions::READ_MEDIA_IMAGES = {"android.permission.READ_MEDIA_IMAGES"};
const AndroidPermissions::List AndroidPermissions::RECORD_AUDIO = {"android.permission.RECORD_AUDIO"};
const AndroidPermissions::List AndroidPermissions::ACCESS_MEDIA_LOCATION = {"android.permission.ACCESS_MEDIA_LOCATION"};

namespace {

struct Pending {
    AndroidPermissions::List permissions;
    AndroidPermissions::Completion completion;
};

// Main-thread state: per code, the request in flight first, then the waiting ones.
struct State {
    // An entry is erased when its queue empties, so a queue of size one right after a push means
    // nothing was in flight for that code.
    std::map<int, std::deque<Pending>> byCode;
    AndroidJavaObject plugin;
    std::shared_ptr<AndroidJavaProxy> callback;
    // Held by pointer so that ResetForTests can replace the event and drop its subscribers; a
    // reference taken from OnPermissionResult before that no longer points to a live event.
    std::unique_ptr<Event<int, AndroidPermissions::Result>> onResult =
        std::make_unique<Event<int, AndroidPermissions::Result>>();
};

State& S() {
    static State s;
    return s;
}

void Deliver(int code, int result);

class AndroidPermissionsCallback : public AndroidJavaProxy {
public:
    AndroidPermissionsCallback()
        : AndroidJavaProxy("com.morvanetechnology.common.PermissionPlugin$IPermissionsRequestResult") {}
    JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
        // Both arguments are read by index below, so any other call goes to the base proxy.
        if (method != "OnPermissionsResult" || args.size() < 2) return AndroidJavaProxy::Invoke(method, args);
        int code = args[0].AsInt(), result = args[1].AsInt();
        // Plug-in thread: only hand the two numbers over.
        Dispatcher::Add([code, result] { Deliver(code, result); });
        return {};
    }
};

AndroidJavaObject& Plugin() {
    auto& s = S();
    if (!s.plugin) s.plugin = AndroidJavaObject("com.morvanetechnology.common.PermissionPlugin");
    if (!s.callback) s.callback = std::make_shared<AndroidPermissionsCallback>();
    return s.plugin;
}

void Send(const AndroidPermissions::List& permissions, int code) {
    auto& plugin = Plugin();
    if (!plugin) return;
    plugin.Call("requestPermissions", JavaValue(permissions), JavaValue(int32_t(code)), JavaValue(S().callback));
}

void Deliver(int code, int result) {
    auto r = static_cast<AndroidPermissions::Result>(result);
    auto& s = S();
    AndroidPermissions::Completion completion;
    // The answer belongs to the front request of its code. With A and B waiting under code 1, the
    // first answer takes A's completion and sends B, and the second takes B's and erases the
    // entry. An answer nobody waits for still raises the event.
    auto it = s.byCode.find(code);
    if (it != s.byCode.end() && !it->second.empty()) {
        completion = std::move(it->second.front().completion);
        it->second.pop_front();
        if (!it->second.empty()) Send(it->second.front().permissions, code);
        else s.byCode.erase(it);
    }
    // The queue is up to date before outside code runs, so a handler or completion may request the
    // same code again.
    s.onResult->Raise(code, r);
    if (completion) completion(r);
}

} // namespace

bool AndroidPermissions::HasPermissions(const List& permissions) {
    auto& plugin = Plugin();
    if (!plugin) return false;
    return plugin.Call<bool>("hasPermissions", JavaValue(permissions));
}

void AndroidPermissions::RequestPermissions(const List& permissions, int requestCode, Completion completion) {
    if (!Plugin()) return;
    auto& queue = S().byCode[requestCode];
    queue.push_back({permissions, std::move(completion)});
    if (queue.size() == 1) Send(permissions, requestCode);
}

Event<int, AndroidPermissions::Result>& AndroidPermissions::OnPermissionResult() { return *S().onResult; }

void AndroidPermissions::ResetForTests() {
    auto& s = S();
    s.byCode.clear();
    s.plugin = {};
    s.callback = nullptr;
    s.onResult = std::make_unique<Event<int, AndroidPermissions::Result>>();
}

namespace {
struct QuitState {
    std::vector<std::pair<int, ApplicationExtensions::Check>> checks;
    int nextId = 0;
};
QuitState& Q() {
    static QuitState q;
    return q;
}
} // namespace

int ApplicationExtensions::AddCanQuitCheck(Check check) {
    // The id is raised before it is stored, so the first check gets 1 and a removed id is not
    // given out again until ResetForTests.
    Q().checks.emplace_back(++Q().nextId, std::move(check));
    return Q().nextId;
}

void ApplicationExtensions::RemoveCanQuitCheck(int id) {
    std::erase_if(Q().checks, [id](auto& e) { return e.first == id; });
}

void ApplicationExtensions::Quit() {
    // Checks run from a copy because one may add or remove checks while it runs. The first that
    // returns false stops the quit and leaves the list in place for the next attempt; an empty
    // check counts as consent.
    auto checks = Q().checks;
    for (auto& [id, check] : checks)
        if (check && !check()) return;
    // A registration lasts for one quit that goes through; to be asked again, the owner has to
    // register again.
    Q().checks.clear();
    ApplicationQuit::DoQuit();
}

std::size_t ApplicationExtensions::CheckCount() { return Q().checks.size(); }

void ApplicationExtensions::ResetForTests() { Q() = {}; }

void ApplicationQuit::DoQuit() { Engine::Application::Quit(); }

} // namespace Morvane
