/*
 * Builds the news screen's pages in code and registers the component types and row templates they
 * use. Register comes first: it gives the row and its picture the builders that
 * NewsFeedList::CreateItem later reaches by path. CreateFeedControl and CreateDetail each assemble
 * a page on an inactive node, fill in the control's pointers, switch the node on and apply the
 * styles. The detail page also takes a header background and a gallery picture from loaded
 * templates, and is still built when either is missing.
 */
#include "common/Interface/NewsFeedView/NewsFeedTemplates.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/Interface/Controls/PointerFields.h"
#include "common/Interface/Controls/SafeZoneControl.h"
#include "common/Interface/Controls/ShaderFields.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/NewsFeedView/Blocks/BlockTemplates.h"
#include "common/Interface/NewsFeedView/BlurredSequentialView.h"
#include "common/Interface/NewsFeedView/DetailBackrounds.h"
#include "common/Interface/NewsFeedView/NewsFeedControl.h"
#include "common/Interface/NewsFeedView/NewsFeedDetail.h"
#include "common/Interface/NewsFeedView/NewsFeedPicture.h"
#include "common/Interface/TemplateParts.h"
#include "common/Services/Gallery/PictureProvider.h"
#include "common/Services/Media/MediaPicture/AlphaAnimator.h"
#include "common/Services/Media/MediaPicture/Loader.h"
#include "common/Services/Media/MediaPicture/MediaPicture.h"
#include "common/Services/Media/MediaPicture/SimpleAnimator.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/Font.h"

