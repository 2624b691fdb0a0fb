#pragma once
#include <memory>
#include <string>

#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/Data.h"

namespace SkyTestSupport {

// The catalogue's star of a Hipparcos number, or none.
inline std::shared_ptr<Morvane::Sky::Data::Star> StarByHip(Morvane::Sky::SQLiteSkyObjectsDB& db,
                                                           const std::string& hip) {
    auto hits = db.GetStars("hip", hip, 5, 0);
    if (!hits) return nullptr;
    for (auto& s : *hits)
        if (s->Hip == hip) return db.GetStar(s->Id);
    return nullptr;
}

} // namespace SkyTestSupport
