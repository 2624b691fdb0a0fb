/*
 * Registers a builder for every block view in every screen folder. Register goes through the
 * kinds, and RegisterFolder pairs each kind's folder with its Look and adds the builders under it.
 * A builder gets a root node, puts the view component on it, creates the child controls and stores
 * them in the view's fields. Anchors, side margins, type sizes and colours are fixed here;
 * vertical spacing, content and final sizes come later from the view's TopSpace, BottomSpace, Init
 * or SetState, and UpdateSize. The registered names must equal those from
 * BlockProvider::TemplateName.
 */
#include "common/Interface/NewsFeedView/Blocks/BlockTemplates.h"

#include <cmath>
#include <string>

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/HrefAnalyzer.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NewsFeedView/Blocks/BannerShade.h"
#include "common/Interface/NewsFeedView/Blocks/BlockProvider.h"
#include "common/Interface/NewsFeedView/Blocks/HeaderBlock.h"
#include "common/Interface/NewsFeedView/Blocks/OrderedListBlock.h"
#include "common/Interface/NewsFeedView/Blocks/SeparatorBlock.h"
#include "common/Interface/NewsFeedView/Blocks/TextBannerBlock.h"
#include "common/Interface/NewsFeedView/Blocks/TextBlock.h"
#include "common/Interface/NewsFeedView/Blocks/TextImageBlock.h"
#include "common/Interface/NewsFeedView/Blocks/UnorderedListBlock.h"
#include "common/Interface/TemplateParts.h"
#include "common/Interface/UIUtils.h"
#include "common/Services/Media/MediaPicture/Loader.h"
#include "common/Services/Media/MediaPicture/SimpleAnimator.h"
#include "platform/Scene/Template.h"

