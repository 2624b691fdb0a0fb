#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/Utils/JsonHelper.h"

namespace Morvane::Sky {

// The designations of one deep-sky object; an empty entry means none in that
// catalogue. The text form is the JSON object of ToJson.
struct DeepSpaceCatalogCollection {
    using Number = std::optional<std::int32_t>;
    using Text = std::optional<std::string>;

    Number NGC, IC, M, C, B, Sh2, VdB, RCW, LDN, LBN, Cr, Mel, PGC, UGC;
    Text Ced;
    Number Arp, VV;
    Text PK, PN, SNR, ACO, HCG, ESO, VdBH;
    Number DWB, Tr, St, Ru, VdBHa;

    Json ToJson() const;
    static std::optional<DeepSpaceCatalogCollection> Parse(const Json* node);
    static std::optional<DeepSpaceCatalogCollection> ParseJson(const std::optional<std::string>& text);

    bool operator==(const DeepSpaceCatalogCollection&) const = default;

private:
    // Every field with its key, in field order; one table serves both directions.
    template <class Visitor>
    static void ForEachField(DeepSpaceCatalogCollection& c, Visitor&& visit);
};

} // namespace Morvane::Sky
