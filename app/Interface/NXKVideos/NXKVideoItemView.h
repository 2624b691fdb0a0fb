#pragma once
#include <memory>
#include <optional>

#include "common/Interface/Controls/Control.h"
#include "common/Interface/Video/VideoItem.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Texture2D;
}

namespace Morvane::Interface {
class Button;
class CroppedSprite;
class Sprite;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Noctilo::NXKVideos {

class NXKVideosView;

// One lesson's card: its thumbnail under a dimmed strip with the title, and
// the spinner or the play button in the middle. Main thread only.
class NXKVideoItemView : public Interface::Control {
public:
    static constexpr int TitleSpace = 10;
    static constexpr float BaseXPadding = 20.0f;
    // 16 while the screen is laid out in portrait.
    static float XPadding;

    static void RegisterComponentType();

    Engine::Ref<Interface::SpriteText> title;
    Engine::Ref<Interface::Sprite> image;
    Engine::Ref<Interface::Control> dimming;
    Engine::Ref<Interface::Button> playButton;
    Engine::Ref<Interface::Control> border;
    Engine::Ref<Interface::Control> wheel;
    Engine::Ref<Interface::CroppedSprite> cropped;
    Engine::Ref<NXKVideosView> owner;

    // The card's height for one column w points wide.
    static float CalcItemHeight(float width);

    void Awake() override;
    void OnLayout() override;
    void OnDestroy() override;

    const std::optional<Interface::Video::VideoItem>& VideoItem() const { return videoItem_; }
    void VideoItem(const Interface::Video::VideoItem& item);
    void ApplyImage(const std::shared_ptr<Engine::Texture2D>& texture);
    // The play button's tap.
    void Play();

private:
    std::optional<Interface::Video::VideoItem> videoItem_;
    std::shared_ptr<Engine::Texture2D> texture_;
    int playSubscription_ = 0;
};

} // namespace Morvane::Noctilo::NXKVideos
