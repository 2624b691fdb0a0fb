#include "common/Interface/Search/SearchText.h"
#include "common/Interface/Search/NgramProcessor.h"

#include <utility>

namespace Morvane::Interface {

SearchText::SearchText(std::u16string text_, int32_t priority_, int32_t orderedPriority_)
    : text(std::move(text_)), priority(priority_), orderedPriority(orderedPriority_) {
    NgramProcessor::TryAddNgrams(text, nGrams);
}

} // namespace Morvane::Interface
