#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Interface/Controls/Control.h"
#include "common/Services/Media/MediaLink.h"
#include "common/Utils/Event.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Template;
}

namespace Morvane::Interface {
class SpriteText;
}

namespace Morvane::Noctilo {
class MaterialsContainer;
}

namespace Morvane::Noctilo::InfoView {

// The credit lines under a picture: one link line per author link, or one
// plain line for a description. Lines are made on demand and reused; lines
// beyond the current ones are hidden. Addresses and labels come from the
// media server, so they are escaped before they become link markup. Sizes in
// points; main thread only.
class InfoLinksControl : public Interface::Control {
public:
    static constexpr const char* kLineTemplate = "Templates/Interface/Info/InfoLinkLine";

    std::shared_ptr<const Engine::Template> lineTemplate;
    Interface::Control* _linksControl = nullptr;
    // The text-alpha material's holder; the scene's when the template names none.
    MaterialsContainer* _materialsContainer = nullptr;
    // The tapped link's address; outside input for whoever opens it.
    Morvane::Event<const std::string&> LinkClick;

    static void RegisterComponentType();
    void Awake() override;
    void OnLayout() override;
    void OnDestroy() override;

    // One line per link (the description is not shown).
    void Init(const std::optional<std::string>& description, const std::vector<Service::Media::MediaLink>& links);
    // The text alone on the first line, its doubled braces made single.
    void Init(const std::optional<std::string>& text);

    // The link markup of an author link; empty for any other link.
    static std::string FormatCopyright(const Service::Media::MediaLink& link);
    // "{{" and "}}" become single braces; everything else stays as written.
    static std::string SingleBraces(const std::string& text);

    std::size_t LineCount() const { return _links.size(); }
    Interface::SpriteText* Line(std::size_t i) const;
    std::size_t VisibleLineCount() const;

private:
    Interface::SpriteText* MakeLine();
    void ApplyTextAlpha(Interface::SpriteText* line);
    void Unsubscribe(std::size_t i);
    void MarkLayout() { _needLayout = true; }

    std::vector<Engine::Ref<Interface::SpriteText>> _links;
    std::vector<int> subscriptions_;
    Engine::Vector2 _prevSize;
    bool _needLayout = false;
    float heightSum_ = -1;
};

} // namespace Morvane::Noctilo::InfoView
