/*
 * Supplies the shared steps from which the menu rows build themselves. Init only stores the
 * controller; a derived row then calls MakeCell, which sets the cell that the other helpers fetch
 * through Control. Icon, side button, tap and hiding therefore come after it, and without a cell
 * they do nothing. Taps from the row and from its side button meet in the virtual OnTap.
 */
#include "common/Interface/Menu/MenuItems/MenuItem.h"

#include <exception>

#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Interface::Menu {

// Gives the default height itself, even without a cell, whereas SpaceOfCell asks the cell and
// gives 0 when there is none. A hidden row takes 0 in both.
float MenuItem::Space() {
    float height = controller_ ? controller_->DefaultItemHeight() : 0;
    if (auto* cell = Control()) cell->UpdateHeight(height);
    return IsVisible() ? height : 0;
}

float MenuItem::SpaceOfCell(float height) {
    auto* cell = Control();
    if (!cell) return 0;
    cell->UpdateHeight(height);
    return IsVisible() ? cell->GetHeight() : 0;
}

void MenuItem::Init(IMenuController* controller, IMenuBuilder*, Engine::SceneObject*) { controller_ = controller; }

ListItem* MenuItem::MakeCell(IMenuBuilder* builder, const std::string& fullPath, Engine::SceneObject* parent) {
    auto* cell = builder ? builder->CreateWithFullPath<ListItem>(fullPath, parent, true) : nullptr;
    if (!cell) Engine::Debug::LogError("MenuItem.Init: no cell in " + fullPath);
    // Stored even when null, so a failed template also clears an earlier cell.
    control_ = cell;
    return cell;
}

void MenuItem::Restyle(Engine::SceneObject* node) {
    if (!node) return;
    auto& styles = Styles::Instance();
    UIUtils::ChangeStyleRecursively(
        node, [&styles](const std::string& key) { return styles.ColorByKey(key); },
        [&styles](const std::string& key) { return styles.FontSizeByKey(key); });
}

void MenuItem::Restyle() const {
    if (auto* cell = Control()) Restyle(cell->sceneObject());
}

Sprite* MenuItem::MakeIcon(IMenuBuilder* builder, const std::string& icon) {
    auto* cell = Control();
    if (icon.empty() || !cell || !builder) return nullptr;
    auto* frame = builder->CreateWithFullPath<Interface::Control>("Templates/Interface/Menu/Icons/Icon", nullptr, true);
    // The frame is set before the icon is tried, so it stays in the row when the icon fails.
    if (frame) cell->Left(frame);
    try {
        auto* sprite = builder->CreateWithFullPath<Sprite>("Templates/Interface/Menu/Icons/" + icon, nullptr, true);
        // Turns a missing template into the same logged path as an exception from the builder.
        if (!sprite) throw std::runtime_error("no such template");
        if (frame) sprite->sceneObject()->transform()->SetParent(frame->sceneObject()->transform(), false);
        return sprite;
    } catch (const std::exception& failure) {
        Engine::Debug::LogError("LOADING ERROR: Templates/Interface/Menu/Icons/" + icon +
                                " exception: " + failure.what());
        return nullptr;
    }
}

void MenuItem::MakeSideButton(IMenuBuilder* builder, const std::string& button) {
    auto* cell = Control();
    if (button.empty() || !cell || !builder) return;
    auto* made = builder->CreateWithFullPath<Button>("Templates/Interface/Buttons/" + button, nullptr, true);
    if (!made) return;
    made->OnButtonClick.Subscribe([this](Button*) { OnTap(); });
    cell->Right(made);
}

// Each call adds another handler, so call it once per cell or a tap acts twice. The handler keeps
// a plain this, so the row must outlive the taps of its cell.
void MenuItem::SubscribeRowTap() {
    if (auto* cell = Control()) cell->OnButtonClick.Subscribe([this](Button*) { OnTap(); });
}

void MenuItem::HideCell() {
    if (auto* cell = Control()) cell->SetActive(false);
}

} // namespace Morvane::Interface::Menu
