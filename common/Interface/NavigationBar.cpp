/*
 * Builds the bar's left, centre and right controls from templates and lays them out. Awake runs
 * ForceInit, which fills the slots once and records the centre's own borders. At each layout
 * OnLayout measures the live side controls through Room, then turns those widths plus the recorded
 * borders into the centre's borders. The slots must therefore exist before a layout can place
 * anything.
 */
#include "common/Interface/NavigationBar.h"

#include "common/Interface/Controls/SpriteText.h"
#include "common/Utils.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Interface {

namespace {

bool Live(Control* c) { return c && c->isActiveAndEnabled(); }

} // namespace

void NavigationBar::Awake() {
    Control::Awake();
    ForceInit();
}

Control* NavigationBar::MakeSlot(const std::shared_ptr<const Engine::Template>& original) {
    return InstantiateNamed(original, this);
}

Control* NavigationBar::InstantiateNamed(const std::shared_ptr<const Engine::Template>& original, Control* parent) {
    if (!original || !parent) return nullptr;
    Engine::SceneObject* node = Engine::Instantiate(original, parent->transform());
    if (!node) return nullptr;
    std::string name = node->name();
    // "Title(Clone)" becomes "Title", so the exact name match in the slot getters works.
    if (auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at, 7);
    node->SetName(name);
    return node->GetComponent<Control>();
}

void NavigationBar::ForceInit() {
    // An early call by an owner makes the later one from Awake do nothing, so slots are never
    // built twice.
    if (initDone) return;
    LeftControl = MakeSlot(leftObject);
    CenterControl = MakeSlot(centerObject);
    RightControl = MakeSlot(rightObject);
    if (Control* c = CenterControl.get()) {
        auto* text = dynamic_cast<SpriteText*>(c);
        isCenterText = text && text->horizontalAlignment == SpriteText::HorizontalAlignment::Center;
        originalCenterMinBorder = c->BorderMin;
        originalCenterMaxBorder = c->BorderMax;
    }
    // Runs after the slots are made, so they take the bar's layer too.
    Utils::SetLayerRecursively(sceneObject(), sceneObject()->layer());
    initDone = true;
}

void NavigationBar::SetParentForControls(Control* parent) {
    if (!parent) return;
    for (Control* c : {LeftControl.get(), CenterControl.get(), RightControl.get()})
        if (c) c->transform()->SetParent(parent->transform(), false);
}

// Converts the side's points to the bar's: width 40 with borders 4 and 6 at scale 2, on a bar at
// scale 1 with space 8, takes 50 * 2 / 1 + 8 = 108.
float NavigationBar::Room(Control* side, float space) {
    float width = side->get_sufficient_size(true, true).x + side->BorderMin.x + side->BorderMax.x;
    return width * side->PixelScale() / PixelScale() + space;
}

void NavigationBar::OnLayout() {
    if (Control* left = LeftControl.get(); Live(left)) {
        left->Anchor[0] = MIN_SIDE;
        centerMinBorder = Room(left, leftSpace);
    }
    if (Control* right = RightControl.get(); Live(right)) {
        right->Anchor[0] = MAX_SIDE;
        centerMaxBorder = Room(right, rightSpace);
    }
    Control* center = CenterControl.get();
    if (!Live(center)) return;
    center->Anchor[0] = BOTH_SIDE;
    float a = centerMinBorder + originalCenterMinBorder.x, b = centerMaxBorder + originalCenterMaxBorder.x;
    if (isCenterText) {
        // Equal borders keep the title centred: sides of 50 and 20 give 50 on both.
        center->BorderMin.x = center->BorderMax.x = std::max(a, b);
    } else {
        center->BorderMin.x = a;
        center->BorderMax.x = b;
    }
}

} // namespace Morvane::Interface
