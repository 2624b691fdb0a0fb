#pragma once
#include <memory>
#include <optional>
#include <string>

#include "common/Interface/Controls/Control.h"
#include "common/Interface/Controls/ScalerHelper.h"
#include "common/Utils/Event.h"

namespace Engine {
class Material;
class Texture2D;
} // namespace Engine

namespace Morvane::Interface {

class IPictureSource;
class SpriteBase;

// One picture of the content feeds: a placeholder, then the thumbnail, then
// (when asked for) the full image, fitted into its sprite by a scale mode.
// Answers for an earlier media id are ignored. Main thread only.
class GalleryPicture : public Control {
public:
    std::optional<std::string> imageId;
    Event<> imageUpdated;
    IPictureSource* pictureProvider = nullptr;
    bool isThumb = true;
    int imageMode = SCALE_FILL;
    float modeProgress = 0;
    Engine::Vector2 imageSize; // pixels
    std::shared_ptr<Engine::Material> maskMaterial;
    bool _isThumbMasked = false;
    SpriteBase* imageSprite = nullptr;
    std::shared_ptr<Engine::Material> _dummyMaterial, dummyMaterial;
    std::shared_ptr<Engine::Material> _imageMaterial, imageMaterial;
    bool isDummy = true;
    std::function<void(const std::string&)> OnPictureClick;

    void Awake() override;
    void OnClick(Engine::Vector2 pos) override;
    void OnLayout() override;

    void Initialize(IPictureSource* source, std::optional<std::string> id, bool isThumbMasked = false);
    const std::optional<std::string>& ImageId() const { return imageId; }
    void ImageId(std::optional<std::string> id);
    bool IsThumb() const { return isThumb; }
    void IsThumb(bool value);
    bool HasMedia() const;
    int ImageMode() const { return imageMode; }
    void ImageMode(int mode);
    Engine::Vector2 ImageSize() const { return imageSize; }
    void ImageSize(Engine::Vector2 size);
    bool IsThumbMasked() const { return _isThumbMasked; }
    void IsThumbMasked(bool value) { _isThumbMasked = value; }
    std::shared_ptr<Engine::Material> DummyMaterial(bool thumb);
    std::shared_ptr<Engine::Material> ImageMaterial();
    void DestroyTexture();

private:
    void ShowDummy();
    void ChooseMaterial(bool masked);
    void OnThumb(const std::string& mediaId, std::shared_ptr<Engine::Texture2D> texture);
    void OnImage(const std::string& mediaId, std::shared_ptr<Engine::Texture2D> texture);
    // Shows a texture that answers the current id; false when it is ignored.
    bool Show(const std::string& mediaId, const std::shared_ptr<Engine::Texture2D>& texture, bool masked);
    void Request(bool thumb);
};

} // namespace Morvane::Interface
