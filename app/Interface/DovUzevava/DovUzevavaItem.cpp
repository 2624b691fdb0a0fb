#include "app/Interface/DovUzevava/DovUzevavaItem.h"

#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Services/Media/MediaPicture/MediaPicture.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Text/Font.h"

namespace Morvane::Noctilo {

void DovUzevavaItem::Awake() {
    Interface::Button::Awake();
    // No bell until the picture is in.
    if (bell) bell->SetActive(false);
    if (frame) frame->SetActive(_selected);
}

void DovUzevavaItem::Initialize(Service::Media::ImageMediaItemPtr image, Service::Media::IMediaDataProvider* provider,
                                bool hasReminder) {
    hasPicture_ = image != nullptr;
    if (picture) picture->Initialize(std::move(image), provider);
    if (bell) bell->SetActive(hasReminder);
}

std::string DovUzevavaItem::Text() const { return label ? label->Text() : std::string(); }

void DovUzevavaItem::Text(const std::string& value) {
    if (label) label->Text(value);
}

void DovUzevavaItem::LabelBorderMax(float value) {
    if (label) label->BorderMax.y = value;
}

void DovUzevavaItem::Selected(bool value) {
    _selected = value;
    if (frame) frame->SetActive(value);
    if (!label) return;
    label->colorTag = value ? kSelectedTextColor : kTextColor;
    auto& styles = Interface::Styles::Instance();
    Interface::UIUtils::ColorizeRecursively(label->sceneObject(),
                                            [&styles](const std::string& k) { return styles.ColorByKey(k); });
}

namespace {

// A flat fill of one style colour.
Interface::Sprite9* Flat(Engine::SceneObject* parent, const char* name, const char* colorTag, float z) {
    auto* node = Engine::SceneObject::Create(name, parent);
    node->SetLayer(parent->layer());
    node->transform()->SetLocalPosition({0, 0, z});
    auto* fill = node->AddComponent<Interface::Sprite9>();
    fill->material = Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1");
    fill->uv_left = 54, fill->uv_top = 6, fill->uv_width = 4, fill->uv_height = 4;
    fill->uv_size = {64, 64};
    fill->colorTag = colorTag;
    if (fill->material) fill->SetMaterial(fill->material);
    return fill;
}

} // namespace

DovUzevavaItem* DovUzevavaItem::Create(Engine::SceneObject* parent) {
    using Interface::Control;
    auto* node = Engine::SceneObject::Create("DovUzevavaItem", parent);
    auto* pictureControl = Engine::SceneObject::Create("Picture", node)->AddComponent<Control>();
    pictureControl->Anchor = {Control::MIN_SIDE, Control::MAX_SIDE};
    // Shown until a picture covers it, and for good where none is served.
    auto* placeholder = Flat(pictureControl->sceneObject(), "Placeholder", kPlaceholderColor, 0.1f);
    placeholder->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto* text = Engine::SceneObject::Create("Label", node)->AddComponent<Interface::SpriteText>();
    text->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    text->DesignSize.y = 22;
    text->font.font = Engine::Font::Default();
    text->BaseCharacterSize(13);
    text->TruncateMode = Interface::SpriteText::TruncateModeType::Truncate;
    text->sceneObject()->transform()->SetLocalPosition({0, 0, -0.2f});
    text->colorTag = kTextColor;
    // The selection: a bar along the picture's lower edge.
    auto* frameControl = Flat(pictureControl->sceneObject(), "Frame", kFrameColor, -0.1f);
    frameControl->Anchor = {Control::BOTH_SIDE, Control::MIN_SIDE};
    frameControl->DesignSize.y = 3;
    auto* bellControl = Engine::SceneObject::Create("Bell", node)->AddComponent<Control>();
    bellControl->Anchor = {Control::MAX_SIDE, Control::MAX_SIDE};
    bellControl->DesignSize = {20, 20};
    auto* item = node->AddComponent<DovUzevavaItem>();
    item->pictureControl = pictureControl;
    item->label = text;
    item->frame = frameControl;
    item->bell = bellControl;
    // Drawn by the interface camera as the grid is.
    node->SetLayerRecursively(parent->layer());
    frameControl->SetActive(false);
    bellControl->SetActive(false);
    return item;
}

void DovUzevavaItem::RegisterComponentType() {
    Engine::ComponentRegistry::Register<DovUzevavaItem>("Morvane.Noctilo.DovUzevava.DovUzevavaItem")
        .Inherit<Interface::Button>()
        .Field("picture", &DovUzevavaItem::picture)
        .Field("pictureControl", &DovUzevavaItem::pictureControl)
        .Field("label", &DovUzevavaItem::label)
        .Field("frame", &DovUzevavaItem::frame)
        .Field("bell", &DovUzevavaItem::bell);
}

} // namespace Morvane::Noctilo
