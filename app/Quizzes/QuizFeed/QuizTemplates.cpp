/*
 * Builds the quiz screen's controls as scene trees in code and hands their parts to the components
 * that drive them. Register pairs template paths with builders that fill a given root, while the
 * Create methods make a new node under a parent. The panel builder calls CreateFeedControl;
 * CreateDetail goes through CreateQuestionsPage to CreateQuestionList, and both of those load
 * templates by path, so Register has to come first. Pages and lists with many parts are switched
 * off while being put together and switched on once their fields are set. Style tags are turned
 * into looks by ApplyStyles, run over a finished tree.
 */
#include "app/Quizzes/QuizFeed/QuizTemplates.h"

#include <cmath>
#include <string>

#include "app/Quizzes/QuizFeed/QuizAnswer.h"
#include "app/Quizzes/QuizFeed/QuizAnswerVoteButtons.h"
#include "app/Quizzes/QuizFeed/QuizFeedControl.h"
#include "app/Quizzes/QuizFeed/QuizFeedDetail.h"
#include "app/Quizzes/QuizFeed/QuizFeedList.h"
#include "app/Quizzes/QuizFeed/QuizFeedView.h"
#include "app/Quizzes/QuizFeed/QuizLook.h"
#include "app/Quizzes/QuizFeed/QuizQuestionList_Full.h"
#include "app/Quizzes/QuizFeed/QuizQuestionsPage.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/NewsFeedView/Blocks/BlockTemplates.h"
#include "common/Interface/TemplateParts.h"
#include "common/Services/Media/MediaPicture/Loader.h"
#include "common/Services/Media/MediaPicture/SimpleAnimator.h"
#include "platform/Rendering/Material.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/Font.h"

