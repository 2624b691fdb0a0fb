/*
 * Builds one picture cell and switches it between the states it can show. Create assembles the
 * nodes in code; the list then places the cell, calls ShowOwnPicture for the cell's own drawing,
 * and Initialize when a served image arrives. hasPicture_ decides between the two: while it is
 * set, ShowOwnPicture does nothing. Selection changes only the bar and the caption's colour tag.
 * Parts that a cell may lack are tested for null before use.
 */
#include "app/Interface/DovUzevava/DovUzevavaItem.h"

#include "app/Interface/Vuvoved/ObjectPhoto/EventBodiesPicture.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Services/Media/MediaPicture/MediaPicture.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/Font.h"

#include <cmath>
#include <memory>

namespace Morvane::Noctilo {

void DovUzevavaItem::Awake() {
    Interface::Button::Awake();
    // No bell until the picture is in.
    if (bell) bell->SetActive(false);
    // The bar follows the flag, so a selection made before the cell wakes is kept.
    if (frame) frame->SetActive(_selected);
}

// hasPicture_ follows the last call: a null image clears it, after which ShowOwnPicture may draw
// again. The own drawing is cleared only when there is a picture part to take its place, so a cell
// lacking one keeps what it shows.
void DovUzevavaItem::Initialize(Service::Media::ImageMediaItemPtr image, Service::Media::IMediaDataProvider* provider,
                                bool hasReminder) {
    hasPicture_ = image != nullptr;
    // A served picture takes the cell's own place where the cell can show it.
    if (hasPicture_ && picture && ownPicture) ownPicture->Clear();
    if (picture) picture->Initialize(std::move(image), provider);
    if (bell) bell->SetActive(hasReminder);
}

void DovUzevavaItem::ShowOwnPicture(const Sky::SkyCalculator::CalendarEvent& event, double jdUtc, bool hasReminder) {
    // A late call must not draw over a served picture.
    if (hasPicture_ || !ownPicture) return;
    // Show comes first because the bell test below asks what it has produced.
    ownPicture->Show(event, jdUtc);
    // Bodies still loading come in a few frames: their cell is not left without its bell.
    if (bell) bell->SetActive(hasReminder && (ownPicture->HasPicture() || !ownPicture->ShownBodies().empty()));
}

bool DovUzevavaItem::ShowsPicture() const { return hasPicture_ || (ownPicture && ownPicture->HasPicture()); }

std::string DovUzevavaItem::Text() const { return label ? label->Text() : std::string(); }

void DovUzevavaItem::Text(const std::string& value) {
    if (label) label->Text(value);
}

// The label hangs from the cell's top side, so this is its distance from there: under a picture 90
// high, a value of 94 leaves a gap of 4.
void DovUzevavaItem::LabelBorderMax(float value) {
    if (label) label->BorderMax.y = value;
}

// The flag is stored even when the cell has no frame or label, so IsSelected stays right. The tag
// is only a key; ColorizeRecursively resolves it through the styles for the caption's node.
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
    // The node takes its parent's layer, and z orders it within the parent: smaller values lie in
    // front, as with the placeholder at 0.1 and the selection bar at -0.1.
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

// A bell on a dark disc, drawn once: the fonts carry no bell glyph.
std::shared_ptr<Engine::Texture2D> BellTexture() {
    // Cells share one texture while somebody holds it. The weak reference does not keep it alive,
    // so after the last owner lets go the next call draws it again.
    static std::weak_ptr<Engine::Texture2D> kept;
    if (auto t = kept.lock()) return t;
    constexpr int n = 32, ss = 4;
    // Tells whether a point lies in the bell, with y running down: a knob, a dome, a clapper, a
    // flaring body and a rim. The body's half-width grows from 6 at y = 13 to 9.5 at y = 22; at y
    // = 17.5 it is 6 + 4.5 / 9 * 3.5 = 7.75.
    auto inside = [](float x, float y) {
        auto circle = [x, y](float cx, float cy, float r) {
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
        };
        if (circle(16, 6.5f, 1.8f) || circle(16, 13, 6) || circle(16, 25.5f, 2.6f)) return true;
        if (y >= 13 && y <= 22) return std::abs(x - 16) <= 6 + (y - 13) / 9 * 3.5f;
        return y > 22 && y <= 24 && std::abs(x - 16) <= 11;
    };
    auto texture = std::make_shared<Engine::Texture2D>(n, n, Engine::TextureFormat::RGBA32, false);
    for (int py = 0; py < n; ++py)
        for (int px = 0; px < n; ++px) {
            int bellHits = 0, discHits = 0;
            for (int i = 0; i < ss; ++i)
                for (int j = 0; j < ss; ++j) {
                    // Each pixel is sampled at 16 points, at offsets 0.125, 0.375, 0.625 and 0.875
                    // both ways, so edges come out smooth.
                    const float x = px + (i + 0.5f) / ss, y = py + (j + 0.5f) / ss;
                    if (inside(x, y)) ++bellHits;
                    if ((x - 16) * (x - 16) + (y - 16) * (y - 16) <= 15.5f * 15.5f) ++discHits;
                }
            const float b = float(bellHits) / (ss * ss), d = float(discHits) / (ss * ss);
            // White over a dark disc; the sprite's colour tints the white.
            const float a = b + (1 - b) * d * 0.7f;
            // Colour is divided by alpha because the bell's share must survive blending. With b =
            // 0.5 and d = 1, a is 0.85 and v about 0.59, and v * a gives 0.5 again. Corner pixels
            // have a = 0 and skip the division.
            const float v = a > 0 ? b / a : 0;
            // Rows of a texture run from the bottom.
            texture->SetPixel(px, n - 1 - py, Engine::Color(v, v, v, a));
        }
    texture->Apply(false);
    kept = texture;
    return texture;
}

} // namespace

// Children are made before the item component and handed to its fields at the end. The depths keep
// the order from back to front: placeholder 0.1, own picture 0.05, bar -0.1, caption -0.2, bell
// -0.3. The size of the picture area is left to the caller.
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
    bellControl->BorderMax = {4, 4};
    bellControl->sceneObject()->transform()->SetLocalPosition({0, 0, -0.3f});
    auto* bellNode = Engine::SceneObject::Create("Glyph", bellControl->sceneObject());
    auto* glyph = bellNode->AddComponent<Interface::Sprite>();
    glyph->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    glyph->material = Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1");
    if (glyph->material) glyph->SetMaterial(glyph->material);
    glyph->uv_left = glyph->uv_top = 0;
    // The rectangle covers the whole bell texture, so it must change together with n in
    // BellTexture.
    glyph->uv_width = glyph->uv_height = glyph->uv_size.x = glyph->uv_size.y = 32;
    glyph->colorTag = kFrameColor;
    glyph->SetTexture(BellTexture());
    auto* item = node->AddComponent<DovUzevavaItem>();
    // Over the placeholder, under the selection bar.
    item->ownPicture = VuvOved::EventBodiesPicture::Create(pictureControl->sceneObject(), 0.05f);
    item->pictureControl = pictureControl;
    item->label = text;
    item->frame = frameControl;
    item->bell = bellControl;
    // Drawn by the interface camera as the grid is.
    node->SetLayerRecursively(parent->layer());
    // The fields were still empty when the component was added, so the bar and bell are switched
    // off here and not left to Awake.
    frameControl->SetActive(false);
    bellControl->SetActive(false);
    return item;
}

// The strings are the names templates use for these fields, so renaming one breaks the templates
// that hold it. ownPicture is not among them; Create sets it.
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
