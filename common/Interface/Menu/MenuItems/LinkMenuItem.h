#pragma once
#include "common/Interface/Menu/MenuItems/MenuItem.h"
#include "platform/Core/Geometry/Color.h"

namespace Morvane::Interface::Menu {

// A line of text with one coloured link part; a tap opens the row's address
// through the controller's "OpenUrl". The link follows the style colour of
// its tag, so a change of style mode recolours it at the next frame.
class LinkMenuItem : public MenuItem {
public:
    struct Texts {
        std::optional<std::string> name, beforeLink, link, afterLink, url, linkColorTag;
    };
    LinkMenuItem(const Texts& texts, std::string templateName);
    std::string Name() const override { return name_.empty() ? "Credits" : name_; }
    float Space() override { return SpaceOfCell(0); }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override;
    void Update(IMenuController* controller, Engine::SceneObject* parent) override;
    // The whole line in the given link colour.
    std::string Line() const;
    // The version line "<COMMON_VERSION with version and build hash>" ending in a line break.
    static std::string VersionLine();

protected:
    void OnTap() override { Perform("OpenUrl", url_); }

private:
    std::string name_, beforeLink_, link_, afterLink_;
    Engine::Color color_{0, 0, 0, 0};
    std::string url_, linkColorTag_;
};

} // namespace Morvane::Interface::Menu
