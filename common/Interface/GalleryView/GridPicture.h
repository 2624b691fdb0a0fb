#pragma once
#include <memory>
#include <optional>
#include <string>

#include "common/Interface/Controls/Control.h"
#include "common/Services/Media/MediaItem.h"
#include "common/Utils/Event.h"

namespace Engine {
class Texture2D;
}
namespace Morvane::Service::Media {
class IMediaDataProvider;
class MediaPicture;
class SimpleAnimator;
} // namespace Morvane::Service::Media

namespace Morvane::Interface {

class SpriteBase;

// One cell of the gallery grid or one page of the full-screen pager.
class GridPicture : public Control {
public:
    Control* special = nullptr; // an optional mark
    Event<std::string> PictureClick;
    Event<> ImageReady;

    virtual void Progress(float value) { (void)value; }
    virtual std::string Id() const { return {}; }
    bool IsSpecial() const;
    void IsSpecial(bool value);
    void OnClick(Engine::Vector2 pos) override;
};

// A cell showing an image media item through a media picture.
class GridMediaPicture : public GridPicture {
public:
    Service::Media::MediaPicture* picture = nullptr;
    Service::Media::SimpleAnimator* scaler = nullptr;
    Service::Media::ImageMediaItemPtr Media;

    // The least cell a template would make: a media picture (loader, animator
    // and sprite) filling the cell, fitted by the scale mode.
    static GridMediaPicture* Create(Engine::SceneObject* parent, int scaleMode);

    void Init(Service::Media::ImageMediaItemPtr item, Service::Media::IMediaDataProvider* provider);
    void Progress(float value) override;
    std::string Id() const override { return Media ? Media->Id() : std::string(); }
    // Shows what `other` shows now (its loaded picture, not a placeholder), until a picture of its own
    // loads: a page growing out of a cell starts as that cell.
    void ShowPictureOf(const GridMediaPicture& other);

private:
    int readySubscription_ = 0;
};

// A cell showing a texture handed to it; it owns that texture.
class GridSpritePicture : public GridPicture {
public:
    SpriteBase* image = nullptr;
    SpriteBase* dummy = nullptr;
    int scaleMode = 0;
    bool isThumbnail = true;
    Engine::Vector2 ImageSize;
    float ModeProgress = 0;

    void Init(const std::string& imageId, std::shared_ptr<Engine::Texture2D> texture);
    std::string Id() const override { return imageId; }
    void Progress(float value) override;
    void OnLayout() override;
    void OnDestroy() override;
    const std::shared_ptr<Engine::Texture2D>& Texture() const { return texture_; }

private:
    void LoadDummy();
    Engine::Vector2 lastSize;
    bool needScale = false;
    std::string imageId;
    std::shared_ptr<Engine::Texture2D> texture_, dummyTexture_;
};

} // namespace Morvane::Interface
