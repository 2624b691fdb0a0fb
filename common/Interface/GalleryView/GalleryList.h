#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "common/Interface/Controls/ListControl.h"
#include "common/Utils/Event.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {

class GridPicture;
class ImagesManager;

// The pictures of an images manager as rows of equal square cells in a
// scrolling list; rows are made only as they come into view. Reports the
// tapped picture and where a cell lies for a viewer zooming out of it.
class GalleryListBase : public ListControl {
public:
    static constexpr const char* RowPrefix = "row_";

    ImagesManager* imagesManager = nullptr;
    // Make a row under the grid and a cell under a row (the templates' work).
    std::function<Control*(Engine::SceneObject* parent)> rowTemplate;
    std::function<GridPicture*(Engine::SceneObject* parent)> pictureTemplate;

    Event<int> PictureClick;
    Event<> PictureSizeChanged;

    virtual Engine::Vector2 PictureSize() { return pictureSize.value_or(Engine::Vector2{}); }
    virtual void PictureSize(Engine::Vector2 value) { pictureSize = value; }
    virtual int PicsInRow() { return 1; }
    virtual void Init();
    virtual int GridItemCount();

    void Reset();
    void ScrollToLastItem(bool animated);
    // A cell's centre relative to a full-screen view's centre, in the view's points.
    Engine::Vector2 GetPicturePos(int index, Control* pictureView);
    // The cells of the rows in view by image index (cells of rows gone are dropped).
    std::map<int, GridPicture*> Pictures();

    int ItemCount(int section) override;
    Control* CreateItem(int section, int index) override;
    float GetItemSpace(int section, int index) override;
    void OnItemClick(int, int) override {}
    void OnLayout() override;
    void OnEnableImplMorvane() override;
    void OnDisableImplMorvane() override;

protected:
    virtual float Spacing() const { return 0; }
    void OnCellClick(const std::string& id);

    std::map<std::string, int> imageIndices;
    std::map<int, Engine::Ref<GridPicture>> pictures; // a row's cells go with the row
    void DropGoneCells();
    Engine::Vector2 prevSize;
    bool needLayoutForPictureView = false, needLayout = false;
    std::optional<Engine::Vector2> pictureSize;
};

// Chooses the cells in a row from the screen: as many as fit at least the
// minimum width, up to the optimal count, and never fewer than one.
class GalleryList_OptimalPicsCount : public GalleryListBase {
public:
    int imageSpacing = 2, optimalPicsInRowCount = 3, minPictureWidth = 100, minTabletPictureWidth = 150;
    int updatedPicsInRowCount = 3;

    using GalleryListBase::PictureSize;
    Engine::Vector2 PictureSize() override;
    int PicsInRow() override;
    void Init() override;
    // The cell side for a screen side in pixels; the count in use is set.
    static float CellWidth(float side, float pixelScale, int spacing, int optimal, int minimum, int& count);

protected:
    float Spacing() const override { return static_cast<float>(imageSpacing); }

private:
    bool init = false;
};

} // namespace Morvane::Interface
