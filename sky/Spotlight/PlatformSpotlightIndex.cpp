/*
 * Forwards index requests to the platform's Spotlight wrapper and turns its integer status into
 * the success flag that completions take.
 */
#include "sky/Spotlight/ISpotlightIndex.h"

namespace Morvane::Sky {

namespace {
// The wrapper reports 0 for success.
Spotlight::OnIndexActionComplete Adapt(ISpotlightIndex::Completion completion) {
    return [completion = std::move(completion)](int status) {
        // A caller may pass an empty completion, so it is tested before the call.
        if (completion) completion(status == 0);
    };
}
} // namespace

void PlatformSpotlightIndex::DeleteAllItems(Completion completion) {
    // The completion runs only if a wrapper instance exists; otherwise it is dropped uncalled.
    if (auto* s = Spotlight::Instance()) s->DeleteAllItems(Adapt(std::move(completion)));
}

void PlatformSpotlightIndex::DeleteItems(const std::vector<std::string>& identifiers, Completion completion) {
    if (auto* s = Spotlight::Instance()) s->DeleteItems(identifiers, Adapt(std::move(completion)));
}

void PlatformSpotlightIndex::IndexItems(const std::vector<Spotlight::Item>& items, Completion completion) {
    if (auto* s = Spotlight::Instance()) s->IndexItems(items, Adapt(std::move(completion)));
}

} // namespace Morvane::Sky
