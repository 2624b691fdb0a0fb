#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/Interface/VuvOvedPanel/VuvOvedDayInfo.h"
#include "common/CaptureScreenshotManager.h"
#include "common/Interface/Controls/Control.h"
#include "common/SharingStates.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Routine.h"

namespace Morvane::Interface {
class SpriteText;
}
namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo::VuvOved {

class IVuvOvedProvider;
class VuvOvedObjectPhotoImage;
class VuvOvedSharing;

// What the share card shows: one object on the day of a moment.
class VuvOvedSharingState : public BaseSharingState<VuvOvedSharing> {
public:
    VuvOvedSharingState(std::shared_ptr<Sky::SkyObject> object, double jdUtc);
    std::shared_ptr<Sky::SkyObject> Object;
    double Jd = 0;
};

// One line pair of the share card: a coloured event label with its local
// time over the azimuth, or the sentence of a day without events.
class VuvOvedSharingAppearanceControl : public Interface::Control {
public:
    Engine::Ref<Interface::SpriteText> _title, _time, _azm;
    std::string _colorTag = "vuvOved";
    float _textOffset = 6;

    void SetState(const std::shared_ptr<Sky::SkyObject>& skyObject, const VuvOvedAppearance& appearance,
                  bool isShortFormat, IVuvOvedProvider& provider);
    void SetState(const std::shared_ptr<Sky::SkyObject>& skyObject, VuvOvedDayType dayType, IVuvOvedProvider& provider);
    // Measures the shown lines at `width` and takes their height.
    void Measure(float width);

    static void RegisterComponentType();

private:
    void Clear(const std::shared_ptr<Sky::SkyObject>& skyObject, IVuvOvedProvider& provider);

    std::string azmValue_, objectNameValue_;
};

// The 1080 x 1350 picture of an object's day that the share button sends:
// title, place and date, comment with size and magnitude, the day's events
// with azimuths and the object's picture. Made, filled, laid out and drawn
// once by the capture service. Main thread.
class VuvOvedSharing : public BaseSharing {
public:
    static constexpr float ImageSizeCoef = 0.32f;
    static constexpr float ImageSizeCoefForDeepSpace = 0.4f;

    Engine::Ref<Interface::SpriteText> _title;
    Engine::Ref<Interface::Control> _topBarControl;
    Engine::Ref<Interface::SpriteText> _location, _time;
    Engine::Ref<Interface::Control> _infoBlock;
    Engine::Ref<Interface::SpriteText> _comment, _angularSize, _magnitude;
    Engine::Ref<Interface::Control> _apearancesControl;
    std::vector<Engine::Ref<VuvOvedSharingAppearanceControl>> _apearanceControls;
    Engine::Ref<VuvOvedObjectPhotoImage> _image;
    std::string _colorTagPrefix = "vuvOved";
    std::string _highlightedTextColorTag = "Accent";
    int _expectedTitleHeight = 120;
    int _contentOffset = 28;
    int _magnitudeLeftOffset = 32;
    int _apearanceControlOffset = 24;
    int _minOffsetForRightImage = 280, _minOffsetForCenterImage = 320;
    int _imageWidth = 340;
    int _imageBorderMinX = 480;

    void SetState(std::shared_ptr<IPanelState> panelState, bool isPreview) override;
    void Init(const std::shared_ptr<VuvOvedSharingState>& state);
    void SetTopBlock();
    void SetInfoBlock();
    void SetApearances();
    void SetImage();
    void OnLayout();

    bool IsNormalDay() const { return _isNormalDay; }
    const std::shared_ptr<VuvOvedSharingState>& State() const { return _state; }

    // "<color=#rrggbbaa>label</color> value" in the colour of `colorTag`; nothing for an empty value.
    static void UpdateColorizedText(Interface::SpriteText& spriteText, const std::string& colorizedText,
                                    const std::string& textValue, const std::string& colorTag);
    static void RegisterComponentType();

private:
    // Ready once the body's picture can be shot, and a frame after it was: the capture follows the notice at once.
    Engine::Routine WaitForPicture();

    std::shared_ptr<VuvOvedSharingState> _state;
    IVuvOvedProvider* _vuvOvedProvider = nullptr;
    bool _isNormalDay = false;
};

// The share action of the object card: the card's object and date through the
// registered capture service to the sharing manager, which it keeps for the
// share that follows. `transitInProgress` drops a capture that ends while
// panels change.
class VuvOvedShareFlow {
public:
    bool Share(const std::shared_ptr<Sky::SkyObject>& object, double jdUtc, std::function<bool()> transitInProgress);

private:
    std::shared_ptr<SharingManager> manager_;
};

} // namespace Morvane::Noctilo::VuvOved
