#pragma once
#include <memory>
#include <optional>
#include <string>

#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {

class GridPicture;
class ImagesManager;

// The horizontal pager of the full-screen picture viewers: one picture of a
// list at a time, the neighbours beside it following the finger, a snap to
// the next or previous one past half a page or after a flick, animated turns
// on request. Only three picture controls exist; they are refilled from the
// images manager as the index moves. Main thread.
class FullscreenPicture : public Control {
public:
    static constexpr float SwipeSensitivity = 10;
    static constexpr float ViscosityCoef = 4;

    ImagesManager* imagesManager = nullptr;
    GridPicture* previousPicture = nullptr;
    GridPicture* currentPicture = nullptr;
    GridPicture* nextPicture = nullptr;
    float scrollSpeedCoef = 0.25f; // seconds the snap takes to travel the pager's side

    Event<> VerticalSwipe;
    Event<int> PictureClick;
    Event<int> PictureChanged;
    Event<> ImageReady;

    ~FullscreenPicture() override;
    void OnDestroy() override;

    virtual int CenterIndex() const { return centerIndex; }
    virtual void CenterIndex(int value);
    virtual void Init(int imageIndex);
    virtual void ShowControls(bool show) { (void)show; }
    virtual void CustomLayout() { ResetPictures(); }

    void MoveToIndex(int index);
    void MoveToEnd();
    void MoveToTarget(int direction);

    std::optional<std::string> CurrentPictureID() const;
    float PictureOffset() const { return BorderMin.x + BorderMax.x; }
    bool IsShifted() const;
    bool IsLeftEdge() const { return currentIndex < 1; }
    bool IsRightEdge() const;
    bool ProcessingAnimation() const { return !isTouched && IsShifted(); }
    void AppearanceProgress(float value);
    bool NeedCustomLayout = false;
    bool IsLocked = false;
    int CurrentIndex() const { return currentIndex; }
    float TargetPos() const { return targetPos; }
    // A finger is on the pager / a page to snap to is chosen.
    bool IsTouched() const { return isTouched; }
    bool IsTargeted() const { return isTargeted; }

    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override;
    void OnEnd() override { isTouched = false; }
    void OnLayout() override;
    bool HasVerticalRespond() const override { return true; }
    bool HasHorizontalRespond() const override { return true; }

    void ResetPictures();

protected:
    int centerIndex = 0;

private:
    int Count() const;
    float PageWidth() const;
    // Half the pager's side that the snap and the ends measure against.
    float Side() const;
    static float Offset(const GridPicture* picture);
    static void Place(GridPicture* picture, float offset);
    void MoveAll(float dx);
    void Show(GridPicture* picture, bool shown);
    void Fill(GridPicture* picture, int index);
    void RecalculateCenter();
    void OnPictureClick(const std::string& id);

    Engine::Vector2 lastSize;
    int currentIndex = 0;
    float targetPos = 0;
    bool isTargeted = false, isTouched = false, isHorizontalMove = false, forceReset = false, init = false;
    int orientationSubscription_ = 0, removedSubscription_ = 0;
    Engine::Ref<ImagesManager> subscribedManager_; // may go first at teardown
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Morvane::Interface
