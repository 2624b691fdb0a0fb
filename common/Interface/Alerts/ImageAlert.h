#pragma once
#include <memory>
#include <string>

#include "common/Interface/Alerts/Alert.h"
#include "common/Interface/Controls/CroppedSprite.h"
#include "common/Interface/Controls/MaskedSprite.h"
#include "platform/Rendering/Texture2D.h"

namespace Morvane::Interface::Alerts {

// An alert with a square picture above its text in portrait and beside it in
// landscape; the box keeps a 1:2 shape turned with the screen. A picture it
// loaded from a path is its own and is let go when it closes; a texture handed
// in by a caller stays the caller's. Sizes in points. Main thread.
class ImageAlert : public Alert {
public:
    static constexpr float PreferedAspect = 2;

    Engine::Ref<MaskedSprite> image;
    Engine::Ref<CroppedSprite> imageControl;
    Engine::Ref<Control> buttonsControl;
    float spaces = 20;
    float innerBorder = 26;

    void Awake() override;
    void DidClose() override;
    void UpdateLayout() override {}
    void UpdateInnerLayout() override;
    void SetAlertBoxSizes(float X, float Y, float bx, float by) override;
    Engine::Vector2 ExpectedDefaultSize(float X, float Y, float bx, float by);

    std::shared_ptr<Engine::Texture2D> ImageTexture() const { return _imageTexture; }
    // A caller's texture: shown, never destroyed by the alert.
    void ImageTexture(std::shared_ptr<Engine::Texture2D> texture);
    const std::string& ImagePath() const { return _imagePath; }
    // Loads the picture; the alert owns what it loads.
    void ImagePath(const std::string& path);
    bool OwnsTexture() const { return ownsTexture_; }

private:
    void ShowTexture(std::shared_ptr<Engine::Texture2D> texture, bool owned);
    void ReleaseTexture();
    void LayoutPicture(bool portrait);
    void LayoutButtons();
    void LayoutMessage(bool portrait);

    float _initialImageMaskSize = 0;
    float _initialImageBorder = 0;
    std::shared_ptr<Engine::Texture2D> _imageTexture;
    std::string _imagePath;
    bool ownsTexture_ = false;
};

} // namespace Morvane::Interface::Alerts
