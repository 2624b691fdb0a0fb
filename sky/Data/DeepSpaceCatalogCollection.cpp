/*
 * Converts a set of catalogue designations to a JSON object and back. Both directions use the same
 * ForEachField walk, so the key ToJson writes is the key Parse looks up, and a new catalogue needs
 * one visit here besides its field.
 */
#include "sky/Data/DeepSpaceCatalogCollection.h"

namespace Morvane::Sky {

template <class Visitor>
void DeepSpaceCatalogCollection::ForEachField(DeepSpaceCatalogCollection& c, Visitor&& visit) {
    visit("NGC", c.NGC), visit("IC", c.IC), visit("M", c.M), visit("C", c.C), visit("B", c.B);
    visit("Sh2", c.Sh2), visit("VdB", c.VdB), visit("RCW", c.RCW), visit("LDN", c.LDN), visit("LBN", c.LBN);
    visit("Cr", c.Cr), visit("Mel", c.Mel), visit("PGC", c.PGC), visit("UGC", c.UGC), visit("Ced", c.Ced);
    visit("Arp", c.Arp), visit("VV", c.VV), visit("PK", c.PK), visit("PN", c.PN), visit("SNR", c.SNR);
    visit("ACO", c.ACO), visit("HCG", c.HCG), visit("ESO", c.ESO), visit("VdBH", c.VdBH), visit("DWB", c.DWB);
    visit("Tr", c.Tr), visit("St", c.St), visit("Ru", c.Ru), visit("VdBHa", c.VdBHa);
}

Json DeepSpaceCatalogCollection::ToJson() const {
    Json out = Json::object();
    // ForEachField takes a mutable reference, so this const method walks a copy.
    auto copy = *this;
    ForEachField(copy, [&out](const char* key, const auto& field) {
        // Empty entries are left out: a collection with only M = 31 becomes an object with the
        // single key M.
        if (field) out[key] = *field;
    });
    return out;
}

std::optional<DeepSpaceCatalogCollection> DeepSpaceCatalogCollection::Parse(const Json* node) {
    if (!node || !node->is_object()) return std::nullopt;
    DeepSpaceCatalogCollection c;
    ForEachField(c, [node](const char* key, auto& field) {
        auto it = node->find(key);
        const Json* value = it == node->end() ? nullptr : &*it;
        // The branch is picked at compile time from the field's type: Arp is read as an integer,
        // PK as text.
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, Number>) field = JsonHelper::ParseInt(value);
        else field = JsonHelper::ParseString(value);
    });
    return c;
}

std::optional<DeepSpaceCatalogCollection>
DeepSpaceCatalogCollection::ParseJson(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    auto tree = JsonHelper::ParseToJsonNode(*text);
    if (!tree) return std::nullopt;
    return Parse(&*tree);
}

} // namespace Morvane::Sky
