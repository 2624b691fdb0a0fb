/*
 * Fills the constellation tab in two passes over the live sky objects. MainLoad lists the regular
 * constellations and the themed group, attaching a child tab to each row and keeping its section
 * in nameToSection_; ChildrenLoad then fills those sections, so it has to run second. When the
 * live objects change, Reload empties the sections and repeats both passes. Without live objects
 * both passes add nothing.
 */
#include "app/Interface/SearchView/ConstellationsSearchTab.h"

#include "app/Interface/SearchView/GroupSearchItem.h"
#include "common/Localization/Localization.h"
#include "platform/Text/CultureInfo.h"
#include "platform/Text/Utf16.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Meteors/Meteor.h"
#include "sky/Objects/Stars/Star.h"

#include <algorithm>
#include <unordered_map>

namespace Morvane::Noctilo {

using Sky::SkyObjectType;

ConstellationsSearchTab::ConstellationsSearchTab(NoctiloSearchProvider* provider)
    : NoctiloSearchTab(provider, "CONSTELLATIONS", true) {
    section_ = AddSection();
    // The kind that changed is ignored: stars, deep-sky objects and showers fill the child
    // sections too, so a change to one of them also needs the whole rebuild.
    ListenToObjects([this](SkyObjectType) { OncePerFrame([this] { Reload(); }); });
}

bool ConstellationsSearchTab::LoadImpl() {
    MainLoad();
    ChildrenLoad();
    return true;
}

void ConstellationsSearchTab::MainLoad() {
    nameToSection_.clear();
    section_->Clear();
    if (!Objects) return;
    std::vector<std::pair<std::u16string, std::shared_ptr<Sky::Constellation>>> regular;
    // Titles compare by UTF-16 code unit, so "Z" (0x5A) comes before "a" (0x61); equal titles keep
    // the live order because the sort is stable.
    for (auto& c : Objects->SkyObjects<Sky::Constellation>(SkyObjectType::Constellation))
        if (c->IsRegular()) regular.emplace_back(Title(*c), c);
    // Ordinal: code units compare as numbers.
    std::stable_sort(regular.begin(), regular.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [title, constellation] : regular) {
        auto item = Provider->GetOrCreateItem(constellation);
        // Keyed by the item's name, not its displayed title, because ChildrenLoad looks the
        // section up by the constellation's name.
        nameToSection_[item->name()] = AttachChildTab(item, this);
        section_->AddItem(item);
    }
    auto group = std::make_shared<GroupSearchItem>(SkyObjectType::Constellation,
                                                   Engine::Utf16::FromUtf8(OndrikConstellationsGroupName), true, false);
    // Set explicitly, as the row's own default would look the name up in the "name" table.
    group->displayName(Engine::Utf16::FromUtf8(Localization::Localize(OndrikConstellationsGroupName)));
    Provider->AddToSearchableItems(group);
    nameToSection_[group->name()] = AttachChildTab(group, this);
    section_->AddItem(group);
}

void ConstellationsSearchTab::ChildrenLoad() {
    if (!Objects) return;
    // Objects refer to their constellation by number while the sections are kept by name, so this
    // joins the two. Constellations without a row get no entry, and put drops the objects that
    // point to them.
    std::unordered_map<std::int32_t, std::shared_ptr<Interface::SearchSection>> byId;
    for (auto& c : Objects->SkyObjects<Sky::Constellation>(SkyObjectType::Constellation)) {
        auto found = nameToSection_.find(Engine::Utf16::FromUtf8(c->name));
        if (found != nameToSection_.end()) byId[c->id()] = found->second;
    }
    const auto put = [&](std::int32_t constellationId, const std::shared_ptr<Sky::SkyObject>& object) {
        auto found = byId.find(constellationId);
        if (found != byId.end()) found->second->AddItem(Provider->GetOrCreateItem(object));
    };
    for (auto& dso : Objects->SkyObjects<Sky::DeepSpaceObject>(SkyObjectType::DeepSpace))
        if (dso->ConstellationId) put(*dso->ConstellationId, dso);
    // A star with several ids is listed under the first one only; an empty list counts as id 0.
    for (auto& star : Objects->SkyObjects<Sky::Star>(SkyObjectType::Star))
        if (star->ConstellationIds) put(star->ConstellationIds->empty() ? 0 : star->ConstellationIds->front(), star);
    for (auto& shower : Objects->SkyObjects<Sky::Meteor>(SkyObjectType::MeteorShower))
        if (shower->ConstellationId) put(*shower->ConstellationId, shower);
    // The themed set, in the culture's order.
    auto themed = nameToSection_.find(Engine::Utf16::FromUtf8(OndrikConstellationsGroupName));
    if (themed == nameToSection_.end()) return;
    themed->second->Clear();
    std::vector<std::pair<std::u16string, std::shared_ptr<Sky::Constellation>>> ondrik;
    for (auto& c : Objects->SkyObjects<Sky::Constellation>(SkyObjectType::Constellation))
        if (c->IsOndrik()) ondrik.emplace_back(Title(*c), c);
    const auto culture = Engine::CultureInfo::CurrentCulture();
    std::stable_sort(ondrik.begin(), ondrik.end(),
                     [&](const auto& a, const auto& b) { return culture.Compare(a.first, b.first) < 0; });
    for (auto& entry : ondrik) themed->second->AddItem(Provider->GetOrCreateItem(entry.second));
}

// The old child sections are emptied first, because MainLoad clears the map that leads to them.
// Search results are refreshed only after both passes, when the new rows are in place.
void ConstellationsSearchTab::Reload() {
    ++Reloads;
    for (auto& [name, section] : nameToSection_) section->Clear();
    MainLoad();
    ChildrenLoad();
    if (const auto& results = Provider->SearchResults()) results->UpdateResults();
    OnLoaded();
}

} // namespace Morvane::Noctilo
