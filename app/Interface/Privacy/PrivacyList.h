#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/Interface/Controls/ListControl.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Template;
}

namespace Morvane::Interface {
class SpriteText;
}

namespace Morvane::Noctilo {

// A scrolling list of rich-text paragraphs, one item each, measured by a
// hidden copy of the item's label so that every row is as tall as its text.
// Rebuilt and back at the top when it is enabled and after every turn of the
// screen; measured again whenever its width changes. Main thread only.
class PrivacyList : public Interface::ListControl {
public:
    static void RegisterComponentType();
    // Points below each paragraph's text.
    static constexpr float kSpaceBelowText = 20;

    std::shared_ptr<const Engine::Template> itemTemplate;
    Engine::Ref<Interface::SpriteText> tempSprite;
    std::vector<std::string> texts;

    ~PrivacyList() override;
    // Replaces the paragraphs; they show at the next rebuild.
    void Init(std::vector<std::string> paragraphs) { texts = std::move(paragraphs); }

    void Awake() override;
    void Start() override;
    void OnEnableImplMorvane() override;
    void OnLayout() override;
    int ItemCount(int section) override;
    Interface::Control* CreateItem(int section, int index) override;
    float GetItemSpace(int section, int index) override;

private:
    void Rebuild();

    int orientationSubscription_ = 0;
    float measuredWidth_ = -1;
    bool started_ = false;
};

} // namespace Morvane::Noctilo
