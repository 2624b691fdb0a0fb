#pragma once
#include <string>

#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"
#include "sky/Objects/Solar/Atlas/FeatureData.h"

namespace Morvane::Interface {
class EditText;
}

namespace Morvane::Sky {
class AtlasProvider;
}

namespace Morvane::Noctilo::InfoView {

class AtlasList;

// The atlas section's view: a search field over the list of a body's named
// features. Typing searches word starts; clearing returns to the categories.
// Main thread only.
class AtlasView : public Interface::Control {
public:
    static constexpr const char* kTemplatePath = "Templates/Interface/Info/Atlas/AtlasView";

    AtlasList* commonList = nullptr;
    Interface::Control* listClippingPanel = nullptr;
    Interface::Control* editBar = nullptr;
    Interface::EditText* editText = nullptr;
    Sky::AtlasProvider* atlasProvider = nullptr;
    // The body tag the atlas was prepared for; part of the header keys.
    std::string planetTag;
    Morvane::Event<const Sky::FeatureData&> OnAtlasItemSelected;

    static void RegisterComponentType();
    void Awake() override;
    void OnEnableImplMorvane() override;
    void OnDisableImplMorvane() override;
    void OnDestroy() override;

    void SetAtlasProvider(Sky::AtlasProvider* provider) { atlasProvider = provider; }
    void Prepare(const std::string& planet, float radius);
    void ScrollToStart();
    void ScrollToItem(int section, int index, bool animated);
    void ChangeState(bool show);
    void CloseKeyboard();
    bool IsProcessingAnimation() const { return false; }
    // What a change of the search field does.
    void OnSearchText(const std::string& text);

private:
    void OnReset();
    int textSubscription_ = 0;
};

} // namespace Morvane::Noctilo::InfoView
