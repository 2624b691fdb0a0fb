#pragma once
#include <array>

#include "common/Interface/Controls/ButtonHintsScript.h"

namespace Morvane::Interface {
class Control;
}

// The hints beside the main screen's buttons: which of them may show this frame,
// and the hint bubble made from its template. Main thread only.
namespace Morvane::Noctilo::MainScreenHints {

using Type = ButtonHintsScript::Type;
using Wishes = std::array<bool, ButtonHintsScript::kTypeCount>;

struct Facts {
    // A panel, alert or transition covers the sky.
    bool covered = false;
    bool speechAvailable = false;
    bool searchActive = false;
    bool pickerActive = false;
    bool pickerOpen = false;
    bool spotterActive = false;
    bool cameraPictureShown = false;
    bool realityActive = false;
    // The time-machine hint was dismissed for good (the clock was used).
    bool timeMachineDismissed = false;
};

// Each hint's wish for this frame, by type: the voice hint over the bare sky while
// speech works, the others only with nothing covering the sky and their control there.
Wishes Wanted(const Facts& f);
// Hands this frame's wishes to the hints (not for good).
void Apply(ButtonHintsScript& hints, const Wishes& wishes);
// The user found the feature: its hint never shows again.
void Dismiss(ButtonHintsScript* hints, Type type);

// The hints from the "ButtonHints" template under `parent`, their bubble and its
// tap wired; null without the template.
ButtonHintsScript* Create(Interface::Control* parent);

} // namespace Morvane::Noctilo::MainScreenHints
