#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Interface/Search/SearchItem.h"

namespace Morvane::Noctilo {

// The best-match search of a voice search, on a thread of its own made per search.
// The thread owns what it fills (a state shared with this handle), so a screen that
// goes away before the thread ends leaves it writing into memory that is still
// alive; the screen reads the results only once Finished() says the thread is done.
// An exception in the matcher is logged as "Thread exception: " and its message and
// leaves no result. Start and read on the main thread; the matcher runs on the worker.
class VoiceSearchMatch {
public:
    using Matcher = std::function<Interface::SearchItemList(const std::vector<std::string>& transcriptions)>;

    VoiceSearchMatch() = default;
    ~VoiceSearchMatch();
    VoiceSearchMatch(const VoiceSearchMatch&) = delete;
    VoiceSearchMatch& operator=(const VoiceSearchMatch&) = delete;

    // Starts a search; a search already running is left to finish on its own.
    void Start(std::vector<std::string> transcriptions, Matcher matcher);
    bool Running() const { return state_ != nullptr; }
    bool Finished() const;
    // The matches, best first; empty before Finished().
    Interface::SearchItemList Results() const;

private:
    struct State {
        std::atomic<bool> finished{false};
        Interface::SearchItemList results;
    };
    std::shared_ptr<State> state_;
};

} // namespace Morvane::Noctilo
