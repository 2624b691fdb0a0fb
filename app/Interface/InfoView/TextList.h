#pragma once
#include <functional>
#include <string>

#include "common/Interface/Controls/ListControl.h"
#include "platform/Core/Geometry/Vector2.h"

namespace Morvane::Interface {
class Button;
class SpriteText;
struct OpenHrefEventsArg;
} // namespace Morvane::Interface

namespace Morvane::Noctilo::InfoView {

// One long text of the information card with an optional link line under it
// (the source's address or a "read more"), scrolled as a list of two items.
class TextList : public Interface::ListControl {
public:
    static constexpr const char* ContentTemplatePath = "Templates/Interface/Info/TextItem";
    static constexpr const char* LinkTemplatePath = "Templates/Interface/Info/TextItemClickable";

    Interface::SpriteText* contentText = nullptr;
    Interface::SpriteText* copyrightText = nullptr;
    std::string contentString;
    std::string copyrightLink;
    bool showReadMore = true;
    std::function<void()> OnItemClickAction;
    float textBorder = 16;
    Engine::Vector2 prevSize;
    bool _shouldUpdateTexts = false;
    // Opens the link line's address; the platform's URL opener when unset.
    std::function<void(const std::string&)> openExternal;
    // Offered each link tapped in the text first; true when it took it, else the app's link handling opens it.
    std::function<bool(const std::string&)> openTextLink;

    static void RegisterComponentType();

    void Text(const std::string& value);
    void Copyright(const std::string& value);
    void ShowReadMore(bool value);
    void OpenTextLink(const std::string& href);

    void OnEnableImplMorvane() override;
    void OnDisableImplMorvane() override;
    void OnLayout() override;
    int ItemCount(int section) override;
    Interface::Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Interface::Control* ctrl, int section, int index) override;
    float GetItemSpace(int section, int index) override;
    void OnItemClick(int section, int index) override;
    void OnDestroy() override;

private:
    void TextsChanged();
    Interface::SpriteText* MakeText(const char* path, const char* name);
    void OpenLinkLine();

    Interface::Button* linkButton_ = nullptr;
    int hrefSubscription_ = 0;
    int buttonSubscription_ = 0;
};

} // namespace Morvane::Noctilo::InfoView
