/*
 * Reads the column texts and JSON nodes of a news article into typed values, and tolerates bad
 * input by falling back to a default or to none, often with a log line. A typical list parser
 * turns the text into a node with Parse, converts the elements in a loop and lets NoneWhenEmpty
 * decide whether there is a list to return. Element fields go through Text and Member, so a
 * missing key, a null and a wrong type are handled in one place. No state is kept between calls.
 */
#include "common/Services/NewsFeed/NewsFeedParsers.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "common/Services/Media/Copyright.h"
#include "common/Services/NewsFeed/NewsFeedDate.h"
#include "platform/Core/Debug.h"

namespace Morvane::Service::NewsFeed {
namespace {

using Media::ImageContent;
using Media::MediaLink;

std::optional<Json> Parse(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return JsonHelper::ParseToJsonNode(*text);
}

// The text of a member; logs `error` (when given) and answers "" when it is missing.
std::string Text(const Json* node, const char* key, const char* error) {
    // node may be null, so a nested read needs no check: when "content" is missing, its fields
    // simply count as missing too.
    const Json* v = NewsFeedParsers::Member(node, key);
    // A value of another type counts as missing: the number 5 gives "", not "5".
    if (v && v->is_string()) return v->get<std::string>();
    if (error) Engine::Debug::LogError(error);
    return {};
}

// Another type is kept as its JSON text, so 5 becomes "5" and null becomes "null".
std::string ElementText(const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

std::string TrimmedLower(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    std::string out = text.substr(first, last - first + 1);
    // unsigned char matters: a plain char can be negative for non-ASCII bytes, which tolower does
    // not allow.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Makes an empty list look the same as an absent one, so readers test one case.
template <class T>
std::optional<std::vector<T>> NoneWhenEmpty(std::vector<T> list) {
    if (list.empty()) return std::nullopt;
    return list;
}

// The image of a banner: none, with a log line, when null or unreadable.
std::optional<ImageContent> BannerImage(const Json* node, const std::string& kind, const std::string& id) {
    const std::string prefix = "Error parse image for " + kind + " banner " + id + ": ";
    if (!node) {
        Engine::Debug::LogError(prefix + "node is null!");
        return std::nullopt;
    }
    // An exception from ImageContent ends here, so a bad image costs the banner its image and not
    // the banner.
    try {
        return ImageContent(Text(node, "id", nullptr), NewsFeedParsers::Member(node, "content"));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(prefix + e.what());
        return std::nullopt;
    }
}

// Both banner kinds share this reader and differ in where text and image sit: a quiz has
// metaDescription and image inside content, an infographics banner has preview inside content but
// previewImage on the element itself. A missing part is logged and the banner is still returned.
template <class Banner>
std::shared_ptr<NewsFeedTextBanner> ParseBanner(const Json& element, NewsFeedBannerType type, const std::string& kind) {
    auto banner = std::make_shared<Banner>();
    if (!element.is_object()) {
        Engine::Debug::LogError("error parse " + kind + " banner: node is not an object!");
        return banner;
    }
    const bool quiz = type == NewsFeedBannerType::Quiz;
    banner->Type = type;
    // The temporary message lives until the end of the statement, so the pointer from c_str()
    // holds during the call.
    banner->Id = Text(&element, "id", ("error parse " + kind + " banner id!").c_str());
    banner->WebUrl = Text(&element, "webUrl", ("error parse " + kind + " banner webUrl!").c_str());
    const Json* content = NewsFeedParsers::Member(&element, "content");
    const std::string textError = quiz ? "error parse metaDescription for quiz banner " + banner->Id + "!"
                                       : "error parse preview for infographics banner " + banner->Id + "!";
    banner->Text = Text(content, quiz ? "metaDescription" : "preview", textError.c_str());
    const Json* image =
        quiz ? NewsFeedParsers::Member(content, "image") : NewsFeedParsers::Member(&element, "previewImage");
    banner->Image = BannerImage(image, kind, banner->Id);
    return banner;
}

// Title and url are expected and logged when missing; iconName and marketUrl are optional, so they
// pass no message.
NewsFeedButton ParseButton(const Json& element) {
    NewsFeedButton b;
    if (!element.is_object()) {
        Engine::Debug::LogError("error parse news button: node is not an object!");
        return b;
    }
    b.Title = Text(&element, "title", "error parse news button title!");
    b.IconName = Text(&element, "iconName", nullptr);
    b.Url = Text(&element, "url", "error parse news button url!");
    b.MarketUrl = Text(&element, "marketUrl", nullptr);
    const Json* node = NewsFeedParsers::Member(&element, "node");
    // A button without a node is not an error; once the node is there, both its type and its id
    // are expected.
    if (node && node->is_object()) {
        b.ActionType = Text(node, "__typename", "error parse news button action type!");
        b.ActionId = Text(node, "id", "error parse news button action id!");
    }
    return b;
}

} // namespace

// The result points into the tree of node, so it is valid only while that tree lives unchanged. An
// explicit JSON null counts as missing.
const Json* NewsFeedParsers::Member(const Json* node, const char* key) {
    if (!node || !node->is_object()) return nullptr;
    auto it = node->find(key);
    if (it == node->end() || it->is_null()) return nullptr;
    return &*it;
}

// An unreadable date becomes the earliest instant, which puts the item at the end of the
// provider's newest-first list.
DateTime NewsFeedParsers::ParseDate(const std::string& id, const OptText& text) {
    if (text)
        if (auto date = NewsFeedDate::Parse(*text)) return *date;
    Engine::Debug::LogError("Error parse date for news " + id);
    return NewsFeedDate::Earliest();
}

// Blanks around and letter case do not matter: " True " gives true. Another text, such as "1", is
// logged and counts as false.
bool NewsFeedParsers::ParseEvergreen(const std::string& id, const OptText& text) {
    const std::string value = text ? TrimmedLower(*text) : std::string();
    if (value == "true") return true;
    if (value == "false") return false;
    Engine::Debug::LogError("Error parse evergreen for news " + id);
    return false;
}

// A null node is passed on as an empty id and null content; an exception from ImageContent becomes
// a log line and no image.
std::optional<ImageContent> NewsFeedParsers::ParseImage(const std::string& id, const Json* node) {
    try {
        return ImageContent(Text(node, "id", nullptr), Member(node, "content"));
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Error parse image for news " + id + ": " + e.what());
        return std::nullopt;
    }
}

std::optional<ImageContent> NewsFeedParsers::ParseImage(const std::string& id, const OptText& text) {
    auto node = Parse(text);
    return ParseImage(id, node ? &*node : nullptr);
}

std::optional<std::vector<std::string>> NewsFeedParsers::ParseTags(const OptText& text) {
    auto node = Parse(text);
    std::vector<std::string> tags;
    if (node && node->is_array())
        for (const Json& v : *node) tags.push_back(ElementText(v));
    return NoneWhenEmpty(std::move(tags));
}

std::int32_t NewsFeedParsers::ParseReadingTime(const std::string& id, const OptText& text) {
    if (text && !text->empty()) {
        // from_chars does not accept a leading plus, so it is skipped: "+5" gives 5.
        const char* begin = text->data() + ((*text)[0] == '+' ? 1 : 0);
        const char* end = text->data() + text->size();
        std::int32_t value = 0;
        auto [at, error] = std::from_chars(begin, end, value);
        // The whole text must be used up: "5 min" stops at the blank and fails, and 3000000000 is
        // out of range for 32 bits. Both end as 0 with a log line.
        if (error == std::errc() && at == end) return value;
    }
    Engine::Debug::LogError("Error parse reading time for news " + id);
    return 0;
}

std::optional<std::vector<NewsFeedTopic>> NewsFeedParsers::ParseTopics(const OptText& text) {
    auto node = Parse(text);
    std::vector<NewsFeedTopic> topics;
    if (node && node->is_array()) {
        for (const Json& element : *node) {
            NewsFeedTopic topic;
            // A broken element still adds an empty topic, so the list has one entry for each
            // element of the array.
            if (!element.is_object()) {
                Engine::Debug::LogError("error parse news topic: node is not an object!");
            } else {
                topic.Id = Text(&element, "id", "error parse news topic id!");
                const Json* content = Member(&element, "content");
                topic.Title = Text(content, "title", "error parse news topic title!");
                topic.Description = Text(content, "description", "error parse news topic description!");
            }
            topics.push_back(std::move(topic));
        }
    }
    return NoneWhenEmpty(std::move(topics));
}

std::optional<std::vector<std::optional<ImageContent>>> NewsFeedParsers::ParseTextImages(const std::string& id,
                                                                                         const OptText& text) {
    auto node = Parse(text);
    // An empty array gives an empty list here, not none, and an unreadable image stays as an empty
    // slot, so positions match the array.
    if (!node || !node->is_array()) return std::nullopt;
    std::vector<std::optional<ImageContent>> images;
    for (const Json& element : *node) images.push_back(ParseImage(id, &element));
    return images;
}

std::optional<std::vector<std::shared_ptr<NewsFeedTextBanner>>> NewsFeedParsers::ParseTextBanners(const OptText& text) {
    auto node = Parse(text);
    if (!node || !node->is_array()) return std::nullopt;
    std::vector<std::shared_ptr<NewsFeedTextBanner>> banners;
    for (const Json& element : *node) {
        // Elements without a type and those of unknown types are dropped without a log line, so
        // positions may differ from the array.
        const std::string type = Text(&element, "__typename", nullptr);
        if (type == "Quiz")
            banners.push_back(ParseBanner<NewsFeedQuizBanner>(element, NewsFeedBannerType::Quiz, "quiz"));
        else if (type == "Infographics")
            banners.push_back(
                ParseBanner<NewsFeedInfographicsBanner>(element, NewsFeedBannerType::Infographics, "infographics"));
    }
    return NoneWhenEmpty(std::move(banners));
}

std::optional<std::vector<MediaLink>> NewsFeedParsers::ParseLinks(const std::optional<ImageContent>& image,
                                                                  const OptText& copyright) {
    std::vector<MediaLink> links;
    if (image && image->Copyrights())
        for (const auto& c : *image->Copyrights())
            links.emplace_back(c.Author, c.Url.value_or(""), std::vector<std::string>{"author", "image"});
    if (copyright && !copyright->empty()) {
        if (auto node = Parse(copyright); node && node->is_object()) {
            const Media::Copyright c(&*node);
            links.emplace_back(c.Author, c.Url.value_or(""), std::vector<std::string>{"author", "text"});
        }
    }
    return NoneWhenEmpty(std::move(links));
}

// Serves both button columns of an item. An element that is not an object still yields a default
// button, so the count matches the array.
std::optional<std::vector<NewsFeedButton>> NewsFeedParsers::ParseNewsFeedButtons(const OptText& text) {
    auto node = Parse(text);
    std::vector<NewsFeedButton> buttons;
    if (node && node->is_array())
        for (const Json& element : *node) buttons.push_back(ParseButton(element));
    return NoneWhenEmpty(std::move(buttons));
}

std::optional<std::vector<NewsFeedPromoApp>> NewsFeedParsers::ParseNewsFeedPromoApps(const OptText& text) {
    auto node = Parse(text);
    std::vector<NewsFeedPromoApp> apps;
    if (node && node->is_array()) {
        for (const Json& element : *node) {
            NewsFeedPromoApp app;
            if (!element.is_object()) {
                Engine::Debug::LogError("error parse news promo app: node is not an object!");
            } else {
                app.Id = Text(&element, "id", "error parse news promo app id!");
                app.MarketUrl = Text(&element, "marketUrl", "error parse news promo app market url!");
            }
            apps.push_back(std::move(app));
        }
    }
    return NoneWhenEmpty(std::move(apps));
}

// Takes one element, not a column text. A node that is not an object gives a default object, so
// the caller has to allow for one without an id.
NewsFeedSkyObject NewsFeedParsers::ParseSkyObject(const Json& node) {
    NewsFeedSkyObject object;
    if (!node.is_object()) {
        Engine::Debug::LogError("error parse news sky object: node is not an object!");
        return object;
    }
    object.Id = Text(&node, "id", "error parse news sky object id!");
    object.Type = Text(&node, "__typename", "error parse news sky object type!");
    return object;
}

} // namespace Morvane::Service::NewsFeed
