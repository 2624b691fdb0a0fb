/*
 * Keeps the user's choice apart from the list of block names, so lifting the last block brings
 * that choice back.
 */
#include "app/Objects/Sky/BlockableState.h"

#include <algorithm>

namespace Morvane::Noctilo {

BlockableState::BlockableState(bool isUserOn) { SetIsUserOn(isUserOn); }

void BlockableState::SetIsUserOn(bool value) {
    const bool was = IsOn();
    isUserOn_ = value;
    if (IsOn() != was) Changed.Invoke();
}

// A name is held once however often it is added, so one removal lifts it.
void BlockableState::UpdateBlock(const std::string& block, bool add) {
    const bool was = IsOn();
    auto it = std::find(blocks_.begin(), blocks_.end(), block);
    if (add && it == blocks_.end()) blocks_.push_back(block);
    if (!add && it != blocks_.end()) blocks_.erase(it);
    if (IsOn() != was) Changed.Invoke();
}

} // namespace Morvane::Noctilo
