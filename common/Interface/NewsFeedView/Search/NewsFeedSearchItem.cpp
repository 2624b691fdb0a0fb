/*
 * Supplies the texts by which a news article is shown and found. Name, display name and date line
 * are worked out at first reading and then kept, so later changes of the news item do not reach
 * them; a setter replaces the kept text. Initialize works apart from these: it feeds titles,
 * topics and sky object names to the search strings, each under a priority. Reading the texts
 * needs a non-null news item; only Initialize checks for one.
 */
#include "common/Interface/NewsFeedView/Search/NewsFeedSearchItem.h"

#include "common/Formatters/DateTimeFormatter/DateTimeFormatter.h"
#include "common/Localization/Localization.h"
#include "platform/Text/Utf16.h"

#include <chrono>

namespace Morvane::Interface::NewsFeed {
namespace {

std::u16string U16(const std::string& text) { return Engine::Utf16::FromUtf8(text); }

Engine::DateTimeParts Parts(const DateTime& utc) {
    using namespace std::chrono;
    const std::int64_t ticksPerDay = 864'000'000'000LL;
    // Rounds down for partial days before 1970, where plain division would land on the following
    // day. Only the date fields are set, from the UTC day.
    const std::int64_t days = (utc.Ticks - DateTime::kUnixEpochTicks) / ticksPerDay -
                              ((utc.Ticks - DateTime::kUnixEpochTicks) % ticksPerDay < 0 ? 1 : 0);
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    Engine::DateTimeParts parts;
    parts.year = static_cast<int>(ymd.year());
    parts.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    parts.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    return parts;
}

} // namespace

std::u16string NewsFeedSearchItem::Title() const { return U16(NewsFeedItem->Title.value_or("")); }

const std::u16string& NewsFeedSearchItem::name() const {
    if (!name_) name_ = Title();
    return *name_;
}
void NewsFeedSearchItem::name(std::u16string value) { name_ = std::move(value); }

const std::u16string& NewsFeedSearchItem::displayName() const {
    // The title is also a search text, added by Initialize.
    if (!displayName_) displayName_ = Title();
    return *displayName_;
}
// Unlike the setter of name, this also makes the new text searchable. The text is added first,
// because the move leaves value unspecified.
void NewsFeedSearchItem::displayName(std::u16string value) {
    AddSearchString(value, SearchWordPriority::NameOfNews);
    displayName_ = std::move(value);
}

const std::u16string& NewsFeedSearchItem::comment() const {
    if (!comment_)
        comment_ = U16(Formatters::DateTimeFormatter::FormatDate(Parts(NewsFeedItem->Date),
                                                                 Formatters::DateTimeFormatterStyle::Long));
    return *comment_;
}
void NewsFeedSearchItem::comment(std::u16string value) { comment_ = std::move(value); }

void NewsFeedSearchItem::Initialize() {
    // Without a news item it leaves before the base class is initialized.
    if (Initialized || !NewsFeedItem) return;
    SearchItem::Initialize();
    auto& item = *NewsFeedItem;
    const auto add = [this](const std::optional<std::string>& text, SearchWordPriority priority) {
        if (text && !text->empty()) AddSearchString(U16(*text), priority);
    };
    add(item.Title, SearchWordPriority::NameOfNews);
    // Lets a query for the localized word for news match an article whose title lacks it.
    add(Localization::Localize("COMMON_NEWSFEED", "common"), SearchWordPriority::NameOfNews);
    add(item.EnTitle, SearchWordPriority::NameOfNews);
    add(item.MetaTitle, SearchWordPriority::MetaTitleOfNews);
    if (item.Topics)
        for (const auto& topic : *item.Topics) add(topic.Title, SearchWordPriority::NameOfTopicInNews);
    // The hook is optional; without it the texts added so far are the whole set.
    if (!NewsSkyObjectsSearchStrings) return;
    const auto names = NewsSkyObjectsSearchStrings(item);
    const auto addAll = [&add](const std::optional<std::vector<std::string>>& list, SearchWordPriority priority) {
        if (list)
            for (const auto& text : *list) add(text, priority);
    };
    addAll(names.Titles, SearchWordPriority::NameOfObjectInNews);
    // English titles and special names share one priority, apart from that of the localized
    // titles.
    addAll(names.EnTitles, SearchWordPriority::NameOfObjectInEvent);
    addAll(names.SpecialNames, SearchWordPriority::NameOfObjectInEvent);
}

bool NewsFeedSearchItem::IsLowerThan(const SearchItem& other) const {
    const auto* news = dynamic_cast<const NewsFeedSearchItem*>(&other);
    // Of two news with equal dates neither is lower, as a sort requires; an item of another type
    // goes to the base comparison.
    if (news && news->Priority() == Priority()) return NewsFeedItem->Date < news->NewsFeedItem->Date;
    return SearchItem::IsLowerThan(other);
}

} // namespace Morvane::Interface::NewsFeed
