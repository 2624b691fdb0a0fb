/*
 * Picks the tactile response from the device model, which is read once and remembered for the life
 * of the process.
 */
#include "common/FeedbackEngine.h"

#include <cctype>

#include "common/Device.h"

namespace Morvane {

bool FeedbackEngine::HapticAvailableForModel(const std::string& model) {
    if (model.rfind("iPhone", 0) != 0) return false;
    size_t i = 6, n = 0;
    // "iPhone10,3" yields 10 and passes, "iPhone8,1" yields 8 and fails. Stopping at nine digits
    // keeps stoi within int range.
    std::string digits;
    while (i < model.size() && std::isdigit(static_cast<unsigned char>(model[i])) && n++ < 9) digits += model[i++];
    return !digits.empty() && std::stoi(digits) > 8;
}

bool FeedbackEngine::HapticAvailable() {
    static const bool available = HapticAvailableForModel(Device::Model());
    return available;
}

void FeedbackEngine::Feedback() {
    if (HapticAvailable()) Haptic();
    else Vibrate();
}

} // namespace Morvane
