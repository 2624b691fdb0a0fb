#pragma once
#include "common/Interface/Controls/Button.h"
#include "common/Services/Media/MediaItem.h"
#include "platform/Scene/Ref.h"
#include "sky/SkyCalculator/CalendarEvent.h"

#include <string>

namespace Morvane::Service::Media {
class IMediaDataProvider;
class MediaPicture;
} // namespace Morvane::Service::Media

namespace Morvane::Interface {
class SpriteText;
}

namespace Morvane::Noctilo::VuvOved {
class EventBodiesPicture;
}

namespace Morvane::Noctilo {

// One cell of the night's picture grid: the event's picture, its caption, a
// selection frame and a bell for events with a reminder. Main thread only.
class DovUzevavaItem : public Interface::Button {
public:
    static constexpr const char* kTextColor = "VisibleTonightListTextColor";
    static constexpr const char* kSelectedTextColor = "VisibleTonightListSelectedTextColor";
    static constexpr const char* kPlaceholderColor = "VisibleTonightPicturePlaceholder";
    static constexpr const char* kFrameColor = "VisibleTonightSelectedFrame";

    Engine::Ref<Service::Media::MediaPicture> picture;
    // The control the picture draws in, sized to the picture's part of the cell.
    Engine::Ref<Interface::Control> pictureControl;
    Engine::Ref<Interface::SpriteText> label;
    Engine::Ref<Interface::Control> frame, bell;
    // What the cell shows while no served picture is in: the event's bodies drawn here, or its icon.
    Engine::Ref<VuvOved::EventBodiesPicture> ownPicture;

    void Awake() override;
    void Initialize(Service::Media::ImageMediaItemPtr image, Service::Media::IMediaDataProvider* provider,
                    bool hasReminder);
    std::string Text() const;
    void Text(const std::string& value);
    void LabelBorderMax(float value);
    void Selected(bool value);
    bool IsSelected() const { return _selected; }
    // Whether a served picture was handed over.
    bool HasPicture() const { return hasPicture_; }
    // The event's own picture until a served one comes; the bell as for a served picture.
    void ShowOwnPicture(const Sky::SkyCalculator::CalendarEvent& event, double jdUtc, bool hasReminder);
    // Whether the cell shows anything but its placeholder: a served picture, drawn bodies or an icon.
    bool ShowsPicture() const;

    // A cell built in code: picture area, caption, frame and bell.
    static DovUzevavaItem* Create(Engine::SceneObject* parent);
    static void RegisterComponentType();

private:
    bool _selected = false;
    bool hasPicture_ = false;
};

} // namespace Morvane::Noctilo
