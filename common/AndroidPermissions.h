#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/Utils/Event.h"

namespace Morvane {

// The gate for run-time permissions. Answers come from the permission
// plug-in on its own thread and are handed to the main thread.
class AndroidPermissions {
public:
    using List = std::vector<std::string>;
    static const List CONTACT, CAMERA, PHONE, LOCATION_COARSE, LOCATION_FINE, READ_STORAGE, WRITE_STORAGE, STORAGE,
        READ_MEDIA_IMAGES, RECORD_AUDIO, ACCESS_MEDIA_LOCATION;

    enum class RequestCode : int {
        CONTACT = 0,
        CAMERA = 1,
        PHONE = 2,
        LOCATION_COARSE = 5,
        LOCATION_FINE = 6,
        STORAGE = 10,
        RECORD_AUDIO = 11,
        READ_MEDIA_IMAGES = 12,
        ACCESS_MEDIA_LOCATION = 13,
    };
    enum class Result : int { Granted = 0, UserCancelled = 1, Denied = 2 };

    using Completion = std::function<void(Result)>;

    static bool HasPermissions(const List& permissions);
    // Asks for the whole list. The completion, when given, receives the answer
    // to this very request on the main thread: answers are matched by code,
    // and a request whose code is already in flight waits for that answer
    // first, so two askers never take each other's answer.
    static void RequestPermissions(const List& permissions, int requestCode, Completion completion = nullptr);
    static void RequestPermissions(const List& permissions, RequestCode code, Completion completion = nullptr) {
        RequestPermissions(permissions, static_cast<int>(code), std::move(completion));
    }

    // Every answer, raised on the main thread (request code, result).
    static Event<int, Result>& OnPermissionResult();

    static void ResetForTests();
};

// Quit checks and the platform quit.
class ApplicationExtensions {
public:
    using Check = std::function<bool()>;
    // Returns an id for RemoveCanQuitCheck; a check is held once per id.
    static int AddCanQuitCheck(Check check);
    static void RemoveCanQuitCheck(int id);
    static void Quit();
    static std::size_t CheckCount();
    static void ResetForTests();
};

class ApplicationQuit {
public:
    // On Android the task goes to the back and the process keeps running;
    // elsewhere the player stops.
    static void DoQuit();
};

} // namespace Morvane
