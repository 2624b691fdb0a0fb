/*
 * Moves one matcher call off the calling thread: Start makes a fresh state and a detached thread
 * that fills it, while Finished and Results poll that state. A second Start swaps in a new state,
 * so the older thread's result can no longer be reached from here.
 */
#include "app/Interface/VoiceSearchMatch.h"

#include <exception>
#include <thread>

#include "platform/Core/Debug.h"

namespace Morvane::Noctilo {

VoiceSearchMatch::~VoiceSearchMatch() = default;

void VoiceSearchMatch::Start(std::vector<std::string> transcriptions, Matcher matcher) {
    auto state = std::make_shared<State>();
    state_ = state;
    // Detached: the thread keeps its state alive itself and never touches this handle.
    std::thread([state, words = std::move(transcriptions), matcher = std::move(matcher)] {
        try {
            if (matcher) state->results = matcher(words);
        } catch (const std::exception& e) {
            state->results.clear();
            Engine::Debug::Log(std::string("Thread exception: ") + e.what());
        } catch (...) {
            state->results.clear();
            Engine::Debug::Log("Thread exception: unknown");
        }
        // Set last on both the normal and the exception path; release pairs with the acquire in
        // Finished, so a reader that sees true also sees the completed results.
        state->finished.store(true, std::memory_order_release);
    }).detach();
}

bool VoiceSearchMatch::Finished() const { return state_ && state_->finished.load(std::memory_order_acquire); }

Interface::SearchItemList VoiceSearchMatch::Results() const {
    if (!Finished()) return {};
    return state_->results;
}

} // namespace Morvane::Noctilo
