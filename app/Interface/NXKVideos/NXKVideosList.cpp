/*
 * Builds the grid of lessons from the video provider's items. ItemCount, GetItemSpace and
 * CreateItem all take their columns from ItemsInRow, so they agree while the panel keeps its size,
 * and OnLayout drops the content when the list's size changes. Loaded thumbnails go into
 * thumbImageMap, where rows built later find them without a new request, until UnloadAssets clears
 * it.
 */
#include "app/Interface/NXKVideos/NXKVideosList.h"

#include <cmath>
#include <limits>

#include "app/Interface/NXKVideos/NXKVideoItemView.h"
#include "app/Interface/NXKVideos/NXKVideosView.h"
#include "common/Interface/Menu/MenuItems/MenuItem.h"
#include "common/Interface/Video/VideoProvider.h"
#include "common/Utils.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo::NXKVideos {

using Interface::Video::VideoProvider;

void NXKVideosList::RegisterComponentType() {
    Engine::ComponentRegistry::Register<NXKVideosList>("Morvane.Noctilo.NXKVideos.NXKVideosList")
        .Inherit<Interface::ListControl>();
}

int NXKVideosList::ItemsInRow(float width, float height) {
    // A height of zero would make the division below meaningless, so it counts as one column.
    if (std::abs(height) <= std::numeric_limits<float>::min()) return 1;
    // The cast cuts the fraction off: 768 x 1024 gives 11 / 7 + 0.5 = 2.07, so two columns; 400 x
    // 800 gives 9 / 7 + 0.5 = 1.79, so one.
    const float x = (8 * width / height + 5) / 7 + 0.5f;
    return static_cast<int>(x) >= 2 ? 2 : 1;
}

int NXKVideosList::RowCount(int items, int columns) {
    if (items <= 0 || columns <= 0) return 0;
    // Rounds up, so a part-filled last row counts: 5 lessons in 2 columns give 6 / 2 = 3 rows.
    return (items + columns - 1) / columns;
}

float NXKVideosList::CardBorderStep(float width, int columns) {
    // For a list 400 wide with 2 columns the step is 200 - 8 = 192. The row's own borders of 16
    // leave 368, so each card is 176 wide with a gap of 16 between them. With one column the step
    // is multiplied by 0 and has no effect.
    return width / static_cast<float>(columns) - static_cast<float>(16 / columns);
}

int NXKVideosList::ItemsInRow() const {
    // The whole panel's shape decides the columns; the list's own size serves only while no view
    // is attached.
    const Engine::Vector2 panel = nxkVideosView ? nxkVideosView->get_size(true) : get_size(true);
    return ItemsInRow(panel.x, panel.y);
}

const std::vector<Interface::Video::VideoItem>* NXKVideosList::Items() const {
    auto* provider = VideoProvider::Instance();
    // Points into the provider's own list, so callers fetch it anew and do not keep it. Null until
    // the provider has a list, which may itself be empty.
    return provider && provider->Items ? &*provider->Items : nullptr;
}

int NXKVideosList::ItemCount(int) {
    const auto* items = Items();
    return items ? RowCount(static_cast<int>(items->size()), ItemsInRow()) : 0;
}

float NXKVideosList::GetItemSpace(int, int) {
    const float width = get_size(true).x;
    // Without this a list not yet laid out would get a negative row height: with padding 16, -32 *
    // 9 / 16 + 10 = -8.
    if (width == 0) return 0;
    return NXKVideoItemView::CalcItemHeight(width / static_cast<float>(ItemsInRow()));
}

