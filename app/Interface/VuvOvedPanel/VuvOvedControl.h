#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/Interface/VuvOvedPanel/VuvOvedControlAnimation.h"
#include "app/Interface/VuvOvedPanel/VuvOvedPanel.h"
#include "app/Interface/VuvOvedPanel/VuvOvedSharing.h"
#include "common/Interface/Controls/Control.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector4.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class Button;
class SpriteText;
} // namespace Morvane::Interface
namespace Morvane::Sky {
class ITimeProvider;
class SkyObject;
} // namespace Morvane::Sky
namespace Morvane::Noctilo {
class GraphContainer;
}

namespace Morvane::Noctilo::VuvOved {

class IVuvOvedProvider;
class VuvOvedAltAzmRaDecControl;
class VuvOvedAppearancesControl;
class VuvOvedListItem;
class VuvOvedObjectPhotoImage;

// The expanded card of one Vuv Oved object over the list: title between the
// share and collapse buttons, the detailed comment, angular size and
// magnitude, the picture, the day's events in long form, the altitude graph
// and the coordinates. It grows out of its entry and shrinks back into it;
// while hidden its node is inactive. Follows the panel's clock: values each
// minute, events each local day. Main thread.
class VuvOvedControl : public Interface::Control, public IVuvOvedCard {
public:
    Engine::Ref<Interface::Control> _contentControl, _leftControl, _rightControl, _background, _shadow, _bottomShadow;
    Engine::Ref<Interface::Button> _shareButton;
    Engine::Ref<Interface::Control> _expandButtonFake;
    Engine::Ref<Interface::Button> _collapseButton, _title;
    Engine::Ref<Interface::SpriteText> _titleNormal, _titlePressed, _titleFake, _comment, _commentFake;
    Engine::Ref<Interface::Control> _angularSizeMagnitudeControl, _angularSizeControl, _magnitudeControl;
    Engine::Ref<Interface::SpriteText> _angularSizeSymbol, _angularSizeText, _magnitudeSymbol, _magnitudeText;
    Engine::Ref<VuvOvedObjectPhotoImage> _image;
    Engine::Ref<Interface::Control> _imageSprite;
    Engine::Ref<VuvOvedAppearancesControl> _appearancesControl;
    Engine::Ref<GraphContainer> _graphContainer;
    Engine::Ref<Interface::Control> _graphControl, _graphGradientContainer;
    Engine::Ref<VuvOvedAltAzmRaDecControl> _altAzmRaDecControl;

    float _minContentBorder = 16;
    float _buttonBorderX = 8;
    Engine::Vector2 _titleHeight{28, 52};
    float _commentBorderX = 16;
    std::string _colorTag = "vuvOved";
    float _angularSizeMagnitudeSpace = 12;
    Engine::Vector2 _width{600, 1000};
    Engine::Vector4 _height{500, 900, 300, 700};
    Engine::Vector2 _topButtonsBorderMaxY{8, 14}, _titleFontSize{20, 28}, _titleBorderMaxY{12, 18},
        _commentFontSize{13, 16}, _commentBorderMaxY{6, 12}, _sizeMagnitudeBorderMaxY{6, 12}, _imageSize{96, 160},
        _imageBorderMaxY{8, 20};
    Engine::Vector4 _graphBorderMaxY{8, 16, 8, 16}, _altAzmRaDecBorderMaxY{8, 16, 8, 16};
    // Stage times (shadow, width, height, alpha) and (morphing 1, morphing 2, texts) of each direction.
    Engine::Vector4 _expandTimes{0.15f, 0.3f, 0.3f, 0.2f}, _collapseTimes{0.15f, 0.3f, 0.3f, 0.2f};
    Engine::Vector3 _expandMorphTimes{0.3f, 0.3f, 0.3f}, _collapseMorphTimes{0.3f, 0.3f, 0.3f};

    // The animation notice, passed to the animator.
    VuvOvedAnimationHandler StartEndAnimation;
    // Hands an object and a date to a share flow of the caller's; absent, the capture service's.
    std::function<void(const std::shared_ptr<Sky::SkyObject>&, double)> Share;

    VuvOvedControl();
    ~VuvOvedControl() override;

    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;

    // IVuvOvedCard.
    void Init(Sky::ITimeProvider* timeProvider) override;
    bool IsAnimating() const override { return animator_.IsAnimating(); }
    bool IsShown() const override;
    void Expand(int index, const std::shared_ptr<Sky::SkyObject>& skyObject, Interface::Control* row,
                VuvOvedListItem* entry) override;
    void Close() override;
    void UnloadResources() override;

    void SetProvider(IVuvOvedProvider* provider) { provider_ = provider; }
    // The backdrop behind the card, which fades with it.
    void SetBackdrop(Interface::Control* backdrop);
    void SetState(const std::shared_ptr<Sky::SkyObject>& skyObject, IVuvOvedProvider* vuvOvedProvider);
    void StartAnimation(Interface::Control* parentListItem, VuvOvedListItem* vuvOvedListItem, bool expand);
    void UpdateAnimationParams(Interface::Control* parentListItem, VuvOvedListItem* vuvOvedListItem);
    AnimationParams GetAnimationParams(Interface::Control* parentListItem, VuvOvedListItem* vuvOvedListItem);
    void LayoutControl(Engine::Vector2 areaSize);

    void OnTimeChanged(double jdUtc);
    void OnDayChanged(double jdUtc);
    void ShareClick();
    void CollapseClick();

    VuvOvedControlAnimator& Animator() { return animator_; }
    double LastJd() const { return lastJd_; }
    const std::shared_ptr<Sky::SkyObject>& ShownObject() const { return skyObject_; }
    bool AppearancesPending() const { return needUpdateAppearances_; }

    static void RegisterComponentType();

private:
    void Unsubscribe();
    void UpdateBlocks(const std::string& colorKey);
    void LayoutLeftPart(float w, float t);
    void LayoutRightPart(float w, float t);
    // The card's laid-out geometry as the second values of the animation.
    void StoreCardParams();
    void PlayClick();
    bool IsPortrait() const;

    VuvOvedControlAnimator animator_;
    VuvOvedShareFlow shareFlow_;
    AnimationParams cardParams_;
    Sky::ITimeProvider* timeProvider_ = nullptr;
    IVuvOvedProvider* provider_ = nullptr;
    std::shared_ptr<Sky::SkyObject> skyObject_;
    Interface::Control* backdrop_ = nullptr;
    Interface::Control* parentListItem_ = nullptr;
    VuvOvedListItem* vuvOvedListItem_ = nullptr;
    std::string objectNameValue_;
    int timeChangedId_ = 0, dayChangedId_ = 0;
    bool expand_ = false;
    bool needLayout_ = true;
    Engine::Vector2 prevSize_;
    bool needUpdateAnimationParams_ = false, needUpdateAppearances_ = false;
    double lastJd_ = 0;
    float rightWidth_ = 0;
};

} // namespace Morvane::Noctilo::VuvOved
