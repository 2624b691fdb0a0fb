/*
 * Takes one card from spinner to playable lesson. Awake hides the title, strip and play button;
 * VideoItem stores the lesson; ApplyImage, called by the list from its stored pictures or when a
 * download ends, swaps the spinner for the button and shows the picture with its title. A tap runs
 * Play, which hands the start of the movie to the owner's fade.
 */
#include "app/Interface/NXKVideos/NXKVideoItemView.h"

#include "app/Interface/NXKVideos/NXKVideosView.h"
#include "common/Analytics/Analytics.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/CroppedSprite.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Video/VideoProvider.h"
#include "common/Network/Reachability.h"
#include "common/Utils/IAudio.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Video/FullScreenMovie.h"

namespace Morvane::Noctilo::NXKVideos {

using Interface::Video::VideoProvider;

float NXKVideoItemView::XPadding = 6.0f;

void NXKVideoItemView::RegisterComponentType() {
    Engine::ComponentRegistry::Register<NXKVideoItemView>("Morvane.Noctilo.NXKVideos.NXKVideoItemView")
        .Inherit<Interface::Control>()
        .Field("title", &NXKVideoItemView::title)
        .Field("image", &NXKVideoItemView::image)
        .Field("dimming", &NXKVideoItemView::dimming)
        .Field("playButton", &NXKVideoItemView::playButton)
        .Field("border", &NXKVideoItemView::border)
        .Field("wheel", &NXKVideoItemView::wheel)
        .Field("cropped", &NXKVideoItemView::cropped);
}

float NXKVideoItemView::CalcItemHeight(float width) {
    // A 16:9 picture inside the side padding, plus the title space: width 332 with padding 6 gives
    // 320 * 9 / 16 + 10 = 190. XPadding is shared by all cards, so rows measured before it changes
    // have to be built again.
    return (width - 2 * XPadding) * 9.0f / 16.0f + static_cast<float>(TitleSpace);
}

void NXKVideoItemView::Awake() {
    Control::Awake();
    if (playButton) playSubscription_ = playButton->OnButtonClick.Subscribe([this](Interface::Button*) { Play(); });
    // Until the thumbnail comes: the spinner, no title strip.
    if (title) title->sceneObject()->SetActive(false);
    if (dimming) dimming->sceneObject()->SetActive(false);
    if (playButton) playButton->sceneObject()->SetActive(false);
}

void NXKVideoItemView::OnLayout() {
    Control::OnLayout();
    if (dimming) dimming->DesignSize.y = get_size(true).y / 2;
}

void NXKVideoItemView::OnDestroy() {
    if (playButton) playButton->OnButtonClick.Unsubscribe(playSubscription_);
    // The list owns the texture: the card only lets go of it.
    if (image) {
        image->SetTexture(nullptr);
        // Only the card's own copy: the packaged material is shared by every sprite.
        if (image->material && image->material->name.find("InterfaceOptional@") != std::string::npos &&
            image->material->HasProperty("_MainTex"))
            image->material->SetTexture("_MainTex", nullptr);
    }
    texture_.reset();
    Control::OnDestroy();
}

void NXKVideoItemView::VideoItem(const Interface::Video::VideoItem& item) {
    videoItem_ = item;
    if (title) title->Text(item.LocalizedName);
    // A spinner already hidden means ApplyImage has run, so the button may show; while it still
    // turns, the button is left to ApplyImage.
    if (wheel && !wheel->sceneObject()->activeSelf()) {
        if (playButton) playButton->sceneObject()->SetActive(true);
    }
}

void NXKVideoItemView::ApplyImage(const std::shared_ptr<Engine::Texture2D>& texture) {
    // Done before the texture check, so a null texture still leaves a card that can be played,
    // just without picture, title and strip.
    if (wheel) wheel->sceneObject()->SetActive(false);
    if (playButton) playButton->sceneObject()->SetActive(true);
    if (!texture) return;
    texture_ = texture;
    if (image) {
        // The name tells whether the material was already replaced, so a second picture makes no
        // second copy.
        if (image->material && image->material->name.find("InterfaceOptional@") == std::string::npos) {
            if (auto packaged = Engine::Resources::Load<Engine::Material>("Materials/Interface/InterfaceOptional@1")) {
                auto copy = std::make_shared<Engine::Material>(*packaged);
                // The name has to be on the copy, since OnDestroy looks for it before clearing the
                // texture.
                copy->name = packaged->name;
                image->SetMaterial(copy, true);
            }
        }
    }
    // The cropping sprite takes the picture when the template has one; the plain image is the
    // fallback.
    if (cropped) {
        cropped->CropMode = Interface::CroppedSprite::CropX;
        cropped->SetTexture(texture);
    } else if (image) {
        image->SetTexture(texture);
    }
    if (image) image->color = Engine::Color(1, 1, 1, 1);
    if (title) title->sceneObject()->SetActive(true);
    if (dimming) dimming->sceneObject()->SetActive(true);
}

void NXKVideoItemView::Play() {
    if (!videoItem_ || !owner) return;
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    Metrics::Analytics::LogEvent("NXKMovie", "PlayItem", Metrics::AnalyticsParameters{{"Id", videoItem_->Identifier}});
    // Offline, the tap still clicks and is logged, but the screen does not darken.
    if (Network::Reachability::networkReachability() == Network::NetworkReachability::NotReachable) return;
    // The fade gets its own copy of the lesson, because the card can be destroyed with its row
    // before the fade ends.
    auto item = *videoItem_;
    // The flag is ignored, so the lesson also starts when the owner has no fade animation and
    // answers false at once.
    owner->FadeOutFadeIn([item](bool) {
        auto* provider = VideoProvider::Instance();
        if (!provider) return;
        provider->PrepareVideoToPlay(&item, [](std::optional<std::string> url) {
            if (url && !url->empty()) Engine::FullScreenMovie::Play(*url);
        });
    });
}

} // namespace Morvane::Noctilo::NXKVideos