namespace Morvane::Noctilo::Quizzes {

namespace {

using Engine::SceneObject;
using Interface::Control;
using Interface::SpriteText;

using Interface::TemplateParts::Child;
using Interface::TemplateParts::Fill;
using Interface::TemplateParts::FlatButton;
using Interface::TemplateParts::Label;

void BuildAnswer(SceneObject& root) {
    auto* answer = root.AddComponent<QuizAnswer>();
    // Anchors name the horizontal side, then the vertical one. MIN_SIDE is left or bottom,
    // MAX_SIDE is right or top, and BOTH_SIDE stretches between the borders. An answer therefore
    // takes its parent's width and hangs from the top.
    answer->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    answer->_offset = 8;
    answer->_textExpectedHeight = 120;
    auto* button =
        FlatButton(&root, "Button", "QuizAnswer", "QuizAnswerPicked", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    button->BorderMin = {16, 8};
    button->BorderMax.x = 16;
    answer->_button = button;
    auto* face = button->sceneObject();
    answer->_background = Fill(face, "Background", "QuizAnswerPicked");
    // The box sits at the left, centred on the answer's height, so it stays in the middle when a
    // long text makes the answer taller.
    auto* box = Child<QuizAnswerCheckBox>(face, "CheckBox", {Control::MIN_SIDE, Control::CENTER});
    box->DesignSize = {18, 18};
    box->BorderMin.x = 12;
    auto* open = Fill(box->sceneObject(), "Normal", "TextMuted");
    // An inset of 5 on both sides of an 18 box leaves a dot of 8 for the unmarked look. The right
    // and wrong looks below have no inset and cover the whole box.
    open->BorderMin = open->BorderMax = {5, 5};
    box->_normal = open->sceneObject();
    box->_true = Fill(box->sceneObject(), "True", "QuizRight")->sceneObject();
    box->_false = Fill(box->sceneObject(), "False", "QuizWrong")->sceneObject();
    answer->_checkBox = box;
    auto* text = Label(face, "Text", 16, "Body", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    text->multiline = true;
    // Together with multiline this lets a long answer wrap onto as many lines as it needs instead
    // of being held to the box's height.
    text->HasVerticalLimit = false;
    text->richText = true;
    // The left border clears the check box, which starts at 12 and is 18 wide: it ends at 30, and
    // the text begins 12 further on.
    text->BorderMin = {42, 12};
    text->BorderMax = {60, 12};
    answer->_text = text;
    auto* percent = Label(face, "Percent", 14, "Body", {Control::MAX_SIDE, Control::CENTER});
    percent->DesignSize.x = 52;
    percent->BorderMax.x = 10;
    percent->horizontalAlignment = SpriteText::HorizontalAlignment::Right;
    answer->_percent = percent;
    // Switched on last, when the background, check box and labels exist and the answer's fields
    // point at them.
    face->SetActive(true);
}

void BuildVoteButtons(SceneObject& root) {
    auto* row = root.AddComponent<QuizAnswerVoteButtons>();
    row->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    row->DesignSize.y = 56;
    // These are style tags, not colour values. The two buttons share the normal and pressed tags
    // and differ only in the selected one.
    row->_normalColor = "QuizVote";
    row->_pressedColor = "QuizVotePressed";
    row->_likeSelectedColor = "QuizLike";
    row->_dislikeSelectedColor = "QuizDislike";
    // Builds either button from its anchor, so the two cannot drift apart in size or caption
    // style.
    const auto side = [&root](const char* name, int anchor, const char* caption) {
        auto* button = FlatButton(&root, name, "QuizVote", "QuizVotePressed", {anchor, Control::CENTER});
        // A height of 40 centred in the row's 56 leaves 8 above and below. The 16 margin set next
        // goes on the anchored side: left for like, right for dislike.
        button->DesignSize = {120, 40};
        (anchor == Control::MIN_SIDE ? button->BorderMin.x : button->BorderMax.x) = 16;
        auto* label = Label(button->sceneObject(), "Caption", 18, "Body", {Control::BOTH_SIDE, Control::CENTER});
        label->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
        label->_text = caption;
        button->sceneObject()->SetActive(true);
        return button;
    };
    row->_like = side("Like", Control::MIN_SIDE, "\xE2\x96\xB2");
    row->_dislike = side("Dislike", Control::MAX_SIDE, "\xE2\x96\xBC");
}

// A picture slot that loads through the media provider and fades in.
QuizPicture* PictureSlot(SceneObject* parent, const char* name) {
    auto* node = SceneObject::Create(name, parent);
    // The animator is both the slot's fade and its layout box. It is stored as Scaler, whose size
    // and borders QuizStartPage::SetLayout reads and writes to place the picture and what stands
    // around it.
    auto* animator = node->AddComponent<Service::Media::SimpleAnimator>();
    animator->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    animator->scaleMode = Interface::ASPECT_FILL;
    animator->sprite = Child<Interface::Sprite>(node, "Sprite", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    // A width and height of 1 in texture coordinates cover the whole picture; anything smaller
    // would show only a part of it.
    animator->sprite->uv_width = animator->sprite->uv_height = 1;
    node->AddComponent<Service::Media::Loader>();
    auto* slot = node->AddComponent<QuizPicture>();
    slot->Scaler = animator;
    slot->Picture = node->AddComponent<Service::Media::MediaPicture>();
    return slot;
}

// A wide button with its caption on both looks.
Interface::Button* CaptionButton(SceneObject* parent, const char* name, SpriteText** normalText,
                                 SpriteText** pressedText) {
    auto* button = FlatButton(parent, name, "Accent", "QuizAnswerPicked", {Control::CENTER, Control::MIN_SIDE});
    // The width is only a start, as a page may fit it to the captions later. The height matters to
    // others: 12 below plus 44 reaches 56 above the foot, inside the 72 that CreateQuestionsPage
    // keeps free under its lists.
    button->DesignSize = {160, 44};
    button->BorderMin.y = 12;
    // Captions drawn over the looks; the pressed one only measures, the texts being the same.
    for (SpriteText** out : {normalText, pressedText}) {
        auto* label = Label(button->sceneObject(), "Caption", 16, "Body", {Control::BOTH_SIDE, Control::CENTER});
        label->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
        // The caption takes the page's background colour, so that it stands out against the accent
        // fill of the button.
        label->colorTag = "Background";
        *out = label;
    }
    (*pressedText)->sceneObject()->SetActive(false);
    // By now both labels exist and the caller's two pointers are set, so the button wakes
    // complete.
    button->sceneObject()->SetActive(true);
    return button;
}

// A wrapping title or body text along the top of its parent.
SpriteText* WrappedText(SceneObject* parent, const char* name, float size, const std::string& sizeTag) {
    // Only the side borders are set here. The distance from the top is the caller's to choose, or
    // is worked out when the page is laid out.
    auto* t = Label(parent, name, size, sizeTag, {Control::BOTH_SIDE, Control::MAX_SIDE});
    t->multiline = true;
    t->HasVerticalLimit = false;
    t->richText = true;
    t->BorderMin.x = t->BorderMax.x = 16;
    return t;
}

// A text list inside its container, filling it.
QuizMarkdownList* TextList(SceneObject* parent, Control** container) {
    *container = Child<Control>(parent, "TextContainer", {Control::BOTH_SIDE, Control::MAX_SIDE});
    // The container goes back through the out parameter because the page moves and sizes that one;
    // the list stretches to it and needs no placing of its own.
    auto* node = SceneObject::Create("Text", (*container)->sceneObject());
    auto* list = node->AddComponent<QuizMarkdownList>();
    list->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    return list;
}

QuizStartPage* BuildStartPage(SceneObject* parent) {
    auto* node = SceneObject::Create("QuizStartPage", parent);
    // QuizStartPage::Awake subscribes only to a button and a text that are already set. Were the
    // page awake from the start, both would still be null and a tap on the button would go
    // unheard.
    node->SetActive(false);
    auto* page = node->AddComponent<QuizStartPage>();
    page->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    page->_title = WrappedText(node, "Title", 22, "Title");
    page->_title->BorderMax.y = 12;
    page->_mainPicture = PictureSlot(node, "Picture");
    auto* bar = Child<Control>(node, "ScoreBar", {Control::BOTH_SIDE, Control::MAX_SIDE});
    // Only the height is fixed here; SetLayout hangs the bar under the title once the title's
    // wrapped height is known.
    bar->DesignSize.y = 20;
    page->_scoreBar = bar;
    page->_avgScore = Label(bar->sceneObject(), "AvgScore", 14, "Caption", {Control::MIN_SIDE, Control::CENTER});
    // Two labels of 120 with outer margins of 16 take 272, so on a page narrower than that the
    // score and the player count would overlap.
    page->_avgScore->DesignSize.x = 120;
    page->_avgScore->BorderMin.x = 16;
    page->_usersCount = Label(bar->sceneObject(), "UsersCount", 14, "Caption", {Control::MAX_SIDE, Control::CENTER});
    page->_usersCount->DesignSize.x = 120;
    page->_usersCount->BorderMax.x = 16;
    page->_usersCount->horizontalAlignment = SpriteText::HorizontalAlignment::Right;
    page->_text = TextList(node, &page->_textContainer);
    // The captions are still empty at this point; SelectPage writes them when the whole quiz is
    // there.
    page->_startButton = CaptionButton(node, "StartButton", &page->_startNormalText, &page->_startPressedText);
    page->_wheel = Child<Control>(node, "Wheel", {Control::CENTER, Control::CENTER});
    page->_errorMessage = Label(node, "Error", 16, "Body", {Control::BOTH_SIDE, Control::CENTER});
    page->_errorMessage->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    // The error starts hidden while the wheel stays on, so a page that has not been given a quiz
    // yet looks like one that is waiting.
    page->_errorMessage->sceneObject()->SetActive(false);
    node->SetActive(true);
    return page;
}

QuizEndPage* BuildEndPage(SceneObject* parent) {
    auto* node = SceneObject::Create("QuizEndPage", parent);
    node->SetActive(false);
    auto* page = node->AddComponent<QuizEndPage>();
    page->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // The score is centred at the top with a fixed width, unlike the title below, which stretches
    // between its side borders and wraps.
    page->_score = Label(node, "Score", 28, "Title", {Control::CENTER, Control::MAX_SIDE});
    page->_score->DesignSize.x = 160;
    page->_score->BorderMax.y = 16;
    page->_title = WrappedText(node, "Title", 22, "Title");
    page->_text = TextList(node, &page->_textContainer);
    page->_mainPicture = PictureSlot(node, "Picture");
    page->_restartButton = CaptionButton(node, "Restart", &page->_restartNormalText, &page->_restartPressedText);
    // Replaces the centred foot position that CaptionButton gives. Restart goes to the top left
    // and promo to the bottom right, so the two do not cover each other.
    page->_restartButton->Anchor = {Control::MIN_SIDE, Control::MAX_SIDE};
    page->_promoButton = CaptionButton(node, "Promo", &page->_promoNormalText, &page->_promoPressedText);
    page->_promoButton->Anchor = {Control::MAX_SIDE, Control::MIN_SIDE};
    node->SetActive(true);
    return page;
}

// The toolkit's list cell: looks, the title and comment, the two separators.
template <class Item>
Item* BuildListItem(SceneObject& root, float height) {
    // Shared by quiz rows and the load-more row. Item can be any component with the fields set
    // below; one that lacks a field fails to compile.
    auto* item = root.AddComponent<Item>();
    item->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    // The row stretches with its parent, so 320 is no more than a starting width. The height is
    // the part that the caller decides.
    item->DesignSize = {320, height};
    item->mouseControl = true;
    item->_defaultBorder = 16;
    item->_leftControlSpace = item->_rightControlSpace = 10;
    item->normal = Fill(&root, "normal", "Background")->sceneObject();
    item->pressed = Fill(&root, "pressed", "PanelTint")->sceneObject();
    // Both looks fill the whole row, one over the other, so the pressed one has to start hidden.
    item->pressed->SetActive(false);
    auto* cell = Child<Control>(&root, "CellContainer", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    item->_cellContainer = cell;
    item->_title = Label(cell->sceneObject(), "Text", 16, "Body", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    item->_title->TruncateMode = SpriteText::TruncateModeType::DoNothing;
    item->_comment = Label(cell->sceneObject(), "Comment", 12, "Caption", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    item->_comment->colorTag = "TextMuted";
    // A row starts with its title alone; whoever gives it a comment has to switch this label on as
    // well.
    item->_comment->sceneObject()->SetActive(false);
    auto* top = Fill(&root, "SeparatorTop", "PanelTint");
    top->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    top->DesignSize.y = 1;
    // Only the bottom line starts visible. With both on, two stacked rows would be divided by a
    // double line.
    top->sceneObject()->SetActive(false);
    item->_separatorTop = top;
    auto* bottom = Fill(&root, "SeparatorBottom", "PanelTint");
    bottom->Anchor = {Control::BOTH_SIDE, Control::MIN_SIDE};
    bottom->DesignSize.y = 1;
    item->_separatorBottom = bottom;
    return item;
}

void BuildQuizRow(SceneObject& root) {
    auto* row = BuildListItem<QuizListItem>(root, 84);
    auto* dot = Fill(&root, "Dot", "Accent");
    dot->Anchor = {Control::MAX_SIDE, Control::CENTER};
    dot->DesignSize = {10, 10};
    // Small right-aligned text placed by its distance from the row's right edge, 8 above the
    // bottom.
    const auto corner = [&root](const char* name, float right) {
        auto* t = Label(&root, name, 12, "Caption", {Control::MAX_SIDE, Control::MIN_SIDE});
        t->DesignSize.x = 72;
        t->BorderMax.x = right;
        t->BorderMin.y = 8;
        t->colorTag = "TextMuted";
        t->horizontalAlignment = SpriteText::HorizontalAlignment::Right;
        return t;
    };
    // Counted from the right edge, the score covers 110 to 182 and the player count 30 to 102. A
    // gap of 8 stays between them, so widening either label means moving the score.
    row->_score = corner("Score", 110);
    row->_usersCount = corner("UsersCount", 30);
}

// Works on the template's own root instead of a new child as PictureSlot does, and adds no
// QuizPicture, since nothing here sizes the picture to a page.
void BuildRowPicture(SceneObject& root) {
    auto* animator = root.AddComponent<Service::Media::SimpleAnimator>();
    animator->Anchor = {Control::MIN_SIDE, Control::CENTER};
    // In a row of 84, a centred height of 64 leaves 10 above and below.
    animator->DesignSize = {96, 64};
    animator->scaleMode = Interface::ASPECT_FILL;
    animator->sprite = Child<Interface::Sprite>(&root, "Sprite", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    animator->sprite->uv_width = animator->sprite->uv_height = 1;
    root.AddComponent<Service::Media::Loader>();
    root.AddComponent<Service::Media::MediaPicture>();
}

void BuildLoadMore(SceneObject& root) {
    // The same height as a quiz row, so the list keeps an even step down to its last entry.
    auto* row = BuildListItem<Interface::LoadMoreListItem>(root, 84);
    auto* holder = Child<Control>(&root, "Picture", {Control::MIN_SIDE, Control::CENTER});
    holder->DesignSize = {24, 24};
    row->_pictureControl = holder;
    row->_icon = Fill(holder->sceneObject(), "Icon", "Accent");
    // The icon and the wheel fill the same square of 24, so they are meant to take turns; the icon
    // is the one shown at first.
    auto* wheel = Fill(holder->sceneObject(), "Wheel", "TextMuted");
    wheel->sceneObject()->SetActive(false);
    row->_wheel = wheel;
}

void BuildRandomQuiz(SceneObject& root) {
    auto* item = root.AddComponent<RandomQuizItem>();
    item->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    // The height is the sum of the parts: 12 above the comment, 40 for it, 8 of air, then the
    // button's 44 with 12 below, which makes 116. A taller comment needs a taller item.
    item->DesignSize = {320, 116};
    auto* comment = Label(&root, "Comment", 14, "Body", {Control::BOTH_SIDE, Control::MAX_SIDE});
    comment->multiline = true;
    comment->HasVerticalLimit = false;
    comment->BorderMin.x = comment->BorderMax.x = 16;
    comment->BorderMax.y = 12;
    comment->DesignSize.y = 40;
    comment->colorTag = "TextMuted";
    item->_comment = comment;
    item->_button = CaptionButton(&root, "Button", &item->_normalText, &item->_pressedText);
    // Wider than the usual 160; the height of 44 and the 12 below it stay as CaptionButton set
    // them.
    item->_button->DesignSize.x = 200;
}

// A square bar button showing one glyph.
Interface::Button* GlyphButton(SceneObject* parent, const char* name, const char* glyph, int side) {
    // The toolkit's function has the same name and is not among the using declarations above, so
    // it is called by its full name.
    return Interface::TemplateParts::GlyphButton(parent, name, glyph, side, QuizTemplates::BarHeight, 20, "Title",
                                                 "QuizAnswerPicked");
}

// The details' bar: back at the left, the title (a button to the page's top) in the middle, share and close
// at the right. It lies over the details and slides in with the first one.
Control* BuildDetailBar(SceneObject* parent, QuizFeedView* view) {
    auto* bar = Child<Control>(parent, "DetailNavigationBar", {Control::BOTH_SIDE, Control::MAX_SIDE});
    // A smaller z is nearer to the viewer. The bar at -3 is drawn over the details, while
    // backgrounds in this code are pushed back to 0.05 so that they stay behind their siblings.
    bar->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, 0, -3));
    bar->DesignSize.y = QuizTemplates::BarHeight;
    Fill(bar->sceneObject(), "Background", "Background");
    view->_detailBackButton = GlyphButton(bar->sceneObject(), "BackButton", "\xE2\x80\xB9", Control::MIN_SIDE);
    // The normal and pressed looks use the same tag as the bar behind them, so the title reads as
    // plain text although it can be tapped.
    auto* title =
        FlatButton(bar->sceneObject(), "Title", "Background", "Background", {Control::CENTER, Control::BOTH_SIDE});
    title->DesignSize.x = 200;
    auto* text = Label(title->sceneObject(), "Text", 18, "Title", {Control::BOTH_SIDE, Control::CENTER});
    text->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    title->sceneObject()->SetActive(true);
    view->_detailTitleButton = title;
    view->_detailTitle = text;
    view->_closeButton = GlyphButton(bar->sceneObject(), "CloseButton", "\xC3\x97", Control::MAX_SIDE);
    auto* share = GlyphButton(bar->sceneObject(), "ShareButton", "\xE2\x86\x97", Control::MAX_SIDE);
    // The close button holds the right corner and is one bar height wide, so a border of 48 puts
    // share directly to its left.
    share->BorderMax.x = QuizTemplates::BarHeight;
    view->_shareButton = share;
    return bar;
}

void BuildPanel(SceneObject& root) {
    auto* view = root.AddComponent<QuizFeedView>();
    view->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto* background = Fill(&root, "Background", "Background");
    background->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, 0, 0.05f));
    // The provider is the registry's, taken when the screen wakes.
    view->_quizFeedControl = QuizTemplates::CreateFeedControl(&root, nullptr);
    // Takes the view as well as the parent, because the bar's buttons and title are stored in the
    // view's fields.
    view->_detailNavigationBar = BuildDetailBar(&root, view);
    // CreateFeedControl has already styled its own tree. This pass is needed for the details' bar
    // and the panel's background, which were added outside it.
    QuizLook::ApplyStyles(&root);
    // A negative index means the project defines no such layer, and the tree then keeps the one it
    // has. The call comes last because it reaches only the children that exist by now.
    const int layer = Engine::LayerMask::NameToLayer("UI");
    if (layer >= 0) root.SetLayerRecursively(layer);
}

} // namespace

void QuizTemplates::Register() {
    Interface::NewsFeed::BlockTemplates::Register();
    // A new template needs both a path constant in the header and a line here that pairs it with
    // its builder.
    Engine::Template::RegisterBuilder(AnswerPath, BuildAnswer);
    Engine::Template::RegisterBuilder(VoteButtonsPath, BuildVoteButtons);
    Engine::Template::RegisterBuilder(RandomQuizPath, BuildRandomQuiz);
    Engine::Template::RegisterBuilder(QuizRowPath, BuildQuizRow);
    Engine::Template::RegisterBuilder(LoadMorePath, BuildLoadMore);
    Engine::Template::RegisterBuilder(RowPicturePath, BuildRowPicture);
    Engine::Template::RegisterBuilder(PanelPath, BuildPanel);
}

QuizQuestionList_Full* QuizTemplates::CreateQuestionList(SceneObject* parent) {
    auto* node = SceneObject::Create("QuizQuestionList_Full", parent);
    node->SetActive(false);
    auto* list = node->AddComponent<QuizQuestionList_Full>();
    list->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // The list gets the template itself and not an instance, as the number of answers depends on
    // the question.
    list->answerTemplate = Engine::Template::Load(AnswerPath);
    auto* title = Child<Control>(node, "Title", {Control::BOTH_SIDE, Control::MAX_SIDE});
    list->_questionTitleContainer = title;
    auto* text = Label(title->sceneObject(), "Text", 22, "Title", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    text->multiline = true;
    text->HasVerticalLimit = false;
    text->richText = true;
    text->BorderMin.x = text->BorderMax.x = 16;
    list->_questionTitle = text;
    // Left empty here. CreateQuestionsPage puts its four picture slots into this row so that they
    // scroll with the list.
    auto* pictures = Child<Control>(node, "Pictures", {Control::BOTH_SIDE, Control::MAX_SIDE});
    list->_picturesControl = pictures;
    auto votes = Engine::Template::Load(VoteButtonsPath);
    // Without a vote template the field stays null, and the code below allows for that; the list
    // then simply has no vote row.
    list->_voteButtons =
        votes ? Engine::Instantiate(votes, node->transform())->GetComponent<QuizAnswerVoteButtons>() : nullptr;
    // The title, pictures and votes start hidden although the list itself is switched on, so
    // nothing blank shows before a question is set.
    title->SetActive(false);
    pictures->SetActive(false);
    if (list->_voteButtons) list->_voteButtons->SetActive(false);
    node->SetActive(true);
    // The list is returned without styles. CreateQuestionsPage applies them to its whole tree, but
    // a direct caller has to do so for itself.
    return list;
}

QuizQuestionsPage* QuizTemplates::CreateQuestionsPage(SceneObject* parent) {
    auto* node = SceneObject::Create("QuizQuestionsPage", parent);
    node->SetActive(false);
    auto* page = node->AddComponent<QuizQuestionsPage>();
    page->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // The wheel and the error text are added to the page's node and not to this one, so the
    // content can be hidden while either of them shows.
    auto* content = Child<Control>(node, "Content", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    page->_content = content;
    auto* progress = Label(content->sceneObject(), "Progress", 14, "Caption", {Control::MIN_SIDE, Control::MAX_SIDE});
    progress->DesignSize.x = 80;
    progress->BorderMin.x = 16;
    progress->BorderMax.y = 8;
    progress->colorTag = "TextMuted";
    page->_progress = progress;
    auto* title = Label(content->sceneObject(), "Title", 20, "Title", {Control::BOTH_SIDE, Control::MAX_SIDE});
    title->multiline = true;
    title->HasVerticalLimit = false;
    title->richText = true;
    title->BorderMax = {16, 8};
    page->_questionTitle = title;
    auto* list = CreateQuestionList(content->sceneObject());
    list->BorderMin.y = 72; // room for the buttons
    page->_questionList = list;
    // The slots scroll with the question in the list's picture row; the buttons stay at the page's foot.
    auto* pictures = Child<QuizQuestionPicturesControl>(content->sceneObject(), "Pictures",
                                                        {Control::BOTH_SIDE, Control::BOTH_SIDE});
    auto* row = list->_picturesControl->sceneObject();
    // The picture control keeps pointers to slots that live under the list's row. The row
    // therefore has to last as long as the control does.
    pictures->_firstQuestion = PictureSlot(row, "FirstQuestion");
    pictures->_secondQuestion = PictureSlot(row, "SecondQuestion");
    pictures->_firstAnswer = PictureSlot(row, "FirstAnswer");
    pictures->_secondAnswer = PictureSlot(row, "SecondAnswer");
    // Next and Result keep the same centred foot position from CaptionButton, so they cover each
    // other and only one should be on at a time.
    pictures->_nextQuestionButton =
        CaptionButton(pictures->sceneObject(), "Next", &pictures->_nextNormalText, &pictures->_nextPressedText);
    pictures->_showResultButton =
        CaptionButton(pictures->sceneObject(), "Result", &pictures->_resultNormalText, &pictures->_resultPressedText);
    page->_picturesControl = pictures;
    auto* answersNode = SceneObject::Create("Answers", content->sceneObject());
    // Unlike the full list, this one is still off when the method returns, so it has to be
    // switched on before its answers can be seen.
    answersNode->SetActive(false);
    auto* answers = answersNode->AddComponent<QuizQuestionList_Answers>();
    answers->Anchor = {Control::MAX_SIDE, Control::BOTH_SIDE};
    // The same room for the buttons as under the full list; the two values have to change
    // together.
    answers->BorderMin.y = 72;
    answers->answerTemplate = Engine::Template::Load(AnswerPath);
    page->_answerList = answers;
    page->_wheel = Child<Control>(node, "Wheel", {Control::CENTER, Control::CENTER});
    auto* error = Label(node, "Error", 16, "Body", {Control::BOTH_SIDE, Control::CENTER});
    error->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    error->sceneObject()->SetActive(false);
    page->_errorMessage = error;
    node->SetActive(true);
    QuizLook::ApplyStyles(node);
    return page;
}

QuizFeedDetail* QuizTemplates::CreateDetail(SceneObject* parent) {
    auto* node = SceneObject::Create("QuizFeedDetail", parent);
    node->SetActive(false);
    auto* detail = node->AddComponent<QuizFeedDetail>();
    detail->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // Opaque, so the list does not show through a detail sliding over it.
    Fill(node, "Background", "Background")->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, 0, 0.05f));
    // The three pages fill the detail one over another, and their builders leave them switched on.
    // Which one is seen is not decided here.
    detail->_startPage = BuildStartPage(node);
    detail->_questionsPage = CreateQuestionsPage(node);
    detail->_endPage = BuildEndPage(node);
    node->SetActive(true);
    // The start and end page builders apply no styles, so they rely on this call. The questions
    // page has already styled itself and goes through a second time.
    QuizLook::ApplyStyles(node);
    return detail;
}

QuizFeedControl* QuizTemplates::CreateFeedControl(SceneObject* parent, IQuizFeedProvider* provider) {
    auto* node = SceneObject::Create("QuizFeedControl", parent);
    node->SetActive(false);
    auto* control = node->AddComponent<QuizFeedControl>();
    control->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // Set while the node is still off, so it is in place before the control wakes. Null is allowed
    // here: the panel's builder passes it.
    control->FeedProvider(provider);
    auto* bar = Child<Control>(node, "Bar", {Control::BOTH_SIDE, Control::MAX_SIDE});
    bar->DesignSize.y = 48;
    Fill(bar->sceneObject(), "Background", "Background");
    control->_backButton = FlatButton(bar->sceneObject(), "BackButton", "Background", "QuizAnswerPicked",
                                      {Control::MIN_SIDE, Control::BOTH_SIDE});
    // The button stretches to the bar's height of 48, so the same width makes it square.
    control->_backButton->DesignSize.x = 48;
    auto* back =
        Label(control->_backButton->sceneObject(), "Caption", 20, "Title", {Control::BOTH_SIDE, Control::CENTER});
    back->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    back->_text = "\xE2\x80\xB9";
    control->_backButton->sceneObject()->SetActive(true);
    control->_title = Label(bar->sceneObject(), "Title", 18, "Title", {Control::CENTER, Control::CENTER});
    // With a button of 48 at either end, a centred title of 200 needs a bar at least 296 wide to
    // stay clear of both.
    control->_title->DesignSize.x = 200;
    control->_title->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    control->_markReadButton = FlatButton(bar->sceneObject(), "MarkReadButton", "Background", "QuizAnswerPicked",
                                          {Control::MAX_SIDE, Control::BOTH_SIDE});
    control->_markReadButton->DesignSize.x = 48;
    auto* mark =
        Label(control->_markReadButton->sceneObject(), "Caption", 18, "Title", {Control::BOTH_SIDE, Control::CENTER});
    mark->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    mark->_text = "\xE2\x9C\x93";
    control->_markReadButton->sceneObject()->SetActive(true);
    auto* listNode = SceneObject::Create("List", node);
    auto* list = listNode->AddComponent<QuizFeedList>();
    list->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    // Starts the list right below the bar, so this value has to follow the bar's height set above.
    list->BorderMax.y = 48;
    control->_list = list;
    control->_waitWheel = Child<Control>(node, "Wheel", {Control::CENTER, Control::CENTER});
    control->_errorMessage = Label(node, "Error", 16, "Body", {Control::BOTH_SIDE, Control::CENTER});
    control->_errorMessage->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    // Wrapped inside the screen's margins: on one line the text ran past a phone's width.
    control->_errorMessage->multiline = true;
    control->_errorMessage->DesignSize.y = 80;
    // A screen of 320 leaves 272 for the error's lines, and the fixed height of 80 gives them room
    // to wrap.
    control->_errorMessage->BorderMin.x = control->_errorMessage->BorderMax.x = 24;
    node->SetActive(true);
    QuizLook::ApplyStyles(node);
    return control;
}

} // namespace Morvane::Noctilo::Quizzes
