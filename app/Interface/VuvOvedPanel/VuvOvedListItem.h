#pragma once
#include <functional>
#include <memory>
#include <string>

#include "common/Interface/Controls/Control.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Scene/Ref.h"

namespace Morvane {
class EngineAnimatedFloat;
}
namespace Morvane::Interface {
class Sprite9;
class SpriteText;
} // namespace Morvane::Interface
namespace Morvane::Sky {
class ITimeProvider;
class SkyObject;
} // namespace Morvane::Sky

namespace Morvane::Noctilo::VuvOved {

class IVuvOvedProvider;
class VuvOvedAppearancesControl;

// One entry of the Vuv Oved list: picture frame, title, short comment and the
// day's events in short form. It refreshes at most once per minute of its
// clock, shrinks while pressed and reports a tap. The picture itself belongs
// to the body picture component placed in `_image`; the entry only sizes and
// places its frame. Main thread.
class VuvOvedListItem : public Interface::Control {
public:
    using ExpandButtonClickHandler = std::function<void()>;

    Engine::Ref<Interface::Sprite9> _background, _shadowTop;
    Engine::Ref<Interface::Control> _content, _image;
    Engine::Ref<Interface::SpriteText> _title, _comment;
    Engine::Ref<VuvOvedAppearancesControl> _appearancesControl;
    Engine::Ref<Interface::Control> _expandButton;
    std::string _colorTag;
    // Layout pairs: first at the narrowest entry, second at the widest.
    Engine::Vector2 _titleHeight, _itemWidth, _itemHeight, _backgroundHeight, _backgroundBorderMaxY, _imageSize,
        _imageBorderMaxY, _imageBorderMinX, _titleBorderMaxY, _titleFontSize;
    float _titleSpace = 0;
    Engine::Vector2 _commentBorderMaxY, _appearancesBorderMaxY;
    float _zoomAnimationDuration = 0.05f;
    float _pressScale = 0.97f;

    ExpandButtonClickHandler ExpandButtonClick;

    VuvOvedListItem();
    ~VuvOvedListItem() override;

    void Awake() override;
    void OnDestroy() override;

    void SetState(const std::shared_ptr<Sky::SkyObject>& skyObject, Sky::ITimeProvider* timeProvider,
                  IVuvOvedProvider* vuvOvedProvider);
    void LayoutControl(float width);
    void OnTimeChanged(double jdUtc);

    void OnBegin(Engine::Vector2 pos) override;
    void OnEnd() override;
    void OnClick(Engine::Vector2 pos) override;
    void OnLayout() override;

    Interface::Sprite9* Background() const { return _background.get(); }
    Interface::Control* Image() const { return _image.get(); }
    // The body's picture under the frame, when the template has one: this entry's body at its date.
    void ShowPicture();
    Interface::Control* ExpandButton() const { return _expandButton.get(); }
    Interface::SpriteText* Title() const { return _title.get(); }
    Interface::SpriteText* Comment() const { return _comment.get(); }
    VuvOvedAppearancesControl* AppearancesControl() const { return _appearancesControl.get(); }
    const std::shared_ptr<Sky::SkyObject>& SkyObject() const { return skyObject_; }
    double LastJd() const { return lastJd_; }

    static void RegisterComponentType();

private:
    void Unsubscribe();

    std::shared_ptr<Sky::SkyObject> skyObject_;
    IVuvOvedProvider* vuvOvedProvider_ = nullptr;
    Sky::ITimeProvider* timeProvider_ = nullptr;
    int timeChangedId_ = 0;
    double lastJd_ = 0;
    float width_ = 0;
    std::unique_ptr<EngineAnimatedFloat> zoomProgress_;
};

} // namespace Morvane::Noctilo::VuvOved