namespace Morvane::Interface::NewsFeed {

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Kind = BlockProvider::TemplateType;

// What differs between the screens: side margins and type sizes in points.
struct Look {
    // In points. The values in LookOf follow this order, so reordering the fields would silently
    // swap them.
    float margin, body, caption, title;
};

// The default is the news feed's look, matching the default folder in TemplatePrefix, so an
// unlisted kind gets the folder and look of the same screen.
Look LookOf(Kind kind) {
    switch (kind) {
    case Kind::Calendar:
    case Kind::InfoCard: return {12, 14, 11, 20};
    case Kind::Quizzes: return {16, 15, 12, 22};
    default: return {16, 16, 12, 24};
    }
}

// Rounds to a whole point: size 16 gives 20, size 15 gives 18.75 and so 19.
float LineHeight(float size) { return std::round(size * 1.25f); }

using TemplateParts::Child;
using TemplateParts::Label;

// A flat patch in a style colour.
template <class T = Sprite>
T* Fill(SceneObject* parent, const char* name, const std::string& colorTag, std::array<int, 2> anchor) {
    return TemplateParts::Patch<T>(parent, name, colorTag, anchor);
}

// The wrapping rich-text body of every text view, with its link layer.
SpriteText* BodyText(SceneObject* root, float size, const std::string& sizeTag, float left, float right) {
    // Anchored to both sides, so the left and right borders decide the wrapping width, and to the
    // top, so the text grows downwards without a height limit.
    auto* t = Label(root, "Text", size, sizeTag, {Control::BOTH_SIDE, Control::MAX_SIDE});
    t->multiline = true;
    t->HasVerticalLimit = false;
    t->richText = true;
    t->BorderMin.x = left;
    t->BorderMax.x = right;
    t->sceneObject()->AddComponent<HrefAnalyzer>()->normal = UIUtils::HREF_COLOR_TAG;
    return t;
}

template <class T>
T* BlockRoot(SceneObject& root) {
    // The root stretches across its parent and hangs from its top, which leaves only the height
    // for the view's UpdateSize to set.
    auto* view = root.AddComponent<T>();
    view->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    return view;
}

// A picture that loads through the media provider and fades in over its placeholder.
Service::Media::SimpleAnimator* Picture(Control* container) {
    // The animator, loader and media picture share this node, so a caller can reach the
    // MediaPicture through the returned animator. The sprite sits on a child node and is handed to
    // the animator explicitly.
    auto* node = SceneObject::Create("Picture", container->sceneObject());
    auto* animator = node->AddComponent<Service::Media::SimpleAnimator>();
    animator->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    animator->scaleMode = ASPECT_FILL;
    animator->sprite = Child<Sprite>(node, "Sprite", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    animator->sprite->uv_width = animator->sprite->uv_height = 1; // the scale modes set the window
    node->AddComponent<Service::Media::Loader>();
    node->AddComponent<Service::Media::MediaPicture>();
    return animator;
}

void BuildText(SceneObject& root, Look look) {
    BlockRoot<TextBlock>(root)->text = BodyText(&root, look.body, "Body", look.margin, look.margin);
}

void BuildHeader(SceneObject& root, Look look, int level) {
    // Each level is 2 points smaller than the last but never below the body size. For the news
    // feed, levels 1 to 5 give 24, 22, 20, 18 and 16, and level 6 would give 14 but stays at 16.
    const float size = std::max(look.body, look.title - 2.0f * (level - 1));
    BlockRoot<HeaderBlock>(root)->text = BodyText(&root, size, level <= 1 ? "Title" : "", look.margin, look.margin);
}

void BuildOrderedList(SceneObject& root, Look look) {
    auto* view = BlockRoot<OrderedListBlock>(root);
    // The 24 points added on the left are the number's column, and must match its DesignSize.x
    // below. In the news feed the number starts at 16 and the text at 40.
    view->text = BodyText(&root, look.body, "Body", look.margin + 24, look.margin);
    view->number = Label(&root, "Number", look.body, "Body", {Control::MIN_SIDE, Control::MAX_SIDE});
    view->number->DesignSize.x = 24;
    view->number->BorderMin.x = look.margin;
}

void BuildUnorderedList(SceneObject& root, Look look) {
    auto* view = BlockRoot<UnorderedListBlock>(root);
    // The added 18 points are the marker's width, so the text starts where the marker column ends.
    view->text = BodyText(&root, look.body, "Body", look.margin + 18, look.margin);
    // One line high, so the dot sits level with the first line.
    view->marker = Child<Control>(&root, "Marker", {Control::MIN_SIDE, Control::MAX_SIDE});
    view->marker->DesignSize = {18, LineHeight(look.body)};
    view->marker->BorderMin.x = look.margin;
    Fill(view->marker->sceneObject(), "Dot", "Accent", {Control::CENTER, Control::CENTER})->DesignSize = {6, 6};
}

void BuildTextImage(SceneObject& root, Look look) {
    auto* view = BlockRoot<TextImageBlock>(root);
    view->_spaceBeforeText = 6;
    view->_contentContainer = Child<Control>(&root, "Content", {Control::BOTH_SIDE, Control::MAX_SIDE});
    // The container carries the side margins, so the caption below has none of its own and wraps
    // to the same inner width that bounds the picture.
    view->_contentContainer->BorderMin.x = view->_contentContainer->BorderMax.x = look.margin;
    auto* content = view->_contentContainer->sceneObject();
    // Centred, so a picture narrowed by the height limit stays in the middle of the column.
    view->_mediaPictureContainer = Child<Control>(content, "PictureContainer", {Control::CENTER, Control::MAX_SIDE});
    view->_picture = Picture(view->_mediaPictureContainer);
    view->_mediaPicture = view->_picture->sceneObject()->GetComponent<Service::Media::MediaPicture>();
    view->text = BodyText(content, look.caption, "Caption", 0, 0);
    view->text->colorTag = "TextMuted";
}

void BuildTextBanner(SceneObject& root, Look look) {
    auto* view = BlockRoot<TextBannerBlock>(root);
    view->_spaceAfterText = 10;
    // No side margin is set here: UpdateSize gives this centred control the picture's width, and
    // the text, background and gradient follow it by stretching.
    view->_contentControl = Child<Control>(&root, "Content", {Control::CENTER, Control::MAX_SIDE});
    auto* content = view->_contentControl->sceneObject();
    view->_background = Fill(content, "Background", "Text", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    view->_background->alpha = 0.12f;
    view->_pictureControl = Child<Control>(content, "PictureControl", {Control::CENTER, Control::MAX_SIDE});
    view->_picture = Picture(view->_pictureControl);
    view->_mediaPicture = view->_picture->sceneObject()->GetComponent<Service::Media::MediaPicture>();
    // Darkens the lower half of the picture towards its edge so the text below reads as part of it.
    auto* gradient = Fill<BannerShade>(content, "Gradient", "Background", {Control::BOTH_SIDE, Control::MAX_SIDE});
    gradient->alpha = 0.7f;
    view->_gradient = gradient;
    view->_text = BodyText(content, look.body, "Body", 12, 12);
    view->_button = Child<Button>(content, "Button", {Control::CENTER, Control::MAX_SIDE});
    // Only the height is fixed; UpdateSize sets the width to half the column and lets the backdrop
    // end at half this height.
    view->_button->DesignSize.y = 36;
    view->_button->MouseControl(true);
    auto* face = Fill(view->_button->sceneObject(), "Normal", "Accent", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    view->_button->normal = face->sceneObject();
    view->_buttonText =
        Label(view->_button->sceneObject(), "Caption", look.body, "Body", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    view->_buttonText->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    view->_buttonText->colorTag = "Background";
}

void BuildSeparator(SceneObject& root, Look look) {
    auto* view = BlockRoot<SeparatorBlock>(root);
    view->_contentContainer = Child<Control>(&root, "Content", {Control::BOTH_SIDE, Control::MAX_SIDE});
    // The rule is 1 point high. The line fills this container, whose vertical borders hold the
    // block's spacing, so the spacing does not thicken the line.
    view->_contentContainer->DesignSize.y = 1;
    view->_contentContainer->BorderMin.x = view->_contentContainer->BorderMax.x = look.margin;
    Fill(view->_contentContainer->sceneObject(), "Line", "TextMuted", {Control::BOTH_SIDE, Control::BOTH_SIDE});
}

void RegisterFolder(Kind kind) {
    const Look look = LookOf(kind);
    const std::string folder = BlockProvider::TemplatePrefix(kind) + "/";
    auto add = [&](const std::string& name, void (*build)(SceneObject&, Look)) {
        // The builder runs after this function has returned, so it keeps copies of the function
        // pointer and the look. The outer lambda is used only here and can hold references.
        Engine::Template::RegisterBuilder(folder + name, [build, look](SceneObject& root) { build(root, look); });
    };
    add("TextBlock", BuildText);
    // Headers bypass the helper because their builder needs the level too; it is captured by
    // value, so each path keeps its own number.
    for (int level = 1; level <= 6; ++level)
        Engine::Template::RegisterBuilder(folder + "HeaderBlock" + std::to_string(level),
                                          [look, level](SceneObject& root) { BuildHeader(root, look, level); });
    add("OrderedListBlock", BuildOrderedList);
    add("UnorderedListBlock", BuildUnorderedList);
    add("TextImageBlock", BuildTextImage);
    add("TextBannerBlock", BuildTextBanner);
    add("SeparatorBlock", BuildSeparator);
}

} // namespace

void BlockTemplates::Register() {
    // Comes first so the type is registered before any banner builder adds it.
    BannerShade::RegisterComponentType();
    // A new kind must be added to this list as well as to TemplatePrefix and, if its look differs,
    // LookOf.
    for (Kind kind : {Kind::NewsFeed, Kind::Calendar, Kind::InfoCard, Kind::Quizzes}) RegisterFolder(kind);
}

} // namespace Morvane::Interface::NewsFeed
