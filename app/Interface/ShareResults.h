#pragma once
#include <string>

#include "common/Sharing.h"

namespace Morvane {
class ISharingAlertController;
}

namespace Morvane::Noctilo {

// What the main screen does when a share reports back: a first successful share asks
// once whether later pictures may go straight to the gallery (the answer is kept in the
// settings), and a gallery save the system refused says so. Main thread.
class ShareResults {
public:
    // The alerts are looked up when needed, so they may come and go.
    ShareResults() = default;
    // A picture is being saved to the gallery.
    void GallerySaveStarted() { savingToGallery_ = true; }
    bool SavingToGallery() const { return savingToGallery_; }
    void OnActivityFinished(Sharing::SharingResult result, const std::string& activityType);
    void OnSharingFinished(Sharing::SharingMode mode, Sharing::SharingResult result);

private:
    static ISharingAlertController* Alerts();
    void RefusedSave(Sharing::SharingResult result);

    bool savingToGallery_ = false;
};

} // namespace Morvane::Noctilo
