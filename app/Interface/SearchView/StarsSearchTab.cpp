/*
 * Lists the live stars in one section, ordered by the chosen sort. LoadImpl reads
 * currentSortingMode as an index into SortingTypes, sorts the stars by a key taken beforehand, and
 * sets the comment kind shared by the star rows to match.
 */
#include "app/Interface/SearchView/StarsSearchTab.h"

#include "platform/Text/CultureInfo.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Stars/Star.h"

#include <algorithm>
#include <limits>

namespace Morvane::Noctilo {

// The order matters, since the sorting mode is a position in this list: 0 is alphabetical and 3 is
// radius.
std::vector<std::string> StarsSearchTab::SortingTypes() const {
    return {SORT_ALPHABETICAL, SORT_BRIGHTNESS, SORT_DISTANCE, SORT_RADIUS};
}

bool StarsSearchTab::LoadImpl() {
    Clear();
    auto stars =
        Objects ? Objects->SkyObjects<Sky::Star>(Sky::SkyObjectType::Star) : std::vector<std::shared_ptr<Sky::Star>>();
    const auto sorts = SortingTypes();
    // A mode outside the list leaves the stars in the order they came and the comment kind as it
    // was.
    if (currentSortingMode >= 0 && currentSortingMode < static_cast<int>(sorts.size())) {
        const std::string& sort = sorts[static_cast<size_t>(currentSortingMode)];
        // Each star's key is taken once, not at every comparison.
        std::vector<std::pair<float, std::shared_ptr<Sky::Star>>> keyed;
        keyed.reserve(stars.size());
        StarCommentKind kind = StarCommentKind::Default;
        if (sort == SORT_ALPHABETICAL) {
            std::vector<std::pair<std::u16string, std::shared_ptr<Sky::Star>>> titled;
            titled.reserve(stars.size());
            for (auto& s : stars) titled.emplace_back(Title(*s), s);
            const auto culture = Engine::CultureInfo::CurrentCulture();
            std::stable_sort(titled.begin(), titled.end(),
                             [&](const auto& a, const auto& b) { return culture.Compare(a.first, b.first) < 0; });
            // The pairs hold their own pointers to the stars, so writing back over the list loses
            // none.
            for (size_t k = 0; k < stars.size(); ++k) stars[k] = titled[k].second;
        } else {
            kind = sort == SORT_BRIGHTNESS ? StarCommentKind::Brightness
                   : sort == SORT_DISTANCE ? StarCommentKind::Distance
                                           : StarCommentKind::Radius;
            for (auto& s : stars) {
                // The sort is ascending, so the radius is negated to put the largest first: 3
                // becomes -3 and comes before -1. Magnitude needs no change, as brighter stars
                // have lower values.
                float key = -s->Radius();
                if (kind == StarCommentKind::Brightness) key = s->magnitude();
                // A distance of 0 stands for unknown, and the largest float sends it to the end.
                if (kind == StarCommentKind::Distance)
                    key = s->distance() == 0 ? std::numeric_limits<float>::max() : s->distance();
                keyed.emplace_back(key, s);
            }
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (size_t k = 0; k < stars.size(); ++k) stars[k] = keyed[k].second;
        }
        // Set before the comments are reset, so those made afterwards follow the new sort. The
        // alphabetical sort puts it back to Default.
        NoctiloSearchItem::CurrentStarComment = kind;
        Provider->ResetComments(Sky::SkyObjectType::Star);
    }
    AddItems(*AddSection(), stars);
    return true;
}

} // namespace Morvane::Noctilo
