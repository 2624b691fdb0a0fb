#pragma once
#include "platform/Scene/Ref.h"
#include "sky/ITimeData.h"

namespace Morvane::Noctilo {

class SkyViewerScript;

// The sky camera rig's clock as the sky library reads it: the date the rig
// draws (its NowJd, else its clock), standing still between frames. 0 without
// a rig. Main thread only.
class SkyViewerTime : public Sky::ITimeData {
public:
    explicit SkyViewerTime(SkyViewerScript* rig = nullptr);

    double NowJd() const override;
    double Jd() const override { return NowJd(); }
    double JdStep() const override { return 0.0; }
    bool NowMode() const override { return true; }

private:
    Engine::Ref<SkyViewerScript> rig_;
};

} // namespace Morvane::Noctilo