Interface::Control* NXKVideosList::CreateItem(int, int index) {
    const auto* items = Items();
    if (!items) return nullptr;
    auto* node = Engine::SceneObject::Create("Row " + std::to_string(index), sceneObject());
    node->SetLayer(sceneObject()->layer());
    auto* row = node->AddComponent<Interface::Control>();
    row->Anchor = {BOTH_SIDE, MAX_SIDE};
    row->BorderMin.x = 16;
    row->BorderMax.x = 16;
    auto original = Engine::Template::Load(kCardTemplate);
    if (!original) {
        Engine::Debug::LogError(std::string("NXKVideosList.CreateItem: no template ") + kCardTemplate);
        // The row is returned empty, not null, so the index still has its control.
        return row;
    }
    const int columns = ItemsInRow();
    const float width = get_size(true).x;
    const float step = CardBorderStep(width, columns);
    for (int i = 0; i < columns; ++i) {
        // Lessons fill the rows from the left: with 2 columns row 2 holds lessons 4 and 5. Of 5
        // lessons only number 4 exists, so the loop stops at 5.
        const std::size_t at = static_cast<std::size_t>(index) * columns + i;
        if (at >= items->size()) break;
        const auto& item = (*items)[at];
        auto* card = Utils::CreateComponent<NXKVideoItemView>(original);
        if (!card) {
            Engine::Debug::LogError("NXKVideosList.CreateItem: the card template gives no card");
            break;
        }
        card->sceneObject()->SetName(item.Identifier);
        card->sceneObject()->transform()->SetParent(node->transform(), false);
        card->Anchor = {BOTH_SIDE, BOTH_SIDE};
        card->DesignSize.x = width / static_cast<float>(columns);
        card->BorderMin.x = step * static_cast<float>(i);
        card->BorderMax.x = step * static_cast<float>(columns - 1 - i);
        // The card needs its owner to play: without one Play returns at once.
        card->owner = nxkVideosView;
        card->VideoItem(item);
        Interface::Menu::MenuItem::Restyle(card->sceneObject());
        if (auto found = thumbImageMap.find(item.Identifier); found != thumbImageMap.end()) {
            card->ApplyImage(found->second);
        } else if (auto* provider = VideoProvider::Instance()) {
            // The answer can come after the row, the list or the card is destroyed, so the
            // callback holds references it can test instead of plain pointers.
            Engine::Ref<Interface::Control> alive = row;
            Engine::Ref<NXKVideosList> self = this;
            Engine::Ref<NXKVideoItemView> target = card;
            provider->GetThumbImageAsync(item, [alive, self, target, item](std::shared_ptr<Engine::Texture2D> texture) {
                // A row scrolled away meanwhile: its answer is not kept either.
                if (!alive || !self) return;
                if (!texture) {
                    // Nothing is stored for a failed picture, so a row built again asks for it
                    // again.
                    Engine::Debug::LogError("NXKVideosList.CreateItem: Thumb image is not loaded: " + item.Identifier +
                                            " " + item.ThumbImageUrl);
                    return;
                }
                self->thumbImageMap[item.Identifier] = texture;
                if (target) target->ApplyImage(texture);
            });
        }
    }
    return row;
}

void NXKVideosList::OnLayout() {
    const Engine::Vector2 now = get_size(true);
    if (!prevSize || now.x != prevSize->x || now.y != prevSize->y) {
        // The padding goes first, because row heights are computed from it and the rows are built
        // again below.
        NXKVideoItemView::XPadding =
            nxkVideosView && !nxkVideosView->IsPortrait ? NXKVideoItemView::BaseXPadding : 16.0f;
        const float scale = PixelScale();
        const float bottom = Engine::Screen::safeArea().y;
        // The bottom of the safe area is turned into layout units: 102 at a scale of 3 gives 34. A
        // scale of 0 leaves it undivided.
        maxInset = scale > 0 ? bottom / scale : bottom;
        // On the first layout there is no earlier content to drop, so only the padding and the
        // inset are set.
        if (prevSize) {
            ResetContent();
            ScrollToPos(0, false, false);
        }
        prevSize = now;
    }
    // The base layout comes last, so it works with the new padding and inset.
    ListControl::OnLayout();
}

void NXKVideosList::ReloadData() {
    // The thumbnails stay in the map, so lessons that are still listed get their pictures without
    // a new request.
    ResetContent();
    ScrollToPos(0, false, false);
}

void NXKVideosList::UnloadAssets() {
    ResetContent();
    ScrollToPos(0, false, false);
    // The cards are gone with the content; the textures go with the map.
    thumbImageMap.clear();
}

} // namespace Morvane::Noctilo::NXKVideos