namespace Morvane::Interface::NewsFeed {

namespace {

using Engine::SceneObject;

using TemplateParts::Child;
using TemplateParts::Label;

// The middle piece's fade: opaque at its top, clear at its bottom, filled in by "_Full".
std::shared_ptr<Engine::Texture2D> FadeTexture() {
    // Dividing by kRows - 1 lets the last row reach full alpha: each row adds 255 / 15 = 17, so
    // row 0 has 0, row 7 has 119 and row 15 has 255. Dividing by kRows would stop at 239.
    constexpr int kRows = 16;
    auto fade = std::make_shared<Engine::Texture2D>(1, kRows, Engine::TextureFormat::RGBA32, false);
    std::vector<Engine::Color32> pixels;
    for (int y = 0; y < kRows; ++y) {
        pixels.emplace_back(255, 255, 255, static_cast<std::uint8_t>(255 * y / (kRows - 1)));
    }
    fade->SetPixels32(pixels);
    fade->Apply();
    return fade;
}

// The header background of the shipped template, between the page's sheet and
// its list; its picture is the article's, delivered like the main one.
// The gallery picture that stands in for an article without a picture of its
// own, in the article's picture place.
void PlaceGalleryPicture(NewsFeedDetailInfo* info) {
    // Needs info's _pictureControl, because the copy becomes its child. Without that control or
    // the template, _galleryPicture and ShowGalleryMedia stay as they were.
    auto original = info->_pictureControl ? Engine::Template::Load(NewsFeedTemplates::GalleryPicturePath) : nullptr;
    if (!original) return;
    SceneObject* copy = Engine::Instantiate(original, info->_pictureControl->transform());
    // The copy starts hidden, and nothing in this function switches it on, so an article with its
    // own picture does not show it as well.
    copy->SetActive(false);
    auto* picture = copy->GetComponent<NewsFeedPicture>();
    if (!picture) return;
    picture->BorderMin.y = info->_spacing.inList;
    info->_galleryPicture = picture;
    // The provider is read from info on every call, so one set after the page was built is still
    // used. Both captures are bare pointers: the callback must not be called once the page or this
    // picture is destroyed.
    info->ShowGalleryMedia = [info, picture](const std::string& mediaId) {
        picture->Initialize(info->_galleryPictures, mediaId);
    };
}

void PlaceHeaderBackground(NewsFeedDetail* detail) {
    auto original = Engine::Template::Load(NewsFeedTemplates::HeaderBackgroundPath);
    if (!original) return;
    SceneObject* copy = Engine::Instantiate(original, detail->transform());
    // A larger z lies further back: 0.02 puts the pieces in front of the page's sheet, which
    // CreateDetail sets at 0.05, and behind the article, which keeps its default depth.
    copy->transform()->SetLocalPosition(Engine::Vector3(0, 0, 0.02f));
    auto* backgrounds = copy->GetComponent<DetailBackrounds>();
    auto* picture = backgrounds && backgrounds->top
                        ? backgrounds->top->sceneObject()->GetComponent<BlurredSequentialView>()
                        : nullptr;
    // Returning here leaves all three header fields of the page null, so
    // NewsFeedDetail::LateUpdate stops at its first check and the article works without a header
    // background.
    if (!picture) {
        Engine::Debug::LogError("NewsFeedTemplates.CreateDetail: the header background has no blurred picture");
        return;
    }
    if (auto* mid = backgrounds->mid) {
        // Its own material: the page's scroll sets "_Full" on it.
        if (mid->material) mid->SetMaterial(std::make_shared<Engine::Material>(*mid->material), true);
        mid->SetTexture(FadeTexture(), true);
    }
    // MediaPicture goes on last, here and in BuildRowPicture, when the animator and the loader are
    // already on the node. The animator needs its view set to the blurred picture, as it sits
    // beside that view and does not draw the image itself.
    auto* animator = picture->sceneObject()->AddComponent<Service::Media::AlphaAnimator>();
    animator->view = picture;
    picture->sceneObject()->AddComponent<Service::Media::Loader>();
    // The pointers are handed over only after every lookup has succeeded, so the page does not see
    // a background without its picture.
    detail->_headerBackground = backgrounds;
    detail->_headerPicture = picture;
    detail->_headerMedia = picture->sceneObject()->AddComponent<Service::Media::MediaPicture>();
}

Button* GlyphButton(SceneObject* parent, const char* name, const char* glyph, int side) {
    return TemplateParts::GlyphButton(parent, name, glyph, side, NewsFeedTemplates::BarHeight);
}

// Builds the original that CreateItem copies for each news item. It holds no article data: title,
// date, picture and read state are filled in on the copy. The height is the same kRowHeight that
// GetItemSpace reports, so rows neither overlap nor leave gaps.
void BuildRow(SceneObject& root) {
    auto* item = root.AddComponent<ListItem>();
    item->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    item->DesignSize = {320, NewsFeedList::kRowHeight};
    item->mouseControl = true;
    item->_defaultBorder = 16;
    item->_leftControlSpace = item->_rightControlSpace = 10;
    // The normal and pressed fills cover the same area, so pressed starts switched off; left on, a
    // fresh row would look held down.
    item->normal = NewsFeedTemplates::Fill(&root, "normal", "Background")->sceneObject();
    item->pressed = NewsFeedTemplates::Fill(&root, "pressed", "PanelTint")->sceneObject();
    item->pressed->SetActive(false);
    auto* cell = Child<Control>(&root, "CellContainer", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    // Title and comment are children of this cell and not of the row, apart from the fills, the
    // separators and the dot.
    item->_cellContainer = cell;
    item->_title = Label(cell->sceneObject(), "Text", 16, "Body", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    item->_title->TruncateMode = SpriteText::TruncateModeType::DoNothing;
    item->_comment = Label(cell->sceneObject(), "Comment", 12, "Caption", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    item->_comment->colorTag = "TextMuted";
    item->_comment->sceneObject()->SetActive(false);
    // Both separators are 1 high and span the row, one at each edge. The top one starts off, so
    // two neighbouring rows do not draw a double line; CreateItem picks the bottom one's style for
    // each row.
    auto* top = NewsFeedTemplates::Fill(&root, "SeparatorTop", "PanelTint");
    top->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    top->DesignSize.y = 1;
    top->sceneObject()->SetActive(false);
    item->_separatorTop = top;
    auto* bottom = NewsFeedTemplates::Fill(&root, "SeparatorBottom", "PanelTint");
    bottom->Anchor = {Control::BOTH_SIDE, Control::MIN_SIDE};
    bottom->DesignSize.y = 1;
    item->_separatorBottom = bottom;
    // DotOf searches the row's direct children for exactly this name, so the name and the nesting
    // must stay as they are, or new rows lose their unread mark.
    auto* dot = NewsFeedTemplates::Fill(&root, "Dot", "Accent");
    dot->Anchor = {Control::MAX_SIDE, Control::CENTER};
    dot->DesignSize = {10, 10};
}

// Builds the original of the picture that CreateItem puts at the row's left. Centred in the 84
// high row, its height of 64 leaves (84 - 64) / 2 = 10 free above and below.
void BuildRowPicture(SceneObject& root) {
    auto* animator = root.AddComponent<Service::Media::SimpleAnimator>();
    animator->Anchor = {Control::MIN_SIDE, Control::CENTER};
    animator->DesignSize = {96, 64};
    // The picture area has a fixed 3 to 2 shape, so an image of another shape is cropped to fill
    // it instead of being stretched.
    animator->scaleMode = ASPECT_FILL;
    animator->sprite = Child<Sprite>(&root, "Sprite", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    animator->sprite->uv_width = animator->sprite->uv_height = 1;
    root.AddComponent<Service::Media::Loader>();
    root.AddComponent<Service::Media::MediaPicture>();
}

} // namespace

Sprite* NewsFeedTemplates::Fill(SceneObject* parent, const char* name, const char* colorTag) {
    return TemplateParts::Fill(parent, name, colorTag);
}

void NewsFeedTemplates::ApplyStyles(SceneObject* node) { TemplateParts::ApplyStyles(node); }

void NewsFeedTemplates::PlayClick() { TemplateParts::PlayClick(); }

// Makes the picture components known to the registry by name, with the fields a template may set.
// The strings are separate from the C++ identifiers, so renaming a class or member leaves them
// unchanged. Members that point to other objects are registered with a copy function beside the
// field, while plain numbers are given by member pointer alone.
void NewsFeedTemplates::RegisterPictureTypes() {
    using Service::Media::SequentialView;
    Engine::ComponentRegistry::Register<NewsFeedPicture>("Morvane.Interface.NewsFeed.NewsFeedPicture")
        .Inherit<GalleryPicture>()
        .Field("imageSprite", PointerField(&GalleryPicture::imageSprite), PointerCopy(&GalleryPicture::imageSprite));
    // scaleMode is declared in the base class Scaler, so its member pointer has a base type; the
    // cast turns it into a member pointer of BlurredSequentialView, the type being registered.
    Engine::ComponentRegistry::Register<BlurredSequentialView>("Morvane.Interface.NewsFeed.BlurredSequentialView")
        .Inherit<Control>()
        .Field("scaleMode", static_cast<int BlurredSequentialView::*>(&Service::Media::Scaler::scaleMode))
        .Field("sprite1", PointerField(&SequentialView::sprite1), PointerCopy(&SequentialView::sprite1))
        .Field("sprite2", PointerField(&SequentialView::sprite2), PointerCopy(&SequentialView::sprite2))
        .Field("blurImageSprite", PointerField(&BlurredSequentialView::blurImageSprite),
               PointerCopy(&BlurredSequentialView::blurImageSprite))
        .Field("blurShader", ShaderField(&BlurredSequentialView::blurShader),
               ShaderCopy(&BlurredSequentialView::blurShader))
        .Field("downsample", &BlurredSequentialView::downsample)
        .Field("blurIterations", &BlurredSequentialView::blurIterations)
        .Field("blurSize", &BlurredSequentialView::blurSize);
    // PlaceHeaderBackground reads top and mid straight after making its copy, so these fields have
    // to be registered before the header template is loaded.
    Engine::ComponentRegistry::Register<DetailBackrounds>("Morvane.Interface.NewsFeed.DetailBackrounds")
        .Inherit<Control>()
        .Field("top", PointerField(&DetailBackrounds::top), PointerCopy(&DetailBackrounds::top))
        .Field("mid", PointerField(&DetailBackrounds::mid), PointerCopy(&DetailBackrounds::mid))
        .Field("bot", PointerField(&DetailBackrounds::bot), PointerCopy(&DetailBackrounds::bot))
        .Field("topmidsize", &DetailBackrounds::topmidsize);
}

// Has to run before the first row or page is made. CreateItem returns null for every row while
// RowPath gives no template, and leaves out the picture when PicturePath gives none. The header
// background and the gallery picture get no builder here, only their component types.
void NewsFeedTemplates::Register() {
    BlockTemplates::Register();
    RegisterPictureTypes();
    Engine::Template::RegisterBuilder(RowPath, BuildRow);
    Engine::Template::RegisterBuilder(PicturePath, BuildRowPicture);
}

// Returns a page that is built but not yet started: neither the control's Init nor the list's Init
// is called here, and the search provider arrives only with the control's Init. The news provider
// is handed over while the node is still inactive, so it is in place when the control wakes.
NewsFeedControl* NewsFeedTemplates::CreateFeedControl(SceneObject* parent,
                                                      Service::NewsFeed::INewsFeedProvider* provider) {
    auto* node = SceneObject::Create("NewsFeedControl", parent);
    node->SetActive(false);
    auto* control = node->AddComponent<NewsFeedControl>();
    control->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    control->FeedProvider(provider);
    auto* bar = Child<Control>(node, "NavigationBar", {Control::BOTH_SIDE, Control::MAX_SIDE});
    bar->DesignSize.y = BarHeight;
    Fill(bar->sceneObject(), "Background", "Background");
    control->_backButton = GlyphButton(bar->sceneObject(), "BackButton", "\xE2\x80\xB9", Control::MIN_SIDE);
    control->_title = Label(bar->sceneObject(), "Title", 18, "Title", {Control::CENTER, Control::CENTER});
    control->_title->DesignSize.x = 200;
    control->_title->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    control->_markReadButton = GlyphButton(bar->sceneObject(), "MarkReadButton", "\xE2\x9C\x93", Control::MAX_SIDE);
    // The search field under the bar.
    auto* search = Child<Control>(node, "Search", {Control::BOTH_SIDE, Control::MAX_SIDE});
    search->DesignSize.y = SearchHeight;
    // The search strip is pushed down by the bar's height, and the list below by the bar and the
    // strip together. A change to either height moves the list with it, as long as all three use
    // the same constants.
    search->BorderMax.y = BarHeight;
    Fill(search->sceneObject(), "Background", "tableInfoOddRowColor");
    auto* fieldNode = SceneObject::Create("EditText", search->sceneObject());
    // The field gets its own inactive phase, so its text size and placeholder are set before it is
    // switched on.
    fieldNode->SetActive(false);
    auto* field = fieldNode->AddComponent<EditText>();
    field->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // The field keeps 16 free at each side and 6 above and below, so it is SearchHeight - 12 high.
    field->BorderMin = field->BorderMax = {16, 6};
    field->textSize = 16;
    auto* placeholder = Label(fieldNode, "Placeholder", 16, "Body", {Control::BOTH_SIDE, Control::CENTER});
    placeholder->colorTag = "TextMuted";
    field->placeHolder = placeholder;
    fieldNode->SetActive(true);
    control->_editText = field;
    auto* listNode = SceneObject::Create("List", node);
    auto* list = listNode->AddComponent<NewsFeedList>();
    list->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    list->BorderMax.y = BarHeight + SearchHeight;
    control->_list = list;
    control->_waitWheel = Child<Control>(node, "Wheel", {Control::CENTER, Control::CENTER});
    control->_errorMessage = Label(node, "Error", 16, "Body", {Control::BOTH_SIDE, Control::CENTER});
    control->_errorMessage->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    // The message may wrap within a fixed height of 80. With 24 kept free at each side, a 320 wide
    // page leaves 320 - 48 = 272 for the text.
    control->_errorMessage->multiline = true;
    control->_errorMessage->DesignSize.y = 80;
    control->_errorMessage->BorderMin.x = control->_errorMessage->BorderMax.x = 24;
    control->_errorMessage->sceneObject()->SetActive(false);
    node->SetActive(true);
    // Styles are applied from the page's root once the whole tree exists, so they can reach every
    // child made above; a child added later needs its own call, as CreateItem does for rows.
    ApplyStyles(node);
    return control;
}

// The order of the steps matters: the header has to be placed before its media picture is passed
// to the article, and the article has to exist before the gallery picture is put into it.
NewsFeedDetail* NewsFeedTemplates::CreateDetail(SceneObject* parent) {
    auto* node = SceneObject::Create("NewsFeedDetail", parent);
    node->SetActive(false);
    auto* detail = node->AddComponent<NewsFeedDetail>();
    detail->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // Opaque, so the page below does not show through while this one slides over it.
    Fill(node, "Background", "Background")->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, 0, 0.05f));
    PlaceHeaderBackground(detail);
    // The article keeps out of side cut-outs; its list ends above the bottom inset by itself, and the
    // sides are forced so a sliding page keeps its borders.
    auto* safe = SceneObject::Create("SafeZone", node)->AddComponent<SafeZoneControl>();
    safe->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    safe->_automatic = false;
    safe->ForcedLeftSafeZone(SafeZoneControl::ForcedEnabled);
    safe->ForcedRightSafeZone(SafeZoneControl::ForcedEnabled);
    detail->_info = NewsFeedDetailInfo::Create(safe->sceneObject());
    // _headerMedia is null when the header background could not be placed, and the article then
    // gets no background picture.
    detail->_info->_backgroundPicture = detail->_headerMedia;
    PlaceGalleryPicture(detail->_info);
    node->SetActive(true);
    ApplyStyles(node);
    return detail;
}

} // namespace Morvane::Interface::NewsFeed
