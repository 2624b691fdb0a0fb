#pragma once
#include <functional>
#include <string>

namespace Morvane {

// The alerts of the sharing flow, shown by the alert manager.
class ISharingAlertController {
public:
    virtual ~ISharingAlertController() = default;
    // The answer is the name of the pressed button ("ButtonOk" agrees).
    virtual void RequestPermissionToSaveInGallery(std::function<void(const std::string& button)> answer) = 0;
    virtual void NotAllowedToSaveInGallery() = 0;
};

} // namespace Morvane
