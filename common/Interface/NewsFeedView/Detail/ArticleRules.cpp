/*
 * Holds the article's decisions as functions apart from the view: block spacing, credits markup,
 * which links may open, what a link tap leads to and where the pop-up goes. PlanHrefTap draws on
 * AttachedObjectOf and AttachedEventOf, which read their entries through the caller's lookup, and
 * on hooks for names and titles. Apart from BlockSpacer, which remembers the kind of the block
 * before, nothing here keeps state between calls.
 */
#include "common/Interface/NewsFeedView/Detail/ArticleRules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>

#include "common/Markdown/Blocks/HeaderBlock.h"
#include "common/Markdown/Blocks/OrderedListBlock.h"
#include "common/Markdown/Blocks/TextBannerBlock.h"
#include "common/Markdown/Blocks/TextImageBlock.h"
#include "common/Markdown/Blocks/UnorderedListBlock.h"

namespace Morvane::Interface::NewsFeed {

// Starts from the block's own space and raises it to the largest rule that applies, so spaces are
// not added up. With aroundList 12 and inList 6, a paragraph, two list lines and a paragraph get
// 0, 12, 6 and 12. Call it once per shown block, since each call replaces the remembered kind.
float BlockSpacer::Next(const Markdown::IBlock& block) {
    const auto* header = dynamic_cast<const Markdown::HeaderBlock*>(&block);
    const bool textImage = dynamic_cast<const Markdown::TextImageBlock*>(&block) != nullptr;
    float top = dynamic_cast<const Markdown::TextBannerBlock*>(&block) ? spacing_.aroundBanner : 0;
    if (header) {
        if (wasTextImage_) top = spacing_.aroundList;
        else top = header->Level == 2 ? spacing_.beforeH2 : spacing_.beforeH3;
    }
    if (wasHeader_) top = std::max(top, spacing_.betweenHeaderAndText);
    const bool list = !header && (dynamic_cast<const Markdown::OrderedListBlock*>(&block) ||
                                  dynamic_cast<const Markdown::UnorderedListBlock*>(&block));
    // Entering and leaving a list both count, so the first block after a list gets the outer space
    // too.
    if (list != wasList_) top = std::max(top, spacing_.aroundList);
    else if (list) top = std::max(top, spacing_.inList);
    if (textImage || wasTextImage_) top = std::max(top, spacing_.aroundList);
    wasHeader_ = header != nullptr;
    wasList_ = list;
    wasTextImage_ = textImage;
    return top;
}

// Percent-encoded, as the Markdown links are, so the address stays one attribute.
std::string EncodeLinkAddress(const std::string& url) {
    std::string out;
    for (char c : url) {
        if (c == '"') out += "%22";
        else if (c == '<') out += "%3C";
        else if (c == '>') out += "%3E";
        else out += c;
    }
    return out;
}

// The labels draw as they are written (no entities), so brackets that would
// open a tag are shown as single guillemets.
std::string EncodeLinkLabel(const std::string& label) {
    std::string out;
    for (char c : label) {
        if (c == '<') out += "\u2039";
        else if (c == '>') out += "\u203A";
        else out += c;
    }
    return out;
}

namespace {

bool Has(const std::vector<std::string>& relations, const char* relation) {
    return std::find(relations.begin(), relations.end(), relation) != relations.end();
}

std::string Lower(std::string text) {
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<std::string> Entry(const std::string& key, const LinkLookup& lookup) {
    if (!lookup) return std::nullopt;
    std::string text = lookup(key);
    // A lookup that finds nothing answers the key itself, so that counts as no entry, as does an
    // empty text.
    if (text.empty() || text == key) return std::nullopt;
    return text;
}

} // namespace

std::string FormatCopyright(const std::optional<std::vector<Service::Media::MediaLink>>& links,
                            const std::string& creditText, const std::string& creditImage) {
    // A missing list gives an empty text, the same as a list without usable author links.
    if (!links) return {};
    std::string out;
    bool first = true;
    for (const auto& link : *links) {
        if (link.Url.empty() || !link.IsAuthor()) continue;
        std::string label;
        const std::string title = link.Title.value_or("");
        if (title.empty()) label = "Credits";
        else if (Has(link.Relations, "text")) label = creditText + " " + title;
        else if (Has(link.Relations, "image")) label = creditImage + " " + title;
        else label = title;
        // `first` follows the links written, not the index, so skipped links leave no blank lines.
        if (!first) out += "\n";
        first = false;
        out += "<a href=\"" + EncodeLinkAddress(link.Url) + "\">" + EncodeLinkLabel(label) + "</a>";
    }
    return out;
}

bool IsOpenableArticleLink(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::string scheme = Lower(url.substr(0, colon));
    const std::string rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.compare(0, 2, "//") == 0;
    static const std::array<const char*, 6> kOwn{"noctilo2",     "noctilo2free", "helioro2",
                                                 "helioro2free", "helioro2edu",  "self"};
    // The launch manager matches its schemes as written, in lower case.
    if (scheme != url.substr(0, colon)) return false;
    return std::find(kOwn.begin(), kOwn.end(), scheme) != kOwn.end();
}

// Reads an entry of the form type|id and ignores what follows a second bar: "Star|42|x" gives type
// "Star" and id "42". An entry without a bar gives no object.
std::optional<AttachedObject> AttachedObjectOf(const std::string& newsId, const LinkLookup& lookup) {
    if (newsId.empty()) return std::nullopt;
    auto text = Entry("objectID_" + newsId, lookup);
    if (!text) return std::nullopt;
    const size_t bar = text->find('|');
    if (bar == std::string::npos) return std::nullopt;
    const size_t next = text->find('|', bar + 1);
    return AttachedObject{text->substr(0, bar),
                          text->substr(bar + 1, next == std::string::npos ? next : next - bar - 1)};
}

std::optional<std::string> AttachedEventOf(const std::string& newsId, const LinkLookup& lookup) {
    if (newsId.empty()) return std::nullopt;
    return Entry("eventID_" + newsId, lookup);
}

// The plan stays at Open unless the link leads to news that has a usable object or an event
// attached. It becomes PopUp when at least one of the two has a name and the news has a title, and
// Nothing, with an error text, otherwise.
HrefPlan PlanHrefTap(const std::string& url, bool isNews, const std::string& linkedId, const LinkLookup& lookup,
                     const HrefHooks& hooks) {
    HrefPlan plan;
    if (!isNews) return plan;
    const auto object = AttachedObjectOf(linkedId, lookup);
    const auto event = AttachedEventOf(linkedId, lookup);
    // Without the isObjectSuitable hook an attached object is dropped, while an event needs no
    // such approval.
    if (object && hooks.isObjectSuitable && hooks.isObjectSuitable(object->type, object->id)) {
        auto name = hooks.objectName ? hooks.objectName(object->type, object->id) : std::nullopt;
        plan.object =
            HrefPlan::Button{name.value_or(""), "self://select/type=" + object->type + "&objectID=" + object->id};
    }
    if (event) {
        auto name = hooks.eventName ? hooks.eventName(*event) : std::nullopt;
        plan.event = HrefPlan::Button{name.value_or(""), "self://select/eventID=" + *event};
    }
    if (!plan.object && !plan.event) return plan;
    const std::string first = plan.object ? plan.object->caption : "";
    const std::string second = plan.event ? plan.event->caption : "";
    const std::string title = hooks.newsTitle ? hooks.newsTitle(linkedId).value_or("") : "";
    // One missing name is accepted as long as the other is there; the title is required because it
    // captions the read-more button.
    if ((first.empty() && second.empty()) || title.empty()) {
        plan.kind = HrefPlan::Kind::Nothing;
        plan.error = "NewsFeedDetailInfo.OnOpenHref: One of the button names is empty. " + first + " | " + second +
                     " | " + title;
        return plan;
    }
    plan.kind = HrefPlan::Kind::PopUp;
    plan.readMore = HrefPlan::Button{title, url};
    return plan;
}

// Example with a view of 600, a link 20 high, a pop-up of 100 and an offset of 10: a link at 400
// puts the pop-up at 430, since 530 fits. A link at 500 would end it at 630, so it goes above, at
// 500 - 100 - 10 = 390.
std::optional<PopUpSpot> PlacePopUp(float viewHeight, float linkTop, float linkHeight, float popUpHeight,
                                    float offsetFromText) {
    if (linkTop + linkHeight < 0 || linkTop > viewHeight) return std::nullopt;
    const float below = linkTop + linkHeight + offsetFromText;
    if (viewHeight >= below + popUpHeight) return PopUpSpot{below, true};
    return PopUpSpot{linkTop - popUpHeight - offsetFromText, false};
}

std::optional<int> ActionIconIndex(const std::string& iconName) {
    static const std::array<const char*, 8> kNames{"Noctilo2", "Helioro2", "AppStore",     "GooglePlay",
                                                   "Web",      "Video",    "Infographics", "Quiz"};
    for (size_t i = 0; i < kNames.size(); ++i)
        if (iconName == kNames[i]) return static_cast<int>(i);
    return std::nullopt;
}

Engine::DateTimeParts LocalDay(const DateTime& date) {
    // Ticks are a ten-millionth of a second, so the distance from the Unix epoch is divided by
    // 10,000,000 to get seconds.
    const std::time_t seconds = static_cast<std::time_t>((date.Ticks - DateTime::kUnixEpochTicks) / 10'000'000LL);
    std::tm local{};
    localtime_r(&seconds, &local);
    Engine::DateTimeParts parts;
    // The C library counts years from 1900 and months from 0. The time of day is not copied.
    parts.year = local.tm_year + 1900;
    parts.month = local.tm_mon + 1;
    parts.day = local.tm_mday;
    return parts;
}

} // namespace Morvane::Interface::NewsFeed
