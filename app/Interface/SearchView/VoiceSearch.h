#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/Interface/Search/SearchItem.h"

namespace Morvane::Interface {
class SearchIndex;
}

namespace Morvane::Noctilo {

class NoctiloSearchProvider;

// Acts on spoken phrases: the search index is drained on the main thread,
// the phrases are looked up on a worker, and the best item comes back to the
// main thread, which chooses it as a tap would. Only the main thread touches
// the items' objects.
class VoiceSearch {
public:
    explicit VoiceSearch(NoctiloSearchProvider* provider);
    ~VoiceSearch();
    VoiceSearch(const VoiceSearch&) = delete;
    VoiceSearch& operator=(const VoiceSearch&) = delete;

    // The recogniser's phrases, best first; main thread.
    void OnPhrases(const std::vector<std::string>& phrases);
    // Waits for the running lookup, if any (for tests and shutdown).
    void Join();

    // The item the last lookup chose, or none.
    Interface::SearchItemPtr LastChoice;

private:
    NoctiloSearchProvider* provider_;
    std::shared_ptr<Interface::SearchIndex> index_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::thread worker_;
    int listener_ = 0;
};

} // namespace Morvane::Noctilo
