/*
 * Makes and dresses rows for feed lists from the quiz templates. LoadMore creates its own row,
 * while Dress fills a row the caller already has; Separate and Finish then set its height, bottom
 * line, scale and styles. Taps are handled by closures stored in the row's own click event, which
 * play the click before calling back.
 */
#include "app/Quizzes/QuizFeed/FeedListRows.h"

#include "app/Quizzes/QuizFeed/QuizLook.h"
#include "app/Quizzes/QuizFeed/QuizTemplates.h"
#include "common/Formatters/DateTimeFormatter/DateTimeFormatter.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/LoadMoreListItem.h"
#include "common/Interface/NewsFeedView/Detail/ArticleRules.h"
#include "common/Localization/Localization.h"
#include "common/Services/Media/MediaPicture/MediaPicture.h"
#include "platform/Scene/Template.h"

namespace Morvane::Noctilo::Quizzes::FeedListRows {

Engine::SceneObject* Dot(Interface::Control* row) {
    if (!row) return nullptr;
    // A dressed row holds its dot on its right side, where the side's own name replaced "Dot".
    if (auto* item = dynamic_cast<Interface::ListItem*>(row); item && item->Right())
        return item->Right()->sceneObject();
    // Only direct children are searched, so a dot nested deeper is not found.
    for (int i = 0; i < row->sceneObject()->childCount(); ++i)
        if (row->sceneObject()->GetChild(i)->name() == "Dot") return row->sceneObject()->GetChild(i);
    return nullptr;
}

Interface::LoadMoreListItem* LoadMore(Engine::Transform* parent,
                                      std::function<void(Interface::LoadMoreListItem*)> onTap) {
    auto* node = Engine::Instantiate(Engine::Template::Load(QuizTemplates::LoadMorePath), parent);
    auto* more = node ? node->GetComponent<Interface::LoadMoreListItem>() : nullptr;
    // A node that lacks the LoadMoreListItem component also gives null, so callers must test the
    // result.
    if (!more) return nullptr;
    more->Title(Localization::Localize("COMMON_LOAD_MORE", "common"));
    more->OnButtonClick.Subscribe([more, onTap = std::move(onTap)](Interface::Button*) {
        QuizLook::PlayClick();
        if (onTap) onTap(more);
    });
    return more;
}

// Dress a row once: each call subscribes another tap handler and, when the picture template loads,
// adds another picture.
void Dress(Interface::ListItem* row, const Entry& entry) {
    if (!row) return;
    row->Title(entry.title);
    row->Comment(Formatters::DateTimeFormatter::FormatDate(Interface::NewsFeed::LocalDay(entry.date),
                                                           Formatters::DateTimeFormatterStyle::Medium));
    // Looked up before Right() is set, because from then on the child no longer bears the name
    // "Dot" and is found through the row's right side instead.
    Engine::SceneObject* dot = Dot(row);
    if (dot) {
        row->Right(row->GetComponent(dot));
        dot->SetActive(entry.unread);
    }
    if (auto original = Engine::Template::Load(QuizTemplates::RowPicturePath)) {
        auto* picture = Engine::Instantiate(original, row->transform());
        row->Left(picture->GetComponent<Interface::Control>());
        // The picture control takes the left side even if nothing can be loaded into it; loading
        // needs the component, a picture and a provider.
        if (auto* media = picture->GetComponent<Service::Media::MediaPicture>();
            media && entry.picture && entry.pictures)
            media->Initialize(entry.picture, entry.pictures);
    }
    // The callbacks are copied out of the entry, so the caller may drop the entry once Dress
    // returns.
    row->OnButtonClick.Subscribe([dot, markRead = entry.markRead, select = entry.select](Interface::Button*) {
        QuizLook::PlayClick();
        // markRead runs even when the row has no dot. If it returns false the dot stays as it is,
        // and select runs in either case.
        if (markRead && markRead() && dot) dot->SetActive(false);
        if (select) select();
    });
}

void Separate(Interface::ListItem* row, float height, bool last) {
    if (!row) return;
    row->UpdateHeight(height);
    row->UpdateBottomSeparator(last ? Interface::ListItem::None : Interface::ListItem::Bordered);
}

void Finish(Interface::Control* row, float forcedScale) {
    if (!row) return;
    row->ForcedScaleRecursive(forcedScale);
    QuizLook::ApplyStyles(row->sceneObject());
}

} // namespace Morvane::Noctilo::Quizzes::FeedListRows
