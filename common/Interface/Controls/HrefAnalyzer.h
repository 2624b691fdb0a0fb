#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/Interface/FontScripts/SpriteTextMeasurement.h"
#include "common/Interface/FontScripts/TagProcessing.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Template;
}

namespace Morvane::Interface {

class Button;
class Control;
class HrefButton;
class SpriteText;

// What a link event carries: the link's target and its index in the label.
struct OpenHrefEventsArg {
    std::string Href;
    int Index = 0;
};

// The link layer of a label with rich text, on the label's node: colours each
// link by its state, puts a touch button over each line of each link and turns
// touches into the label's link events (tap: OpenHref; hold for
// pressTimeLimit: PressHref, toggling the selection). Link targets come from
// texts that downloads may replace: whoever handles OpenHref must treat them
// as untrusted. Main thread only.
class HrefAnalyzer : public Engine::Component {
public:
    std::string normal, normalPressed, selected, selectedPressed, special, specialPressed;
    float pressTimeLimit = 1.5f;
    std::shared_ptr<const Engine::Template> hrefButtonTemplate;
    std::vector<Engine::Ref<HrefButton>> hrefButtons;
    std::vector<Engine::Ref<Control>> lines;

    void Update() override;

    SpriteText* textControl();
    void Hrefs(std::vector<HrefInfo> hrefs) { _hrefs = std::move(hrefs); }
    std::vector<HrefInfo>& Hrefs() { return _hrefs; }
    HrefInfo* GetHref(int index);
    HrefButton* GetHrefButton(int index);
    void ClearHrefs();
    void FixHrefsForSymbolInsert(int positionWithEngineTags, int positionWithoutTags);
    void FixHrefsForSymbolRemove(int positionWithEngineTags, int positionWithoutTags);
    void PrepareHrefs(const std::vector<Engine::Vector2>& positions, const std::u16string& str, float heightMultiplier,
                      Engine::Vector2 shift);
    void ColorizeAllHrefs();
    static int GetColorPosition(const HrefInfo& link) { return link.StartInTextWithEngineTags + 7; }
    // "#RRGGBB" of the link's state colour (alpha left out).
    std::u16string GetColorString(const HrefInfo& link) const;

    void HrefButtonClicked(Button* button);
    void HrefDown(Button* button);
    void HrefUp(Button* button);
    virtual void OnOpenHref(const std::string& href, int index);
    virtual void OnPressHref(const std::string& href, int index);
    // The line view: a coloured button over every laid-out line, for checking a layout.
    void ColorizeLines(const std::vector<Engine::Vector2>& positions, const std::u16string& str,
                       float heightMultiplier);

private:
    HrefButton* MakeButton(Engine::Vector2 framePixels, Engine::Vector2 sizePixels);
    HrefInfo* LinkOf(Button* button);
    float SegmentWidth(const std::u16string& text);

    SpriteTextMeasurement _measurement{true};
    Engine::Ref<SpriteText> _spriteText;
    std::vector<HrefInfo> _hrefs;
};

} // namespace Morvane::Interface
