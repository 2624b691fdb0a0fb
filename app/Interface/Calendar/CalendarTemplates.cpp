/*
 * Registers builders under template paths, each of which fills an empty root object with controls
 * in code and hands pointers to them to the view component that will drive them. The small helpers
 * at the top create, anchor and tint single nodes, and the larger builders compose them: the panel
 * is a feed with bar, tabs and list, plus an event card over it. Some pieces are reached by path
 * instead of by call, so the panel's bar loads the title and reset buttons that Register adds
 * here. Depth is a local z added to the parent's, and a smaller z lies in front. Builders finish
 * by putting the whole tree on the UI layer.
 */
#include "app/Interface/Calendar/CalendarTemplates.h"

#include <array>
#include <string>

#include "app/Interface/Calendar/CalendarDetail.h"
#include "app/Interface/Calendar/CalendarDetailBanner.h"
#include "app/Interface/Calendar/CalendarList.h"
#include "app/Interface/Calendar/CalendarListItem.h"
#include "app/Interface/Calendar/CalendarPanel.h"
#include "app/Interface/Vuvoved/ObjectPhoto/EventBodiesPicture.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/TabControl.h"
#include "common/Interface/NavigationBar.h"
#include "common/Interface/NewsFeedView/Blocks/BlockTemplates.h"
#include "common/Interface/TemplateParts.h"
#include "common/Localization/Localization.h"
#include "common/Services/Media/MediaPicture/Loader.h"
#include "common/Services/Media/MediaPicture/MediaPicture.h"
#include "common/Services/Media/MediaPicture/SimpleAnimator.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/Font.h"

namespace Morvane::Noctilo::Calendar {

namespace {

using Engine::SceneObject;
using Interface::Control;
using Interface::SpriteText;
constexpr const char* kFolder = "Templates/Interface/Calendar/";
// The feed is stacked from the top with these heights: bar 0 to 48, tabs 48 to 88, list from 88
// down. The row height and picture height belong together too, as a 48 high picture centred in a
// 64 high row leaves 8 above and below.
constexpr float kBarHeight = 48, kTabsHeight = 40, kRowHeight = 64, kHeaderHeight = 32;
constexpr float kPictureWidth = 80, kPictureHeight = 48, kMargin = 16;

// Creates a named node under the parent, adds the component and anchors it; sizes and borders stay
// with the caller. The z is relative to the parent, so depths add up along the tree. The names
// matter where a node is found by name later, as with the tabs.
template <class T>
T* Child(SceneObject* parent, const char* name, std::array<int, 2> anchor, float z = -0.5f) {
    auto* node = SceneObject::Create(name, parent);
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, z));
    auto* c = node->AddComponent<T>();
    c->Anchor = anchor;
    return c;
}

// A flat patch of the interface atlas' white strip, tinted by a style colour.
Interface::Sprite* Fill(SceneObject* parent, const char* name, const std::string& colorTag, std::array<int, 2> anchor,
                        float z = -0.1f) {
    // The default depth of -0.1 keeps a patch behind labels and controls, which Child puts at
    // -0.5. Backgrounds pass 0.05 instead, which places them behind their parent's own plane and
    // so behind its other children.
    auto* s = Child<Interface::Sprite>(parent, name, anchor, z);
    Interface::TemplateParts::Flatten(s, colorTag);
    return s;
}

// Makes an empty label in the default font, stored with a colour tag rather than a colour. The
// text starts as an empty string, so a label that nobody fills shows nothing.
SpriteText* Label(SceneObject* parent, const char* name, float size, const std::string& colorTag,
                  std::array<int, 2> anchor) {
    auto* t = Child<SpriteText>(parent, name, anchor);
    t->font.font = Engine::Font::Default();
    t->BaseCharacterSize(size);
    t->colorTag = colorTag;
    t->_text = "";
    // The line height is 1.25 times the character size, rounded to the nearest whole unit by
    // adding a half and cutting off: 15 gives 18.75 and becomes 19, 13 gives 16.25 and becomes 16.
    // The width is 0 because callers mostly stretch the label between its parent's sides.
    t->DesignSize = {0, static_cast<float>(static_cast<int>(size * 1.25f + 0.5f))};
    return t;
}

