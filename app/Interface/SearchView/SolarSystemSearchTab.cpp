/*
 * Builds the solar system tab and refills single groups of it when sky objects change. LoadImpl
 * lays out the main bodies, then the groups, then hangs moons and missions under their bodies.
 * LoadGroup fills one group, both for LoadImpl and for the object listener. The two share
 * children_, which maps an object type to its group's child tab, so a group has to be entered
 * there before LoadGroup can fill it. nameToSection_ links a body's name to the section for its
 * moons and missions.
 */
#include "app/Interface/SearchView/SolarSystemSearchTab.h"

#include "app/Interface/SearchView/GroupSearchItem.h"
#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Localization/Localization.h"
#include "common/Localization/StringExtensions.h"
#include "platform/Text/CultureInfo.h"
#include "platform/Text/Utf16.h"
#include "sky/ITimeProvider.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Meteors/Meteor.h"
#include "sky/Objects/Solar/Mission/IMissionsProvider.h"
#include "sky/Objects/Solar/SolarObject.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace Morvane::Noctilo {

using Sky::SkyObjectType;

namespace {

// Ids in the order the rows appear, which is why 31 stands between 2 and 4. An id with no loaded
// object is passed over.
constexpr std::int32_t kMainBodies[] = {0, 1, 2, 31, 4, 5, 6, 7, 8};
constexpr std::int32_t kPluto = 91, kCharon = 92;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v'; }

// Four digits from 1000 to 2999 followed by white space.
bool StartsWithYear(const std::u16string& t) {
    // The length is tested first, so the fixed indexes stay inside the text. "2004 MN4" passes,
    // while "2004" alone and "20041 X" do not.
    return t.size() >= 5 && (t[0] == u'1' || t[0] == u'2') && IsDigit(t[1]) && IsDigit(t[2]) && IsDigit(t[3]) &&
           IsBlank(t[4]);
}

// The first word when white space follows it, else none.
std::optional<std::u16string> FirstWord(const std::u16string& t) {
    size_t end = 0;
    while (end < t.size() && !IsBlank(t[end])) ++end;
    // A leading blank gives 0 and a single word gives the full size; both count as having no first
    // word.
    if (end == 0 || end == t.size()) return std::nullopt;
    return t.substr(0, end);
}

// The digits of the word read as one number, when there are some and it fits.
std::optional<std::int64_t> WordNumber(const std::u16string& word) {
    std::int64_t value = 0;
    bool any = false;
    for (char16_t c : word) {
        // Other characters are skipped, so "(433)" reads as 433 and "1a2" as 12.
        if (!IsDigit(c)) continue;
        any = true;
        value = value * 10 + (c - u'0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the word is.
        if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    return any ? std::optional<std::int64_t>(value) : std::nullopt;
}

// Cuts a comparison result of any size down to -1, 0 or 1, so it can be negated and returned as it
// is.
int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

int Caseless(const std::u16string& a, const std::u16string& b) {
    const int c = Sign(Engine::CultureInfo::CompareInvariantIgnoreCase(a, b));
    // Ties of the caseless order fall back to the code units, so equal keys are only equal texts.
    return c != 0 ? c : a < b ? -1 : a > b ? 1 : 0;
}

} // namespace

int SolarSystemSearchTab::CompareAsteroidTitles(const std::u16string& a, const std::u16string& b) {
    // Three ranks: single words, numbered first words, year-like starts.
    const auto rank = [](const std::u16string& t) { return StartsWithYear(t) ? 2 : FirstWord(t) ? 1 : 0; };
    // For example, "Ceres" has rank 0, "(433) Eros" rank 1 and "2004 MN4" rank 2, and they sort in
    // that order.
    const int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    // The negated order puts "2010 AB" before "2004 MN4".
    if (ra == 2) return -Caseless(a, b);
    // Past this line both ranks are 1, so FirstWord is sure to hold a word when it is dereferenced
    // below.
    if (ra == 0) return Caseless(a, b);
    // Within the middle rank: titles with a number in their first word by that
    // number, before titles without one, so the order stays transitive.
    const auto na = WordNumber(*FirstWord(a)), nb = WordNumber(*FirstWord(b));
    // Numbers compare by value, so "(4) Vesta" comes before "(10) Hygiea", which text order would
    // reverse. Equal numbers fall through to the text.
    if (na && nb && *na != *nb) return *na < *nb ? -1 : 1;
    if (na.has_value() != nb.has_value()) return na ? -1 : 1;
    return Caseless(a, b);
}

bool SolarSystemSearchTab::AsteroidLess(const std::u16string& a, const std::u16string& b) {
    return CompareAsteroidTitles(a, b) < 0;
}

SolarSystemSearchTab::SolarSystemSearchTab(NoctiloSearchProvider* provider)
    : NoctiloSearchTab(provider, "SOLAR", true) {
    ListenToObjects([this](SkyObjectType type) {
        // Updates gather in a set, so a type reported twice before the reload runs is loaded once.
        pendingTypes_.insert(type);
        OncePerFrame([this] {
            // Moved out before the loads, so a type reported while they run goes into a fresh set
            // and does not change the one being walked.
            auto types = std::move(pendingTypes_);
            pendingTypes_.clear();
            for (SkyObjectType t : types) LoadGroup(t);
            if (const auto& results = Provider->SearchResults()) results->UpdateResults();
            OnLoaded();
        });
    });
}

bool SolarSystemSearchTab::LoadImpl() {
    auto section = AddSection();
    nameToSection_.clear();
    // Without an object source the tab keeps one empty section and still returns true.
    if (!Objects) return true;
    std::unordered_map<std::int32_t, std::shared_ptr<Sky::SolarObject>> planets;
    const auto bodies = Objects->SkyObjects<Sky::SolarObject>(SkyObjectType::Planet);
    for (auto& p : bodies) planets[p->id()] = p;
    const double jd = Provider->Jd();
    auto* missions = ServiceInitializer::Instance<Sky::IMissionsProvider>();
    for (std::int32_t id : kMainBodies) {
        auto found = planets.find(id);
        if (found == planets.end()) continue;
        auto& body = found->second;
        auto item = Provider->GetOrCreateItem(body);
        // Parents are matched by name at the provider's date, because ParentName depends on the
        // date it is given.
        const bool hasMoons = std::any_of(bodies.begin(), bodies.end(), [&](const auto& other) {
            return other->IsMoon && other->ParentName(jd) == body->name;
        });
        // The flag alone is not enough: the body's missions tag must be non-empty too, and with no
        // missions provider the test is false.
        const bool hasMissions =
            body->HasMissions && missions && !missions->MissionsTag(SkyObjectType::Planet, body->id()).empty();
        // A body with neither moons nor missions gets no entry, so the lookup at the end skips
        // anything that names it as parent.
        if (hasMoons || hasMissions) nameToSection_[item->name()] = AttachChildTab(item, this);
        section->AddItem(item);
    }
    const std::pair<const char*, SkyObjectType> groups[] = {{"meteors", SkyObjectType::MeteorShower},
                                                            {"dwarfs", SkyObjectType::Dwarf},
                                                            {"asteroids", SkyObjectType::Asteroid},
                                                            {"comets", SkyObjectType::Comet},
                                                            {"missions", SkyObjectType::Mission}};
    for (auto [name, type] : groups) {
        auto group = std::make_shared<GroupSearchItem>(type, Engine::Utf16::FromUtf8(name), true, false);
        // The group is made here and not by GetOrCreateItem, so it is handed to the searchable
        // items explicitly.
        Provider->AddToSearchableItems(group);
        // The result of the inner call is itself the key of the outer one.
        group->displayName(Engine::Utf16::FromUtf8(Localization::Localize(Localization::Localize(name, "name"))));
        section->AddItem(group);
        AttachChildTab(group, this);
        // Must come before LoadGroup, which returns at once for a type it does not find here.
        children_[type] = group->Children();
        LoadGroup(type);
    }
    // Moons first, then missions, each under the body it goes round.
    auto children = Objects->SkyObjects<Sky::SolarObject>(SkyObjectType::Planet);
    std::erase_if(children, [](const auto& o) { return !o->IsSelectable; });
    auto byName = [](const auto& a, const auto& b) { return a->name < b->name; };
    std::stable_sort(children.begin(), children.end(), byName);
    auto missionObjects = Objects->SkyObjects<Sky::SolarObject>(SkyObjectType::Mission);
    std::stable_sort(missionObjects.begin(), missionObjects.end(), byName);
    // Each list is sorted on its own and then joined; one sort over both would mix missions in
    // among the moons.
    children.insert(children.end(), missionObjects.begin(), missionObjects.end());
    for (auto& child : children) {
        auto found = nameToSection_.find(Engine::Utf16::FromUtf8(child->ParentName(jd)));
        if (found != nameToSection_.end()) found->second->AddItem(Provider->GetOrCreateItem(child));
    }
    return true;
}

void SolarSystemSearchTab::LoadGroup(SkyObjectType type) {
    auto child = children_.find(type);
    // An update may name a type that has no group, or come before the groups are built; both end
    // here.
    if (child == children_.end() || !Objects) return;
    auto& tab = *child->second;
    if (type == SkyObjectType::MeteorShower) {
        // The whole tab goes, not just its items, because the set of month sections can differ
        // from one load to the next.
        tab.Clear();
        auto showers = Objects->SkyObjects<Sky::Meteor>(SkyObjectType::MeteorShower);
        // Sorted before the grouping, so each month's list keeps the order of start days.
        std::stable_sort(showers.begin(), showers.end(),
                         [](const auto& a, const auto& b) { return a->startDay < b->startDay; });
        auto* time = Provider->TimeProvider();
        const auto& zone = time ? time->TimeZone() : Astronomy::AstronomyTimeZoneInfo::Utc();
        const Astronomy::AstroDate now(Provider->NowJd(), zone);
        const Astronomy::AstroDate newYear(now.year, 1, 1, zone);
        // A copy: the culture object is a temporary.
        const auto months = Localization::RegionCultureInfo().DateTimeFormat().MonthNames;
        // Grouped by the month the shower starts in; the months in calendar order.
        std::map<int, std::vector<std::shared_ptr<Sky::Meteor>>> byMonth;
        // The start day is an offset from 1 January: 0 falls in January, 31 in February, and 59 on
        // 1 March, or 29 February in a leap year.
        for (auto& shower : showers) byMonth[newYear.AddDays(shower->startDay).month].push_back(shower);
        for (auto& [month, list] : byMonth) {
            std::string title = month >= 1 && month <= 12 ? months[month - 1] : std::string();
            if (!title.empty()) title = StringExtensions::FirstLetterToUpper(title);
            auto section = tab.AddSection(title);
            for (auto& shower : list) section->AddItem(Provider->GetOrCreateItem(shower));
        }
        return;
    }
    // The first load makes the section and later loads empty and refill it, so Item(0) exists
    // below.
    if (tab.NumSections() == 0) tab.AddSection();
    auto& section = *tab.Item(0);
    section.Clear();
    auto objects = Objects->SkyObjects(type);
    if (type == SkyObjectType::Mission) {
        auto ufos = Objects->SkyObjects(SkyObjectType::UFO);
        objects.insert(objects.end(), ufos.begin(), ufos.end());
    }
    // An object that is not a SolarObject makes the cast null and is kept.
    std::erase_if(objects, [](const std::shared_ptr<Sky::SkyObject>& o) {
        auto solar = std::dynamic_pointer_cast<Sky::SolarObject>(o);
        return solar && !solar->IsSelectable;
    });
    std::vector<std::pair<std::u16string, std::shared_ptr<Sky::SkyObject>>> titled;
    for (auto& o : objects) titled.emplace_back(Title(*o), o);
    const auto caseless = [](const auto& a, const auto& b) { return Caseless(a.first, b.first) < 0; };
    switch (type) {
    case SkyObjectType::Dwarf:
    case SkyObjectType::Comet: std::stable_sort(titled.begin(), titled.end(), caseless); break;
    case SkyObjectType::Asteroid:
        std::stable_sort(titled.begin(), titled.end(),
                         [](const auto& a, const auto& b) { return AsteroidLess(a.first, b.first); });
        break;
    case SkyObjectType::Mission:
        // Missions compare by code units, so capitals sort before small letters, unlike the dwarfs
        // and comets.
        std::stable_sort(titled.begin(), titled.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        break;
    default: break;
    }
    for (auto& entry : titled) section.AddItem(Provider->GetOrCreateItem(entry.second));
    if (type != SkyObjectType::Dwarf) return;
    // Pluto closes the dwarfs, with Charon below it.
    auto pluto = Objects->SkyObject(SkyObjectType::Planet, kPluto);
    if (!pluto) return;
    auto plutoItem = Provider->GetOrCreateItem(pluto);
    section.AddItem(plutoItem);
    auto plutoChildren = AttachChildTab(plutoItem, &tab);
    if (auto charon = Objects->SkyObject(SkyObjectType::Planet, kCharon))
        plutoChildren->AddItem(Provider->GetOrCreateItem(charon));
}

} // namespace Morvane::Noctilo
