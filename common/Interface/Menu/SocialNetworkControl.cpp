/*
 * A click on a button is turned into an address by the button's object name and opened, and the
 * row is scaled to its parent's width. The two halves share just the button list. Scaling starts
 * from sizes captured at the first adaptive layout, not from the current ones.
 */
#include "common/Interface/Menu/SocialNetworkControl.h"

#include <algorithm>
#include <cmath>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/OpenURLManager.h"
#include "common/Utils/IAudio.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Interface::Menu {

// Callers get the one shared map by reference, so an address written there is what later clicks
// look up.
std::map<std::string, std::string>& SocialNetworkControl::Addresses() {
    static std::map<std::string, std::string> addresses{{"FacebookButton", ""}, {"InstagramButton", ""},
                                                        {"TwitterButton", ""},  {"MediumButton", ""},
                                                        {"YouTubeButton", ""},  {"TikTokButton", ""}};
    return addresses;
}

std::string SocialNetworkControl::AddressOf(const std::string& buttonName) {
    auto found = Addresses().find(buttonName);
    return found == Addresses().end() ? std::string() : found->second;
}

void SocialNetworkControl::Awake() {
    Control::Awake();
    for (Button* button : _socialNetworks)
        if (button) button->OnButtonClick.Subscribe([this](Button* b) { OnNetworkClick(b); });
}

void SocialNetworkControl::OnNetworkClick(Button* button) {
    // The click sounds before the address is looked up, so a button without one still answers
    // audibly.
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    std::string address = button ? AddressOf(button->sceneObject()->name()) : std::string();
    if (!address.empty()) OpenURLManager::Instance()->OpenURL(address, true);
}

void SocialNetworkControl::OnLayout() {
    if (!_hasAdaptiveWidth) return;
    // The sizes must be captured before DesignSize.x is overwritten below. As later passes scale
    // from them, rounding does not add up and the row can grow back.
    if (!originalWidth_) {
        originalWidth_ = DesignSize.x;
        // A null button still gets an entry, which keeps the indexes of both lists equal.
        for (Button* button : _socialNetworks)
            originalLayout_.emplace_back(button ? button->DesignSize.x : 0, button ? button->BorderMin.x : 0);
    }
    auto* parentTransform = sceneObject()->transform()->parent();
    auto* parent = parentTransform ? parentTransform->sceneObject()->GetComponent<Interface::Control>() : nullptr;
    if (!parent) return;
    Engine::Vector2 parentSize = parent->get_size(true);
    if ((parentSize - prevParentSize_).sqrMagnitude() < 1e-10f) return;
    prevParentSize_ = parentSize;
    // The original width is the upper limit, so the row shrinks but is not stretched. With a
    // parent of 300, borders of 10 and 10 and an original width of 350, width is 280 and ratio
    // 0.8; a button 45 wide at 55 becomes 36 wide at 44.
    float width = std::min(parentSize.x - BorderMin.x - BorderMax.x, *originalWidth_);
    if (width == DesignSize.x || *originalWidth_ <= 0) return;
    DesignSize.x = width;
    float ratio = width / *originalWidth_;
    for (std::size_t i = 0; i < _socialNetworks.size() && i < originalLayout_.size(); ++i) {
        if (!_socialNetworks[i]) continue;
        // nearbyint rounds halves to the even neighbour.
        _socialNetworks[i]->DesignSize.x = std::nearbyint(originalLayout_[i].first * ratio);
        _socialNetworks[i]->BorderMin.x = std::nearbyint(originalLayout_[i].second * ratio);
    }
}

} // namespace Morvane::Interface::Menu
