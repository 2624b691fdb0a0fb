#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "common/Utils/Event.h"
#include "platform/Android/AndroidJavaObject.h"

namespace Morvane {

// The bridge to the app's install-referrer plug-in, which asks the store for
// the link that led to the installation. The plug-in answers on a thread of
// its own; the bridge moves every answer to the main thread and raises its
// events there, so the events are main-thread only. An answer that arrives
// after the bridge has gone is dropped.
class InstallReferrerPlugin {
public:
    enum class ErrorCode : int32_t { WrongResponse = 0, APIUnavailable = 1, ServiceUnavailable = 2 };
    // The code's name, or its number for a code without one.
    static std::string ErrorName(ErrorCode code);

    InstallReferrerPlugin();
    ~InstallReferrerPlugin();
    InstallReferrerPlugin(const InstallReferrerPlugin&) = delete;
    InstallReferrerPlugin& operator=(const InstallReferrerPlugin&) = delete;

    void Request();

    // (referrer link, click time, install time, experience-launch flag).
    Event<std::string, int64_t, int64_t, bool> InstallReferrerReceived;
    Event<ErrorCode> Error;

private:
    Engine::Android::AndroidJavaObject plugin_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane
