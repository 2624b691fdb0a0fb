/*
 * Asks the camera rig for its date on each call and stores none, so nothing needs refreshing.
 */
#include "app/Objects/Sky/SkyViewerTime.h"

#include "app/Objects/Sky/SkyViewerScript.h"

namespace Morvane::Noctilo {

SkyViewerTime::SkyViewerTime(SkyViewerScript* rig) : rig_(rig) {}

double SkyViewerTime::NowJd() const {
    if (!rig_) return 0.0;
    return rig_->NowJd ? rig_->NowJd() : rig_->Jd();
}

} // namespace Morvane::Noctilo
