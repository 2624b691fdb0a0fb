/*
 * Answers search index requests without indexing: each request runs its completion with status 0
 * before returning. AddItem only resolves and counts texts.
 */
#include "common/Utils/Spotlight.h"

#include "common/Identifiers/AppIdentifier.h"
#include "common/Localization/Localization.h"

namespace Morvane {

std::map<std::string, std::string> Spotlight::LocalizedAttribute::Texts() const {
    // Explicit texts win over the key, even when both are set.
    if (!Names.empty()) return Names;
    if (Name.empty()) return {};
    return {{Localization::activeLanguage(), Localization::Localize(Name)}};
}

Spotlight::Item::Item() : Domain(AppIdentifier::ApplicationIdentifier() + ".searchobjects") {}

size_t Spotlight::AddItem(const Item& item) {
    // An attribute with neither key nor texts adds nothing to the count.
    size_t prepared = item.name.Texts().size() + item.description.Texts().size();
    for (const auto* list : {&item.alternateNames, &item.keywords})
        for (const auto& attribute : *list) prepared += attribute.Texts().size();
    return prepared;
}

void Spotlight::IndexItems(const std::vector<Item>&, OnIndexActionComplete completion) {
    if (completion) completion(0);
}
void Spotlight::DeleteAllItems(OnIndexActionComplete completion) {
    if (completion) completion(0);
}
void Spotlight::DeleteItems(const std::vector<std::string>&, OnIndexActionComplete completion) {
    if (completion) completion(0);
}
bool Spotlight::CheckAvailability(OnIndexActionComplete completion) {
    if (completion) completion(0);
    return false;
}
void Spotlight::OnActionComplete(int status) {
    auto* s = Instance();
    // Instance gives null once the application is quitting, and the status is then dropped.
    if (!s) return;
    s->IsBusy = false;
    if (auto c = std::move(s->currentCompletion)) {
        // A moved-from function has an unspecified state. Clearing it before the call lets the
        // callback store a new completion.
        s->currentCompletion = nullptr;
        c(status);
    }
}

} // namespace Morvane
