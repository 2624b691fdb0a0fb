#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Interface/Controls/Control.h"

namespace Morvane::Interface {
class Button;
}

namespace Morvane::Interface::Menu {

// A row of buttons to the product's pages on social networks, chosen by the
// button's object name. With adaptive width the row and its buttons shrink
// in proportion when the parent is narrower than the row's design. Main thread.
class SocialNetworkControl : public Interface::Control {
public:
    std::vector<Button*> _socialNetworks;
    bool _hasAdaptiveWidth = false;

    // The page of each button name ("FacebookButton", ...); empty until the product configures it.
    static std::map<std::string, std::string>& Addresses();
    static std::string AddressOf(const std::string& buttonName);

    void Awake() override;
    void OnLayout() override;
    void OnNetworkClick(Button* button);

private:
    Engine::Vector2 prevParentSize_;
    std::optional<float> originalWidth_;
    std::vector<std::pair<float, float>> originalLayout_;
};

} // namespace Morvane::Interface::Menu
