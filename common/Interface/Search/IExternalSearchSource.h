#pragma once
#include <string>
#include <vector>

#include "common/Interface/Search/SearchFoundEvent.h"
#include "common/Interface/Search/SearchItem.h"

namespace Morvane::Interface {

// A search that runs somewhere else (a server, a catalogue too big to index).
// Found is raised on the main thread when results arrive.
class IExternalSearchSource {
public:
    virtual ~IExternalSearchSource() = default;
    // Nothing more can be loaded for the current query.
    virtual bool IsSearchEnded() const = 0;
    virtual bool IsSearching() const = 0;
    // The prepared words of the current query.
    virtual const std::vector<std::u16string>& SearchWords() const = 0;
    virtual void StartSearching(const std::u16string& text) = 0;
    virtual void StopSearching() = 0;

    SearchFoundEvent Found;
};

} // namespace Morvane::Interface