// Puts a copy of a registered template under the parent. The result is null when the template
// can't be loaded, so callers that use the node have to test it first.
SceneObject* Instance(const char* path, SceneObject* parent, const char* name = nullptr) {
    auto original = Engine::Template::Load(path);
    auto* node = original ? Engine::Instantiate(original, parent->transform()) : nullptr;
    if (node && name) node->SetName(name);
    return node;
}

// Goes last in a builder because it walks the children that exist at that moment; a node added
// afterwards would keep its old layer. If the project has no layer called UI the lookup is
// negative, and the tree is left as it is.
void UiLayer(SceneObject& root) {
    const int layer = Engine::LayerMask::NameToLayer("UI");
    if (layer >= 0) root.SetLayerRecursively(layer);
}

// A button whose two looks are the same glyph in different colours. Both labels fill the same
// square, so the pressed one starts hidden to keep them from being drawn over each other.
Interface::Button* TextButton(SceneObject* parent, const char* name, const char* glyph, float size) {
    auto* button = Child<Interface::Button>(parent, name, {Control::MIN_SIDE, Control::CENTER});
    button->DesignSize = {36, 36};
    button->MouseControl(true);
    auto* normal = Label(button->sceneObject(), "normal", size, "Text", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    normal->_text = glyph;
    normal->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    auto* pressed = Label(button->sceneObject(), "pressed", size, "Accent", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    pressed->_text = glyph;
    pressed->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    pressed->sceneObject()->SetActive(false);
    return button;
}

// The bar's title, which is also the button that scrolls back to the panel's day.
void BuildTitleButton(SceneObject& root) {
    auto* button = root.AddComponent<Interface::Button>();
    button->Anchor = {Control::CENTER, Control::CENTER};
    button->DesignSize = {200, 36};
    button->MouseControl(true);
    auto* title = Label(&root, "Title", 18, "Text", {Control::BOTH_SIDE, Control::CENTER});
    title->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    UiLayer(root);
}

// Shown dimmed while the panel's day is on screen; the panel switches the two looks.
void BuildResetButton(SceneObject& root) {
    auto* button = root.AddComponent<Interface::Button>();
    button->Anchor = {Control::MIN_SIDE, Control::CENTER};
    button->DesignSize = {36, 36};
    button->MouseControl(true);
    // The first letter picks the colour: "enabled" gets Accent and "disabled" gets TextMuted, with
    // the same glyph in both. Both are active when the builder ends, and choosing between them is
    // left to the panel.
    for (const char* name : {"enabled", "disabled"}) {
        auto* t =
            Label(&root, name, 20, name[0] == 'e' ? "Accent" : "TextMuted", {Control::BOTH_SIDE, Control::BOTH_SIDE});
        t->_text = "\xE2\x86\xBA"; // U+21BA
        t->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    }
    UiLayer(root);
}

// Serves both the feed and the card, which differ in the centre and right templates but share the
// back button on the left. The bar is given loaded templates here, not instances made from them.
Interface::NavigationBar* Bar(SceneObject* parent, const std::string& center, const std::string& right) {
    auto* bar = Child<Interface::NavigationBar>(parent, "NavigationBar", {Control::BOTH_SIDE, Control::MAX_SIDE});
    bar->DesignSize = {320, kBarHeight};
    bar->leftObject = Engine::Template::Load("Templates/Interface/Menu/BackButton");
    bar->centerObject = Engine::Template::Load(center);
    bar->rightObject = Engine::Template::Load(right);
    bar->leftSpace = bar->rightSpace = 8;
    Fill(bar->sceneObject(), "background", "Background", {Control::BOTH_SIDE, Control::BOTH_SIDE}, 0.05f);
    auto* line = Fill(bar->sceneObject(), "line", "PanelTint", {Control::BOTH_SIDE, Control::MIN_SIDE});
    // The horizontal anchor stretches the line across the bar, so the height alone is set, to a
    // one unit rule along the bottom edge.
    line->DesignSize.y = 1;
    return bar;
}

// Turns the shared check box template into one tab. The node's name, "0" or "1", is the value that
// TabControl's Selected and the panel state's TabName refer to, so renaming a tab means changing
// those as well. Returns null if the template or its check box is missing.
Interface::CheckBox* Tab(Interface::TabControl* tabs, const char* name, const char* key) {
    auto* node = Instance("Templates/Interface/CheckBox", tabs->sceneObject(), name);
    auto* box = node ? node->GetComponent<Interface::CheckBox>() : nullptr;
    if (!box) return nullptr;
    box->Anchor = {Control::RATIO, Control::BOTH_SIDE};
    // The caption is written into both looks, since the off and on states each have a label of
    // their own and the text would otherwise change with the state. A look without such a label is
    // skipped. The translation is taken once, while the panel is being built.
    for (const char* label : {"off/Label", "on/Label"})
        if (auto* text = node->Find(label) ? node->Find(label)->GetComponent<SpriteText>() : nullptr) {
            text->_text = Localization::Localize(key, "main");
            text->BaseCharacterSize(14);
        }
    return box;
}

// Fills the left-hand screen of the panel and stores the bar, tabs, list and reset target in the
// panel's fields as it goes. The list and the tabs are siblings, so each needs a top border that
// clears what lies above it.
void BuildFeed(Control* feed, CalendarPanel* panel) {
    auto* node = feed->sceneObject();
    panel->_bar = Bar(node, std::string(kFolder) + "Button", std::string(kFolder) + "ResetButtonDisabled");
    auto* tabs = Child<Interface::TabControl>(node, "Tabs", {Control::BOTH_SIDE, Control::MAX_SIDE});
    tabs->DesignSize.y = kTabsHeight;
    tabs->BorderMax.y = kBarHeight;
    Fill(tabs->sceneObject(), "background", "Background", {Control::BOTH_SIDE, Control::BOTH_SIDE}, 0.05f);
    auto* events = Tab(tabs, "0", "CALENDAR_TAB_EVENTS");
    auto* reminders = Tab(tabs, "1", "CALENDAR_TAB_REMINDERS");
    // Each tab takes half the row.
    if (events) events->Anchor = {Control::MIN_SIDE, Control::BOTH_SIDE};
    if (reminders) reminders->Anchor = {Control::MAX_SIDE, Control::BOTH_SIDE};
    // Set after both tabs exist, so that the name refers to a child that is already there.
    tabs->Selected = "0";
    panel->_tab = tabs;
    auto* list = Child<CalendarList>(node, "List", {Control::BOTH_SIDE, Control::BOTH_SIDE}, -0.2f);
    // 48 for the bar plus 40 for the tabs makes the list start 88 below the top.
    list->BorderMax.y = kBarHeight + kTabsHeight;
    auto* empty = Label(node, "EmptyDescription", 15, "TextMuted", {Control::CENTER, Control::CENTER});
    empty->multiline = true;
    empty->HasVerticalLimit = false;
    empty->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    // Replaces the single line height of 19 that Label worked out for size 15, because this
    // message may wrap over several lines.
    empty->DesignSize.y = 80;
    // Hidden until the list has nothing to show. It is a sibling of the list, not a child, so
    // hiding the list node would not hide this text.
    empty->sceneObject()->SetActive(false);
    list->_emptyDescription = empty;
    panel->_list = list;
}

// The reminder box: an outlined square, filled with a tick when on.
Interface::CheckBox* ReminderBox(SceneObject* parent) {
    auto* box = Child<Interface::CheckBox>(parent, "TimeButton", {Control::MAX_SIDE, Control::MAX_SIDE});
    box->DesignSize = {40, 40};
    box->MouseControl(true);
    auto* off = Child<Control>(box->sceneObject(), "off", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    // The outline is made of two patches: a 22 square in the edge colour and an 18 square on top
    // of it, which leaves a border 2 wide on each side. The inner square is painted in the
    // Background colour, not cut out, so the box looks hollow just on a surface of that colour.
    // The inner one needs the smaller z, -0.2 against -0.1, or the edge would cover it.
    auto* edge = Fill(off->sceneObject(), "Edge", "TextMuted", {Control::CENTER, Control::CENTER});
    edge->DesignSize = {22, 22};
    auto* hole = Fill(off->sceneObject(), "Hole", "Background", {Control::CENTER, Control::CENTER}, -0.2f);
    hole->DesignSize = {18, 18};
    auto* on = Child<Control>(box->sceneObject(), "on", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    auto* fill = Fill(on->sceneObject(), "Fill", "Accent", {Control::CENTER, Control::CENTER});
    fill->DesignSize = {22, 22};
    auto* tick = Label(on->sceneObject(), "Tick", 16, "Background", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    tick->_text = "\xE2\x9C\x93"; // U+2713
    tick->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    // Moves the tick from Label's -0.5 to -0.3, which is still in front of the filled square at
    // -0.1.
    tick->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, 0, -0.3f));
    on->sceneObject()->SetActive(false);
    return box;
}

// A filled button with an empty caption for its owner to set. Two of them take 280 of the 320 wide
// row. Both get the same anchor and no offset here, so nothing in this builder sets them apart.
Interface::Button* ActionButton(SceneObject* parent, const char* name) {
    auto* button = Child<Interface::Button>(parent, name, {Control::MIN_SIDE, Control::CENTER});
    button->DesignSize = {140, 40};
    button->MouseControl(true);
    button->normal =
        Fill(button->sceneObject(), "normal", "Accent", {Control::BOTH_SIDE, Control::BOTH_SIDE})->sceneObject();
    auto* pressed = Fill(button->sceneObject(), "pressed", "PanelTint", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    // Both looks lie at the same depth and cover the same area, so one of them has to be inactive
    // at any time.
    pressed->sceneObject()->SetActive(false);
    button->pressed = pressed->sceneObject();
    auto* text = Label(button->sceneObject(), "Text", 15, "Background", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    text->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    return button;
}

// Builds the card's three blocks: title, time and reminder box on top, then the picture, then the
// buttons. All three are anchored to the top with no offset between them, and the banner keeps
// pointers to them for placing them.
void BuildBanner(CalendarDetailBanner* banner) {
    auto* node = banner->sceneObject();
    // 0.5625 is 9 divided by 16, the proportion of a widescreen picture. The spacing on the next
    // line has to be set before the picture parts below, which read it for their borders.
    banner->_imageAspect = 0.5625f;
    banner->_space = 8;
    auto* view = Child<Control>(node, "ViewControl", {Control::BOTH_SIDE, Control::MAX_SIDE}, -1);
    view->DesignSize.y = 96;
    banner->_viewControl = view;
    auto* titleRow = Child<Control>(view->sceneObject(), "TitleControl", {Control::BOTH_SIDE, Control::MAX_SIDE});
    titleRow->BorderMax.y = 12;
    titleRow->BorderMin.x = titleRow->BorderMax.x = kMargin;
    banner->_titleControl = titleRow;
    auto* title = Label(titleRow->sceneObject(), "Title", 22, "Text", {Control::BOTH_SIDE, Control::MAX_SIDE});
    title->multiline = true;
    title->HasVerticalLimit = false;
    banner->_title = title;
    auto* time = Label(view->sceneObject(), "Time", 15, "TextMuted", {Control::BOTH_SIDE, Control::MAX_SIDE});
    time->multiline = true;
    time->HasVerticalLimit = false;
    time->BorderMin.x = kMargin;
    time->BorderMax.x = kMargin + 48; // room for the reminder box
    time->BorderMin.y = 8;
    banner->_time = time;
    banner->_timeButton = ReminderBox(view->sceneObject());
    // The border is 8, not the usual 16, because the drawn square is 22 wide inside a 40 wide
    // touch area and so has 9 free on each side. Its visible edge ends up 17 from the side, close
    // to the text margin.
    banner->_timeButton->BorderMax.x = kMargin - 8;

    auto* pictureRow = Child<Control>(node, "PictureControl", {Control::CENTER, Control::MAX_SIDE}, -1);
    banner->_pictureControl = pictureRow;
    auto* pictureNode = SceneObject::Create("Picture", pictureRow->sceneObject());
    pictureNode->transform()->SetLocalPosition(Engine::Vector3(0, 0, -0.5f));
    auto* animator = pictureNode->AddComponent<Service::Media::SimpleAnimator>();
    animator->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    animator->BorderMin.y = animator->BorderMax.y = banner->_space;
    // Filling keeps the picture's proportions and crops what overhangs, so the frame has no empty
    // bands.
    animator->scaleMode = Interface::ASPECT_FILL;
    animator->sprite = Child<Interface::Sprite>(pictureNode, "Sprite", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    animator->sprite->uv_width = animator->sprite->uv_height = 1;
    pictureNode->AddComponent<Service::Media::Loader>();
    banner->_mediaPicture = pictureNode->AddComponent<Service::Media::MediaPicture>();
    banner->_scaler = animator;
    auto* placeholder =
        Fill(pictureRow->sceneObject(), "Placeholder", "PanelTint", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    placeholder->BorderMin.y = placeholder->BorderMax.y = banner->_space;
    // Over the placeholder and the picture's own stand-in until a served picture comes.
    auto* own = VuvOved::EventBodiesPicture::Create(pictureRow->sceneObject(), -0.7f);
    // The same inset as the placeholder and the picture, so that this one covers them exactly. At
    // -0.7 it lies in front of the picture at -0.5 and the placeholder at -0.1.
    own->BorderMin.y = own->BorderMax.y = banner->_space;
    banner->_ownPicture = own;

    auto* buttons = Child<Control>(node, "Buttons", {Control::CENTER, Control::MAX_SIDE}, -1);
    buttons->DesignSize = {320, 40};
    banner->_buttons = buttons;
    banner->_inSkyButton = ActionButton(buttons->sceneObject(), "InSky");
    banner->_shareButton = ActionButton(buttons->sceneObject(), "Share");
}

// The card has its own opaque background, since it lies over the feed and the list would show
// through otherwise. Its bar takes a title and a close button from the shared menu templates.
void BuildDetail(CalendarDetail* detail) {
    auto* node = detail->sceneObject();
    Fill(node, "Background", "Background", {Control::BOTH_SIDE, Control::BOTH_SIDE}, 0.05f);
    detail->_bar = Bar(node, "Templates/Interface/Menu/Title", "Templates/Interface/Menu/CloseButton");
    auto* banner = Child<CalendarDetailBanner>(node, "Banner", {Control::BOTH_SIDE, Control::BOTH_SIDE}, -0.2f);
    banner->BorderMax.y = kBarHeight;
    BuildBanner(banner);
    detail->_detailBanner = banner;
}

// The panel component is added first, so its pointers to bar, list, tabs and card are null until
// the steps below fill them in.
void BuildPanel(SceneObject& root) {
    auto* panel = root.AddComponent<CalendarPanel>();
    panel->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    Instance("Templates/Interface/Menu/PanelBackground", &root, "Background");
    auto* safe = Child<Control>(&root, "SafeZone", {Control::BOTH_SIDE, Control::BOTH_SIDE}, -1);
    auto* feed = Child<Control>(safe->sceneObject(), "Feed", {Control::BOTH_SIDE, Control::BOTH_SIDE}, -0.1f);
    panel->_feedContent = feed;
    BuildFeed(feed, panel);
    // Feed and card cover the same area, so the depth of -2 against the feed's -0.1 decides that
    // the card is the one in front.
    auto* detail = Child<CalendarDetail>(safe->sceneObject(), "Detail", {Control::BOTH_SIDE, Control::BOTH_SIDE}, -2);
    BuildDetail(detail);
    panel->_detail = detail;
    UiLayer(root);
}

// One builder for both kinds of date header; the flag changes the background and title colours and
// nothing else, so the two keep the same height and margin.
void BuildHeader(SceneObject& root, bool today) {
    auto* header = root.AddComponent<Control>();
    header->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    header->DesignSize = {360, kHeaderHeight};
    Fill(&root, "Back", today ? "tableInfoHeaderColor" : "Background", {Control::BOTH_SIDE, Control::BOTH_SIDE}, 0.05f);
    auto* title = Label(&root, "title", 14, today ? "Accent" : "TextMuted", {Control::BOTH_SIDE, Control::CENTER});
    title->BorderMin.x = kMargin;
    UiLayer(root);
}

// Builds the row without its picture, which is a template of its own. The texts sit in a separate
// container, so they can be placed as a group beside the picture and the open button.
void BuildRow(SceneObject& root) {
    auto* row = root.AddComponent<CalendarListItem>();
    row->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    row->DesignSize = {320, kRowHeight};
    row->MouseControl(true);
    row->_defaultBorder = kMargin;
    row->_leftControlSpace = row->_rightControlSpace = 12;
    row->normal = Fill(&root, "normal", "Background", {Control::BOTH_SIDE, Control::BOTH_SIDE}, 0.05f)->sceneObject();
    auto* pressed = Fill(&root, "pressed", "PanelTint", {Control::BOTH_SIDE, Control::BOTH_SIDE}, 0.05f);
    pressed->sceneObject()->SetActive(false);
    row->pressed = pressed->sceneObject();
    auto* cell = Child<Control>(&root, "CellContainer", {Control::BOTH_SIDE, Control::BOTH_SIDE}, -0.2f);
    row->_cellContainer = cell;
    row->_title = Label(cell->sceneObject(), "Text", 16, "Text", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    // A row has a fixed height, so a long title is cut short instead of wrapping.
    row->_title->TruncateMode = SpriteText::TruncateModeType::Truncate;
    row->_comment = Label(cell->sceneObject(), "Comment", 13, "TextMuted", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    row->_comment->sceneObject()->SetActive(false);
    auto* separator = Fill(&root, "SeparatorBottom", "PanelTint", {Control::BOTH_SIDE, Control::MIN_SIDE});
    separator->DesignSize.y = 1;
    row->_separatorBottom = separator;
    row->_openButton = TextButton(&root, "OpenButton", "\xE2\x80\xBA", 26); // U+203A
    UiLayer(root);
}

// The small counterpart of the card's picture, except that the root itself is the picture node and
// has a fixed size. The placeholder goes behind the root at 0.02, the sprite at -0.5 and the drawn
// bodies at -0.6, in front of both.
void BuildRowPicture(SceneObject& root) {
    auto* animator = root.AddComponent<Service::Media::SimpleAnimator>();
    animator->Anchor = {Control::MIN_SIDE, Control::CENTER};
    animator->DesignSize = {kPictureWidth, kPictureHeight};
    animator->scaleMode = Interface::ASPECT_FILL;
    animator->sprite = Child<Interface::Sprite>(&root, "Sprite", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    animator->sprite->uv_width = animator->sprite->uv_height = 1;
    Fill(&root, "Placeholder", "PanelTint", {Control::BOTH_SIDE, Control::BOTH_SIDE}, 0.02f);
    VuvOved::EventBodiesPicture::Create(&root, -0.6f);
    root.AddComponent<Service::Media::Loader>();
    root.AddComponent<Service::Media::MediaPicture>();
    UiLayer(root);
}

} // namespace

// The first path must equal CalendarPanel::kTemplatePath, and the two button paths must match
// those that BuildFeed puts together from the same folder.
void CalendarTemplates::Register() {
    Interface::NewsFeed::BlockTemplates::Register();
    const std::string folder = kFolder;
    Engine::Template::RegisterBuilder(folder + "CalendarPanel", BuildPanel);
    Engine::Template::RegisterBuilder(folder + "Button", BuildTitleButton);
    Engine::Template::RegisterBuilder(folder + "ResetButtonDisabled", BuildResetButton);
    // A builder receives the root object alone, so small lambdas supply the flag that tells the
    // two headers apart.
    Engine::Template::RegisterBuilder(folder + "CalendarHeader", [](SceneObject& root) { BuildHeader(root, false); });
    Engine::Template::RegisterBuilder(folder + "CalendarHeaderNow", [](SceneObject& root) { BuildHeader(root, true); });
    Engine::Template::RegisterBuilder(folder + "CalendarListItem", BuildRow);
    Engine::Template::RegisterBuilder(folder + "CalendarListPicture", BuildRowPicture);
}

} // namespace Morvane::Noctilo::Calendar
