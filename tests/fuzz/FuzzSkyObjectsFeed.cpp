// The sky-objects changes feed and the other catalogue answers, read with the
// depth limit into catalogue records.
#include "FuzzSupport.h"

#include <set>
#include <string_view>

#include "platform/Core/JsonReader.h"
#include "sky/Data/SkyObjectsDataDownloader.h"

using Morvane::Sky::SkyObjectKey;
using Morvane::Sky::SkyObjectsDataDownloader;

namespace {
// Every change sits under its own address, once, and counts are never negative.
void Check(const SkyObjectsDataDownloader::SkyObjectsChangesFeed& feed) {
    // The pointer is tested here because the loop below dereferences it; counts of zero are
    // accepted.
    if (feed.TotalCount < 0 || feed.Offset < 0 || !feed.SkyObjectsChanges) __builtin_trap();
    std::set<SkyObjectKey> seen;
    for (const auto& [key, record] : *feed.SkyObjectsChanges) {
        if (!seen.insert(key).second) __builtin_trap();
        // A null record is accepted under its key. A record that is present must carry the type
        // and id it is filed under.
        if (record && (record->Type() != key.first || record->Id != key.second)) __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    auto root =
        Engine::JsonReader::Parse<Morvane::Json>(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!root) return 0;
    if (auto feed = SkyObjectsDataDownloader::ParseSkyObjectsChangesFeed(*root)) {
        Check(*feed);
        // Combining the feed with itself makes the keys collide, so the merge has to fold each
        // pair into one entry and still give totals that pass the same check.
        Check(SkyObjectsDataDownloader::CombineConsequent(*feed, *feed));
    }
    // The same root goes to each parser in turn, whether or not an earlier one accepted it, so one
    // input can exercise several of them.
    if (auto update = SkyObjectsDataDownloader::ParseTleAndEphemeris(*root)) {
        if (update->Tle)
            for (const auto& [id, tle] : *update->Tle)
                if (tle.Line1.empty() || tle.Line2.empty()) __builtin_trap();
    }
    if (auto found = SkyObjectsDataDownloader::ParseSearchSkyObjectsResult(*root))
        for (const auto& record : found->SkyObjects)
            if (!record || !SkyObjectsDataDownloader::CheckTleAndEphemeris(record.get())) __builtin_trap();
    (void)SkyObjectsDataDownloader::ParseGetSkyObjectResult(*root);
    (void)SkyObjectsDataDownloader::ParseGetSkyObjectsResult(*root);
    return 0;
}
