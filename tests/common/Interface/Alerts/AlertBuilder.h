/*
 * Builds alerts and an alert manager in code, so that tests need no template assets, and supplies
 * a silent audio service that counts clicks. BuildAlert puts parts and labels together under a
 * root node and connects them to the alert component; MakeAlertManager registers it as the builder
 * of two templates and loads them into the manager. Labels use a fixed-advance measurer and scales
 * are forced to 1, which keeps layout numbers predictable.
 */
#pragma once
#include <memory>
#include <string>

#include "common/Interface/Alerts/Alert.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"
#include "common/Utils/IAudio.h"

namespace TestSupport {

// The audio service of the alert tests: silent, counting the click sounds.
class ClickCounter : public Morvane::IAudio {
public:
    int clicks = 0;
    float Volume() const override { return 1; }
    void Volume(float) override {}
    float InterfaceVolume() const override { return 1; }
    void InterfaceVolume(float) override {}
    void SetExternalAudio() override {}
    void PlayOneOfCategory(const std::string&) override {}
    void PlayOneMusicOfCategory(const std::string&) override {}
    void PlayClick() override { ++clicks; }
    void StopMusic() override {}
    void StopSound() override {}
};

// Adds a plain control of a given design size. The forced scale of 1 lets tests compare sizes in
// points without a screen factor.
inline Morvane::Interface::Control* AddAlertPart(const std::string& name, Engine::SceneObject* parent,
                                                 Engine::Vector2 design) {
    auto* c = Engine::SceneObject::Create(name, parent)->AddComponent<Morvane::Interface::Control>();
    c->forcedScale = 1;
    c->DesignSize = design;
    return c;
}

// The label needs its own measurer here, as no font is set up for it; text widths then depend on
// the fixed advance alone.
inline Morvane::Interface::SpriteText* AddAlertLabel(const std::string& name, Engine::SceneObject* parent) {
    auto* t = Engine::SceneObject::Create(name, parent)->AddComponent<Morvane::Interface::SpriteText>();
    t->forcedScale = 1;
    t->SetMeasurer(std::make_unique<Morvane::Interface::FixedAdvanceMeasurer>());
    return t;
}

// An alert template: a 300 x 200 point box with a title row, a message and an
// OK button, and a Cancel button when asked; captions have side borders of 10.
template <class A = Morvane::Interface::Alerts::Alert>
A* BuildAlert(Engine::SceneObject& root, bool withCancel) {
    using Morvane::Interface::Button;
    using Morvane::Interface::Control;
    using Morvane::Interface::SpriteText;
    using Morvane::Interface::Alerts::Alert;
    // Makes one button with its two state pictures and a caption, which goes back through the
    // reference so that the alert's own field is filled. The design width can be 0 because the
    // button is anchored to both sides horizontally and takes its width from the row.
    auto button = [&](const std::string& name, Engine::SceneObject* parent, Engine::Ref<SpriteText>& caption) {
        auto* node = Engine::SceneObject::Create(name, parent);
        Engine::SceneObject::Create("normal", node)->AddComponent<Morvane::Interface::Sprite>();
        Engine::SceneObject::Create("pressed", node)->AddComponent<Morvane::Interface::Sprite>();
        caption = AddAlertLabel("Caption", node);
        caption->BorderMin.x = caption->BorderMax.x = 10;
        auto* b = node->AddComponent<Button>();
        b->forcedScale = 1;
        b->DesignSize = {0, 40};
        b->Anchor = {Control::BOTH_SIDE, Control::MIN_SIDE};
        return b;
    };
    auto* box = AddAlertPart("Box", &root, {300, 200});
    auto* title = AddAlertPart("Title", box->sceneObject(), {300, 40});
    auto* message = AddAlertPart("Message", box->sceneObject(), {300, 100});
    auto* buttons = AddAlertPart("Buttons", box->sceneObject(), {300, 40});
    // The parts exist before the alert component is added to the root. The fields set below are
    // those of Alert, so a subclass passed as A gets the same wiring and can add its own parts
    // afterwards.
    auto* alert = root.AddComponent<A>();
    alert->forcedScale = 1;
    alert->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    alert->boxControl = box;
    alert->titleControl = title;
    alert->messageControl = message;
    alert->alertTitle = AddAlertLabel("TitleLabel", title->sceneObject());
    alert->alertText = AddAlertLabel("TextLabel", message->sceneObject());
    // The node carries the same constant that tests expect as the reply to this button.
    alert->buttonOk = button(Alert::kButtonOk, buttons->sceneObject(), alert->buttonOkCaption);
    // Without a cancel button both the button and its caption stay unset, which makes this the
    // one-button form.
    if (withCancel)
        alert->buttonCancel = button(Alert::kButtonCancel, buttons->sceneObject(), alert->buttonCancelCaption);
    return alert;
}

// An alert manager on an inactive node "Alerts", with the OK and OK/Cancel
// alerts of BuildAlert, showing its alerts under parent; the caller activates
// the node once it has added what it needs.
inline Morvane::Interface::Alerts::AlertManager* MakeAlertManager(Engine::SceneObject* parent) {
    // The builders have to be registered before the Load calls below, which ask for templates by
    // these names. The lambdas capture nothing, so they can outlive this call.
    Engine::Template::RegisterBuilder("Tests/Alerts/Ok", [](Engine::SceneObject& r) { BuildAlert(r, false); });
    Engine::Template::RegisterBuilder("Tests/Alerts/OkCancel", [](Engine::SceneObject& r) { BuildAlert(r, true); });
    auto* node = Engine::SceneObject::Create("Alerts");
    node->SetActive(false);
    auto* manager = node->AddComponent<Morvane::Interface::Alerts::AlertManager>();
    manager->_okTemplate = Engine::Template::Load("Tests/Alerts/Ok");
    manager->_okCancelTemplate = Engine::Template::Load("Tests/Alerts/OkCancel");
    manager->_parentTransform = parent;
    return manager;
}

} // namespace TestSupport
