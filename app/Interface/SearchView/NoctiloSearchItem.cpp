/*
 * Presents one sky object as a search row and feeds its texts to the search index. Name, title,
 * comment and icon are fetched on first use and cached in the item, mostly through the info
 * provider. Initialize registers the searchable texts with a priority by kind of text, while
 * Priority ranks the object by its type. An item without a sky object gives empty texts and
 * priority 0, and Initialize does nothing for it.
 */
#include "app/Interface/SearchView/NoctiloSearchItem.h"

#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Formatters/FormatUtils.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Localization/Localization.h"
#include "platform/Text/Utf16.h"
#include "sky/Objects/Icons/ISkyObjectIconLoader.h"
#include "sky/Objects/Info/ISkyObjectsInfoProviderExtensions.h"
#include "sky/Objects/Meteors/Meteor.h"
#include "sky/Objects/Stars/Star.h"

#include <cstdio>
#include <unordered_map>

namespace Morvane::Noctilo {

using Info = Sky::ISkyObjectsInfoProviderExtensions;
using Interface::SearchWordPriority;
using Sky::SkyObjectType;

StarCommentKind NoctiloSearchItem::CurrentStarComment = StarCommentKind::Default;

namespace {

// The text getters return references, so "no text" has to be an object that outlives the call.
const std::u16string kEmpty;

std::u16string Wide(const std::optional<std::string>& text) {
    return text ? Engine::Utf16::FromUtf8(*text) : std::u16string();
}

// The format must take exactly one double; output beyond 47 characters is cut off.
std::string Number(double value, const char* format) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The day and month that lie `days` after 1 January of this year in UTC.
std::string DayOfThisYear(int days) {
    // Day 0 is 1 January and day 31 is 1 February. The current year matters because in leap years
    // days after February fall one date earlier.
    const auto& utc = Astronomy::AstronomyTimeZoneInfo::Utc();
    const Astronomy::AstroDate now(Astronomy::TimeUtils::GetNowJD(), utc);
    return Sky::Formatters::AstroDateFormatter::FormatDayMonthFromStartOfYear(Astronomy::AstroDate(now.year, 1, 1, utc),
                                                                              days);
}

} // namespace

NoctiloSearchItem::NoctiloSearchItem(std::shared_ptr<Sky::SkyObject> skyObject,
                                     Sky::ISkyObjectsInfoProvider* infoProvider, bool isAccessible, bool isSelectable,
                                     bool isSearchable)
    : infoProvider_(infoProvider), skyObject_(std::move(skyObject)) {
    this->isAccessible(isAccessible);
    this->isSelectable(isSelectable);
    this->isSearchable(isSearchable);
}

// Larger numbers mean a higher priority; types missing from the table, such as deep-sky objects,
// get 0.
std::int32_t NoctiloSearchItem::TypePriority(SkyObjectType type) {
    static const std::unordered_map<SkyObjectType, std::int32_t> weights = {
        {SkyObjectType::Planet, 10},  {SkyObjectType::Dwarf, 9},         {SkyObjectType::Comet, 8},
        {SkyObjectType::Asteroid, 7}, {SkyObjectType::Constellation, 6}, {SkyObjectType::Satellite, 5},
        {SkyObjectType::Mission, 4},  {SkyObjectType::MeteorShower, 3},  {SkyObjectType::Star, 2}};
    auto found = weights.find(type);
    return found == weights.end() ? 0 : found->second;
}

std::int32_t NoctiloSearchItem::Priority() const { return skyObject_ ? TypePriority(skyObject_->type()) : 0; }

const std::u16string& NoctiloSearchItem::name() const {
    if (!skyObject_) return kEmpty;
    if (!name_) name_ = Engine::Utf16::FromUtf8(skyObject_->name);
    return *name_;
}

const std::u16string& NoctiloSearchItem::displayName() const {
    if (!skyObject_) return kEmpty;
    if (!displayName_) {
        const auto* o = skyObject_.get();
        // Satellites are shown by their short title; Initialize adds the full one to the index as
        // well, so both can be found.
        displayName_ = Wide(o->type() == SkyObjectType::Satellite ? Info::GetShortTitle(infoProvider_, o)
                                                                  : Info::GetTitle(infoProvider_, o));
    }
    return *displayName_;
}

void NoctiloSearchItem::displayName(std::u16string value) {
    // Only an item with no search texts yet indexes the given name. This has to come before the
    // move, which leaves value without its text.
    if (searchTexts().empty()) AddSearchString(value, SearchWordPriority::NameOfObject, true);
    displayName_ = std::move(value);
}

const std::u16string& NoctiloSearchItem::comment() const {
    if (!skyObject_) return kEmpty;
    if (!comment_) {
        std::u16string text = ComposeComment();
        // An absent comment is asked again next time.
        if (text.empty()) return kEmpty;
        comment_ = std::move(text);
    }
    return *comment_;
}

// Showers give their activity period and stars the figure picked by CurrentStarComment; everything
// else, and stars in the default mode, take the provider's comment. The mode is read when the text
// is composed, not at each display.
std::u16string NoctiloSearchItem::ComposeComment() const {
    const auto* o = skyObject_.get();
    if (const auto* shower = dynamic_cast<const Sky::Meteor*>(o))
        return Engine::Utf16::FromUtf8(DayOfThisYear(shower->startDay) + " - " + DayOfThisYear(shower->finishDay));
    if (const auto* star = dynamic_cast<const Sky::Star*>(o); star && CurrentStarComment != StarCommentKind::Default) {
        switch (CurrentStarComment) {
        case StarCommentKind::Distance:
            // An unknown distance gives no comment at all instead of the provider's one, and
            // comment() then asks again next time.
            if (star->distance() <= 0) return {};
            return Engine::Utf16::FromUtf8(Localization::Localize("DISTANCE_TAG_NAME", "infotags") + ": " +
                                           Sky::Formatters::FormatUtils::FormatDistancePC(star->distance()));
        case StarCommentKind::Radius:
            // The radius is in units of the Sun's, so 2.5 reads "2.50 x " and the localized name
            // of the Sun.
            return Engine::Utf16::FromUtf8(Localization::Localize("RADIUS_TAG_NAME", "infotags") + ": " +
                                           Number(star->Radius(), "%.2f") + " x " +
                                           Localization::Localize("name_Sun", "name"));
        case StarCommentKind::Brightness:
            return Engine::Utf16::FromUtf8(Localization::Localize("VISUAL_MAGNITUDE_TAG_NAME", "infotags") + ": " +
                                           Number(star->magnitude(), "%.2f"));
        case StarCommentKind::Default: break;
        }
    }
    return Wide(Info::GetComment(infoProvider_, o));
}

std::shared_ptr<Engine::Texture2D> NoctiloSearchItem::itemImage() const {
    // A missing loader is remembered as "no image", so the service is not asked for again; without
    // a sky object nothing is stored.
    if (!image_ && skyObject_) {
        auto* icons = ServiceInitializer::Instance<Sky::ISkyObjectIconLoader>();
        image_ = icons ? icons->Icon(skyObject_.get()) : nullptr;
    }
    return image_ ? *image_ : nullptr;
}

// While unset, the parameter becomes the sky object itself, so a row acts on the object it shows.
const std::shared_ptr<Sky::SkyObject>& NoctiloSearchItem::OptionalParam() const {
    if (!optionalParam_) optionalParam_ = skyObject_;
    return optionalParam_;
}

void NoctiloSearchItem::Initialize() {
    // A second run would register the same texts again.
    if (!skyObject_ || Initialized) return;
    SearchItem::Initialize();
    const auto* o = skyObject_.get();
    // Providers may leave a text out or return an empty one; neither should reach the index. The
    // list version below likewise accepts a missing list.
    const auto add = [this](const std::optional<std::string>& text, SearchWordPriority kind, bool subwords) {
        if (text && !text->empty()) AddSearchString(Engine::Utf16::FromUtf8(*text), kind, subwords);
    };
    const auto addAll = [&](const Sky::InfoList& texts, SearchWordPriority kind, bool subwords) {
        if (texts)
            for (const auto& text : *texts) add(text, kind, subwords);
    };
    // The displayed name may be a short title or one set from outside, so the provider's title is
    // added next to it.
    AddSearchString(displayName(), SearchWordPriority::NameOfObject, true);
    add(Info::GetTitle(infoProvider_, o), SearchWordPriority::NameOfObject, true);
    // A star's short title is left out of the index; other types can be found by theirs.
    if (o->type() != SkyObjectType::Star)
        add(Info::GetShortTitle(infoProvider_, o), SearchWordPriority::NameOfObject, true);
    addAll(Info::GetAlternativeNames(infoProvider_, o), SearchWordPriority::AlternativeNameOfObject, true);
    // Special names are the one group added without subwords, so they are not split into parts.
    addAll(Info::GetSpecialNames(infoProvider_, o), SearchWordPriority::AlternativeNameOfObject, false);
    addAll(Info::GetLocalizedTypes(infoProvider_, o), SearchWordPriority::TypeOfObject, true);
    // The kind's own word, except for planets: the Moon is no "Planet".
    if (o->type() != SkyObjectType::None && o->type() != SkyObjectType::Planet)
        add(Sky::ToString(o->type()), SearchWordPriority::TypeOfObject, true);
    // English type words are added beside the localized ones, so a type can be searched in either
    // language.
    addAll(Info::GetEnglishTypes(infoProvider_, o), SearchWordPriority::TypeOfObject, true);
}

} // namespace Morvane::Noctilo
