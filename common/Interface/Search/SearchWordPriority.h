#pragma once
#include <cstdint>

namespace Morvane::Interface {

// The kind of a search text; smaller values matter more. There is no 0.
enum class SearchWordPriority : int32_t {
    NameOfObject = 1,
    NameOfSatellite = 2,
    AlternativeNameOfObject = 3,
    NameOfEvent = 4,
    AlternativeNameOfEvent = 5,
    TypeOfObject = 6,
    TypeOfEvent = 7,
    NameOfNews = 8,
    NameOfObjectInEvent = 9,
    AlternativeNameOfObjectInEvent = 10,
    MetaTitleOfNews = 11,
    NameOfObjectInNews = 12,
    TypeOfObjectInEvent = 13,
    RelatedObject = 14,
    NameOfTopicInNews = 15,
    Date = 16,
    SearchPriorityCount = 17,
};

} // namespace Morvane::Interface
