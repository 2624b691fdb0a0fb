#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Morvane::Interface {

// One searchable text of an item, already normalised. orderedPriority is
// priority x 16 + the word's position (1 to 15) in the string it came from,
// so sorting by it puts more important kinds and earlier words first.
class SearchText {
public:
    // Cuts the n-grams of the text for the active language.
    SearchText(std::u16string text, int32_t priority, int32_t orderedPriority);

    std::u16string text;
    std::vector<std::u16string> nGrams;
    int32_t priority = 0;
    int32_t orderedPriority = 0;
};

} // namespace Morvane::Interface
