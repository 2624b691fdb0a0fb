/*
 * Maps a flat run of picture indices onto list rows. ItemCount, GetItemSpace and CreateItem
 * between them work from PicsInRow, PictureSize and Spacing, so these must agree from counting the
 * rows to building them. A new size takes hold in OnLayout, which drops the cached cell size and
 * resets the rows. CreateItem fills two maps: id to index for taps, and index to cell for Pictures
 * and GetPicturePos.
 */
#include "common/Interface/GalleryView/GalleryList.h"

#include <algorithm>
#include <cmath>

#include "common/Device.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/ClippingPanel.h"
#include "common/Interface/GalleryView/GridPicture.h"
#include "common/Interface/GalleryView/ImagesManager.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Screen.h"

namespace Morvane::Interface {

namespace {
// A square screen counts as portrait.
bool Portrait() { return Engine::Screen::height() >= Engine::Screen::width(); }
} // namespace

// needLayout makes the next OnLayout rebuild the rows even when the size has not changed.
void GalleryListBase::Init() {
    imageIndices.clear();
    pictures.clear();
    needLayout = true;
}

// A Ref tests false once its cell is gone; erase hands back the next iterator, so the walk stays
// valid.
void GalleryListBase::DropGoneCells() {
    for (auto it = pictures.begin(); it != pictures.end();) it = it->second ? std::next(it) : pictures.erase(it);
}

std::map<int, GridPicture*> GalleryListBase::Pictures() {
    DropGoneCells();
    std::map<int, GridPicture*> cells;
    for (auto& [index, cell] : pictures) cells[index] = cell.get();
    return cells;
}

int GalleryListBase::GridItemCount() { return imagesManager ? imagesManager->ImageCount() : 0; }

void GalleryListBase::Reset() {
    if (imagesManager) imagesManager->Reset();
    pictures.clear();
    ResetContent();
}

void GalleryListBase::ScrollToLastItem(bool animated) {
    const int rows = ItemCount(0);
    if (rows > 0) ScrollToItem(0, rows - 1, animated);
}

// Rounds up so that a part-filled last row counts: 7 pictures at 3 a row give (7 + 2) / 3 = 3
// rows.
int GalleryListBase::ItemCount(int) {
    const int count = GridItemCount(), perRow = PicsInRow();
    if (count <= 0 || perRow <= 0) return 0;
    return (count + perRow - 1) / perRow;
}

float GalleryListBase::GetItemSpace(int, int) { return PictureSize().y + Spacing(); }

// The last row may be short: with 7 pictures at 3 a row, row 2 makes the cell for index 6 and
// stops at 7.
Control* GalleryListBase::CreateItem(int, int row) {
    if (!rowTemplate || !pictureTemplate) return nullptr;
    Control* rowControl = rowTemplate(sceneObject());
    if (!rowControl) return nullptr;
    rowControl->sceneObject()->SetName(RowPrefix + std::to_string(row));
    const int perRow = PicsInRow(), count = GridItemCount();
    const Engine::Vector2 cell = PictureSize();
    const float s = Spacing();
    const float width = size.x / PixelScale();
    // The width left over is halved in whole points: width 320, cell 103, spacing 2 and 3 a row
    // leave 320 - 315 = 5, so the margin is 2.
    const int margin = static_cast<int>(width - (cell.x + s) * static_cast<float>(perRow)) / 2;
    for (int i = 0; i < perRow; ++i) {
        const int index = row * perRow + i;
        if (index >= count) break;
        GridPicture* picture = pictureTemplate(rowControl->sceneObject());
        if (!picture) continue;
        // This must come before Id() is read: a media cell's id is empty until it has its item.
        if (imagesManager) imagesManager->InitPicture(picture, index);
        imageIndices[picture->Id()] = index;
        picture->PictureClick.Subscribe([this](std::string id) { OnCellClick(id); });
        picture->Anchor[0] = MIN_SIDE;
        // With the margin of 2 and half the spacing, 1, the three cells start at 3, 108 and 213.
        picture->BorderMin.x = static_cast<float>(margin) + (cell.x + s) * static_cast<float>(i) +
                               static_cast<float>(static_cast<int>(s) / 2);
        picture->DesignSize = cell;
        pictures[index] = Engine::Ref<GridPicture>(picture);
    }
    return rowControl;
}

void GalleryListBase::OnCellClick(const std::string& id) {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    auto it = imageIndices.find(id);
    if (it != imageIndices.end()) PictureClick.Raise(it->second);
}

void GalleryListBase::OnLayout() {
    if (size != prevSize || needLayout) {
        needLayout = false;
        prevSize = size;
        // The cached size goes first, or PictureSize would answer with the old cell.
        pictureSize.reset();
        const Engine::Vector2 cell = PictureSize();
        DropGoneCells();
        for (auto& [index, picture] : pictures) picture->DesignSize = cell;
        ResetContent();
        ScrollToPos(0, false, false);
        needLayoutForPictureView = true;
        PictureSizeChanged.Raise();
    }
    ListControl::OnLayout();
}

void GalleryListBase::OnEnableImplMorvane() {
    if (clippingPanel) clippingPanel->sceneObject()->SetActive(true);
}

void GalleryListBase::OnDisableImplMorvane() {
    ListControl::OnDisableImplMorvane();
    if (clippingPanel) clippingPanel->sceneObject()->SetActive(false);
}

// An index out of view is clamped to the cells alive: with 6 to 14 made, 2 gives cell 6. With no
// cell or no view the answer is a zero vector.
Engine::Vector2 GalleryListBase::GetPicturePos(int index, Control* view) {
    DropGoneCells();
    if (pictures.empty() || !view) return {};
    // The nearest cell in view: rows out of view have none.
    auto it = pictures.find(std::clamp(index, pictures.begin()->first, pictures.rbegin()->first));
    if (it == pictures.end() || !it->second) return {};
    Control* cell = it->second.get();
    Engine::Vector2 viewSize = view->size;
    if (needLayoutForPictureView || viewSize.x == 0 || viewSize.y == 0) {
        view->Layout(view->get_parent());
        viewSize = view->size;
        needLayoutForPictureView = false;
    }
    // Positions and sizes are in pixels; the division turns the result into points.
    return (viewSize / 2 + (cell->position - view->position) - cell->size / 2) / view->PixelScale();
}

// Cells per row from the screen.

float GalleryList_OptimalPicsCount::CellWidth(float side, float pixelScale, int spacing, int optimal, int minimum,
                                              int& count) {
    const float s = static_cast<float>(spacing);
    int n = std::max(1, optimal);
    while (true) {
        // For side 320 at scale 1, spacing 2 and 3 a row: (322 - 8) / 3 - 2 = 102.67, rounded to
        // 103. A minimum of 150 refuses that and the next turn gives 2 cells of 155. Rounding is
        // done in pixels, so a cell covers whole pixels.
        const float w =
            std::round(((side / pixelScale + s - 4 * s) / static_cast<float>(n) - s) * pixelScale) / pixelScale;
        // One cell a row is kept even when it is narrower than the minimum.
        if (w >= static_cast<float>(minimum) || n == 1) {
            count = n;
            return w;
        }
        --n;
    }
}

void GalleryList_OptimalPicsCount::Init() {
    // Seeded once only: a later Init must not overwrite the count CellWidth has found.
    if (!init) {
        init = true;
        updatedPicsInRowCount = optimalPicsInRowCount;
    }
    GalleryListBase::Init();
}

// Works from the shorter screen side, so turning the device keeps the cell size. CellWidth also
// sets updatedPicsInRowCount, but only when the cache is empty.
Engine::Vector2 GalleryList_OptimalPicsCount::PictureSize() {
    if (pictureSize) return *pictureSize;
    const int minimum = Device::IsTablet() ? minTabletPictureWidth : minPictureWidth;
    const float side = static_cast<float>(Portrait() ? Engine::Screen::width() : Engine::Screen::height());
    const float w = CellWidth(side, PixelScale(), imageSpacing, optimalPicsInRowCount, minimum, updatedPicsInRowCount);
    pictureSize = Engine::Vector2{w, w};
    return *pictureSize;
}

int GalleryList_OptimalPicsCount::PicsInRow() {
    // Asked before the count is read, since this call may be what sets updatedPicsInRowCount.
    const float w = PictureSize().x;
    if (Portrait()) return updatedPicsInRowCount;
    const float width = size.x / PixelScale();
    if (width <= 0) return 1;
    // A row of n cells has n - 1 gaps, so one spacing is added to the width: (640 + 2) / (103 + 2)
    // = 6.1 gives 6 cells.
    return std::max(1, static_cast<int>(std::floor((width + imageSpacing) / (w + imageSpacing))));
}

} // namespace Morvane::Interface
