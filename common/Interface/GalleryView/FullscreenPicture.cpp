/*
 * Pages through a list of pictures with three controls, whose BorderMin.x is their horizontal
 * offset. OnMove drags all three, OnSlide or a MoveTo call chooses a target, and OnLayout animates
 * towards it frame by frame. ResetPictures ends a turn by putting the controls back in their
 * places, stepping currentIndex and refilling them. targetPos has the opposite sign to the offset:
 * a positive value means the next page, reached when the current control's offset is -targetPos.
 */
#include "common/Interface/GalleryView/FullscreenPicture.h"

#include <algorithm>
#include <cmath>

#include "common/Interface/GalleryView/GridPicture.h"
#include "common/Interface/GalleryView/ImagesManager.h"
#include "common/Interface/Orientation.h"
#include "platform/Core/Screen.h"
#include "platform/Time/MainThread.h"
#include "platform/Time/Time.h"

namespace Morvane::Interface {

namespace {
bool Portrait() { return Engine::Screen::height() >= Engine::Screen::width(); }
} // namespace

FullscreenPicture::~FullscreenPicture() = default;

void FullscreenPicture::OnDestroy() {
    // Orientation and the images manager may be gone before the pager at teardown, so each is
    // checked before unsubscribing.
    if (orientationSubscription_ && Orientation::HasInstance() && !Orientation::IsDestroyed())
        Orientation::Instance()->OrientationChanged.Unsubscribe(orientationSubscription_);
    orientationSubscription_ = 0;
    if (auto* manager = subscribedManager_.get(); manager && removedSubscription_)
        manager->ItemRemoved.Unsubscribe(removedSubscription_);
    removedSubscription_ = 0;
    // Expires the weak pointer held by work that ResetPictures has posted, so that work returns
    // without touching this object.
    alive_.reset();
}

int FullscreenPicture::Count() const { return imagesManager ? imagesManager->ImageCount() : 0; }

float FullscreenPicture::PageWidth() const {
    return (currentPicture ? currentPicture->DesignSize.x : 0) + PictureOffset();
}

// Gives the whole side, width in portrait or on a square screen and height in landscape; callers
// halve it themselves.
float FullscreenPicture::Side() const { return Portrait() ? size.x : size.y; }

float FullscreenPicture::Offset(const GridPicture* picture) { return picture ? picture->BorderMin.x : 0; }

void FullscreenPicture::Place(GridPicture* picture, float offset) {
    if (picture) picture->BorderMin.x = offset;
}

void FullscreenPicture::MoveAll(float dx) {
    for (GridPicture* p : {previousPicture, currentPicture, nextPicture}) Place(p, Offset(p) + dx);
}

void FullscreenPicture::Show(GridPicture* picture, bool shown) {
    if (picture && picture->sceneObject()->activeSelf() != shown) picture->sceneObject()->SetActive(shown);
}

void FullscreenPicture::Fill(GridPicture* picture, int index) {
    if (picture && imagesManager) imagesManager->InitPicture(picture, index);
}

bool FullscreenPicture::IsRightEdge() const { return currentIndex >= Count() - 1; }

// The sum is the distance still to go: with targetPos 400 and an offset of -150 it is 250.
// Anything up to 0.1 counts as arrived.
bool FullscreenPicture::IsShifted() const { return std::fabs(Offset(currentPicture) + targetPos) > 0.1f; }

std::optional<std::string> FullscreenPicture::CurrentPictureID() const {
    return imagesManager ? imagesManager->GetId(currentIndex) : std::nullopt;
}

void FullscreenPicture::AppearanceProgress(float value) {
    if (Count() == 0) return;
    for (GridPicture* p : {previousPicture, currentPicture, nextPicture})
        if (p) p->Progress(value);
}

void FullscreenPicture::CenterIndex(int value) {
    const int count = Count();
    if (count == 0 || value == centerIndex) return;
    centerIndex = std::clamp(value, 0, count - 1);
}

// The centre follows the drag at once, while currentIndex stays put until ResetPictures completes
// the turn. With a width of 400, an offset of -250 already makes the next picture the centre.
void FullscreenPicture::RecalculateCenter() {
    const float half = size.x / 2, offset = Offset(currentPicture);
    CenterIndex(offset > half ? currentIndex - 1 : offset < -half ? currentIndex + 1 : currentIndex);
}

void FullscreenPicture::Init(int imageIndex) {
    const int count = Count();
    if (count == 0 || imageIndex < 0 || imageIndex >= count) {
        for (GridPicture* p : {previousPicture, currentPicture, nextPicture}) Show(p, false);
        return;
    }
    // The subscriptions are made once, however often Init is called; a second set would raise each
    // event twice.
    if (!init) {
        init = true;
        for (GridPicture* p : {previousPicture, currentPicture, nextPicture}) {
            if (!p) continue;
            p->ImageReady.Subscribe([this] { ImageReady.Raise(); });
            p->PictureClick.Subscribe([this](std::string id) { OnPictureClick(id); });
        }
        // Only sets flags, leaving the work to the next OnLayout; clearing isTouched lets the
        // forced reset run there.
        orientationSubscription_ = Orientation::Instance()->OrientationChanged.Subscribe([this] {
            isTouched = false;
            forceReset = true;
            NeedCustomLayout = true;
        });
        subscribedManager_ = Engine::Ref<ImagesManager>(imagesManager);
        removedSubscription_ = imagesManager->ItemRemoved.Subscribe([this](int index) {
            // Removing an earlier item moves the shown picture down by one: at index 5, removing
            // item 2 makes it 4. Later items do not affect the index.
            if (index < currentIndex) {
                --currentIndex;
                CenterIndex(currentIndex);
            }
        });
    }
    // Forgetting the size makes the next OnLayout set the picture sizes and places again.
    lastSize = {};
    isTargeted = isTouched = false;
    currentIndex = imageIndex;
    targetPos = 0;
    CenterIndex(imageIndex);
    Fill(currentPicture, imageIndex);
    if (imageIndex > 0) Fill(previousPicture, imageIndex - 1);
    if (!IsRightEdge()) Fill(nextPicture, imageIndex + 1);
    const float page = PageWidth();
    Place(previousPicture, -page);
    Place(currentPicture, 0);
    Place(nextPicture, page);
    Show(previousPicture, false);
    Show(nextPicture, false);
    Show(currentPicture, true);
    PictureChanged.Raise(CenterIndex());
}

void FullscreenPicture::OnPictureClick(const std::string& id) {
    if (IsLocked || !imagesManager) return;
    isTouched = false;
    PictureClick.Raise(imagesManager->GetIndex(id));
}

void FullscreenPicture::OnMove(Engine::Vector2, Engine::Vector2 delta) {
    if (IsLocked || !currentPicture || Count() == 0) return;
    // A mostly vertical move leaves the pages still, but clears isHorizontalMove so that OnSlide
    // can take it as a vertical swipe.
    if (std::fabs(delta.x) < std::fabs(delta.y)) {
        isTouched = true;
        isHorizontalMove = false;
        return;
    }
    const float dx = delta.x, offset = Offset(currentPicture), scale = PixelScale();
    auto moved = [this] {
        isTouched = true;
        isHorizontalMove = true;
        forceReset = false;
    };
    // Pulling beyond either end moves the pages at a quarter of the finger's speed, and no further
    // once the offset reaches half of Side().
    const bool pastFirst = currentIndex == 0 && dx > 0 && offset >= 0;
    const bool pastLast = IsRightEdge() && dx < 0 && offset <= 0;
    if (pastFirst || pastLast) {
        const float half = 0.5f * Side();
        if ((pastFirst && offset >= half) || (pastLast && offset <= -half)) return;
        MoveAll(dx / scale / ViscosityCoef);
        moved();
        return;
    }
    MoveAll(dx / scale);
    moved();
    const float page = PageWidth();
    if (dx < 0) {
        if (Offset(previousPicture) <= -page) Show(previousPicture, false);
        if (!IsRightEdge()) Show(nextPicture, true);
    } else if (dx > 0) {
        if (Offset(nextPicture) >= page) Show(nextPicture, false);
        if (currentIndex > 0) Show(previousPicture, true);
    }
    RecalculateCenter();
    // After more than a full page of dragging, the neighbour is pinned to the centre: moving left
    // puts the three at -2, -1 and 0 pages. forceReset is set after moved(), which would clear it,
    // and makes OnLayout finish the turn once the finger lifts.
    if (std::fabs(Offset(currentPicture)) > page) {
        const float base = dx < 0 ? -2 * page : 0;
        Place(previousPicture, base);
        Place(currentPicture, base + page);
        Place(nextPicture, base + 2 * page);
        forceReset = true;
    }
}

void FullscreenPicture::OnSlide(Engine::Vector2, Engine::Vector2 delta, float duration) {
    if (IsLocked || Count() == 0) return;
    if (std::fabs(delta.x) >= std::fabs(delta.y)) {
        const float dx = delta.x;
        if (duration == 0 || !isHorizontalMove || std::fabs(dx / duration) <= SwipeSensitivity) return;
        if ((currentIndex == 0 && dx > 0) || (IsRightEdge() && dx < 0)) return;
        const int direction = dx < 0 ? 1 : -1;
        const float offset = Offset(currentPicture);
        // A flick against the current displacement only returns to the present page: dragged to
        // -80 and flicked right, the target is 0 and not the previous picture.
        if ((offset > 0 && dx < 0) || (offset < 0 && dx > 0)) targetPos = 0;
        else targetPos = PageWidth() * static_cast<float>(direction);
        if (IsShifted()) isTargeted = true;
    } else if (!isHorizontalMove && duration != 0 && !isTargeted && delta.y < 0 && std::fabs(delta.y / duration) > 10) {
        VerticalSwipe.Raise();
    }
}

void FullscreenPicture::OnLayout() {
    if (Count() == 0 || !currentPicture) return;
    if (size != lastSize) {
        lastSize = size;
        for (GridPicture* p : {previousPicture, currentPicture, nextPicture})
            if (p) p->DesignSize = size / PixelScale();
        // Pages placed before the pager had a size (or at an old one) rest a page apart again.
        if (!isTouched && !isTargeted) {
            const float page = PageWidth();
            Place(previousPicture, -page);
            Place(currentPicture, 0);
            Place(nextPicture, page);
        }
    }
    if (NeedCustomLayout) {
        NeedCustomLayout = false;
        CustomLayout();
    }
    // targetPos is chosen further down, so this reset turns the page according to the value set
    // earlier.
    if (!isTouched && forceReset) {
        forceReset = false;
        ResetPictures();
        return;
    }
    const float page = PageWidth();
    // Runs during a touch as well, so the target is kept current while dragging. A target already
    // chosen by a flick or a MoveTo call is left alone.
    if (!isTargeted) {
        const float half = 0.5f * Side(), offset = Offset(currentPicture);
        if (!IsRightEdge() && offset < -half) targetPos = page;
        else if (currentIndex >= 1 && offset > half) targetPos = -page;
        else targetPos = 0;
    }
    if (isTouched || !IsShifted()) return;
    MouseControl(false);
    const float remaining = Offset(currentPicture) + targetPos;
    const float d = remaining < 0 ? 1.0f : -1.0f;
    // The frame time is capped at 0.025 so that a slow frame does not make the page jump. With a
    // side of 400, a scale of 1, a coefficient of 0.25 and a frame of 0.02, the step is 0.02 * 400
    // / 0.25 = 32.
    const float step = d * std::min(Engine::Time::deltaTime(), 0.025f) * Side() / PixelScale() / scrollSpeedCoef;
    // A step longer than the remaining distance would overshoot and swing back, so the turn ends
    // here.
    if (std::fabs(step) > std::fabs(remaining)) {
        ResetPictures();
        return;
    }
    MoveAll(step);
    RecalculateCenter();
    if (std::fabs(Offset(currentPicture) + targetPos) < 0.1f) ResetPictures();
}

void FullscreenPicture::ResetPictures() {
    // A target beyond either end of the list returns before anything is changed.
    int step = 0;
    if (targetPos > 0) {
        if (IsRightEdge()) return;
        step = 1;
    } else if (targetPos < 0) {
        if (currentIndex < 1) return;
        step = -1;
    }
    isTargeted = false;
    MouseControl(true);
    const float page = PageWidth();
    // The middle control jumps back to 0 and takes over the new picture below, so the controls
    // never swap roles.
    Place(previousPicture, -page);
    Place(currentPicture, 0);
    Place(nextPicture, page);
    Show(previousPicture, false);
    Show(nextPicture, false);
    Show(currentPicture, true);
    if (targetPos == 0) return;
    currentIndex += step;
    CenterIndex(currentIndex);
    Fill(currentPicture, currentIndex);
    std::weak_ptr<int> alive = alive_;
    // The hidden neighbours are filled later on the main thread, by which time the pager may be
    // destroyed; PictureChanged follows only after they are filled.
    Engine::MainThread::Post([this, alive] {
        if (alive.expired()) return;
        if (currentIndex > 0) Fill(previousPicture, currentIndex - 1);
        Fill(nextPicture, currentIndex + 1);
        PictureChanged.Raise(currentIndex);
    });
}

// Pass 1 or -1: the value scales targetPos, but ResetPictures turns by a single page whatever its
// size.
void FullscreenPicture::MoveToTarget(int direction) {
    if (IsLocked || ProcessingAnimation() || Count() == 0) return;
    if ((direction > 0 && IsRightEdge()) || (direction < 0 && IsLeftEdge()) || direction == 0) return;
    isTouched = false;
    targetPos = PageWidth() * static_cast<float>(direction);
    if (IsShifted()) {
        Show(direction > 0 ? nextPicture : previousPicture, true);
        isTargeted = true;
    }
}

void FullscreenPicture::MoveToIndex(int index) {
    if (IsLocked || ProcessingAnimation() || index == currentIndex || index < 0 || index >= Count()) return;
    const float page = PageWidth();
    if (index > currentIndex) {
        targetPos = page;
        // However far the jump, only one page is animated: going from 2 to 9 sets the index to 8
        // and fills the next control with 9, and ResetPictures then adds the last step. Until then
        // CurrentIndex() reports 8.
        currentIndex = centerIndex = index - 1;
        Fill(nextPicture, index);
        Show(nextPicture, true);
    } else {
        targetPos = -page;
        currentIndex = centerIndex = index + 1;
        Fill(previousPicture, index);
        Show(previousPicture, true);
    }
    isTargeted = true;
}

// An empty list asks for index -1, which MoveToIndex rejects.
void FullscreenPicture::MoveToEnd() { MoveToIndex(Count() - 1); }

} // namespace Morvane::Interface
