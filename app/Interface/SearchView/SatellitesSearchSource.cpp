/*
 * Searches satellites through the loader and turns its answer into search items. Each start gets a
 * number, and the answer and the timeout both end in Finish, which lets the first of them through.
 * StopSearching moves the number on, so late callbacks from the stopped search no longer match.
 */
#include "app/Interface/SearchView/SatellitesSearchSource.h"

#include "app/Interface/SearchView/NoctiloSearchProvider.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/Routine.h"
#include "platform/Text/Utf16.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Satellites/ISatellitesLoader.h"
#include "sky/Objects/Satellites/Satellite.h"

namespace Morvane::Noctilo {

namespace {

// The callback is taken by value so that it is kept in the coroutine's frame; a reference could
// dangle by the time the wait is over.
Engine::Routine After(double seconds, std::function<void()> then) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    then();
}

} // namespace

SatellitesSearchSource::SatellitesSearchSource(NoctiloSearchProvider* provider) : provider_(provider) {
    auto* objects = ServiceInitializer::Instance<Sky::IObjects>();
    loader_ = objects ? objects->SatellitesLoader() : nullptr;
}

SatellitesSearchSource::~SatellitesSearchSource() { *alive_ = false; }

bool SatellitesSearchSource::IsSearchEnded() const { return !loader_ || timedOut_ || loader_->IsSearchEnded(); }

void SatellitesSearchSource::StartSearching(const std::u16string& text) {
    if (isSearching_) return;
    isSearching_ = true;
    timedOut_ = false;
    // Suppose search 1 is stopped, which makes the counter 2, and the next start takes 3: an
    // answer still carrying 1 is then ignored.
    const std::uint64_t search = ++search_;
    if (!loader_) {
        // Nothing to ask: an empty, ended page on the next frame.
        Dispatcher::Add([this, search, alive = std::weak_ptr<bool>(alive_)] {
            if (auto token = alive.lock(); token && *token) Finish(search, {});
        });
        return;
    }
    loader_->Search(Engine::Utf16::ToUtf8(text),
                    [this, search, alive = std::weak_ptr<bool>(alive_)](auto, auto, auto satellites) {
                        if (auto token = alive.lock(); token && *token)
                            Finish(search, provider_->GetOrCreateItems(satellites));
                    });
    Dispatcher::Add(
        std::make_shared<Engine::Routine>(After(Timeout, [this, search, alive = std::weak_ptr<bool>(alive_)] {
            auto token = alive.lock();
            // The timer is not cancelled when an answer comes, so it checks that its own search is
            // still the one running.
            if (!token || !*token || !isSearching_ || search != search_) return;
            Engine::Debug::LogWarning("SatellitesSearchSource.StartSearching: no answer, the search ends");
            // Set before Finish, so a listener that asks IsSearchEnded from its handler already
            // gets true.
            timedOut_ = true;
            if (loader_) loader_->CancelSearch();
            Finish(search, {});
        })));
}

void SatellitesSearchSource::Finish(std::uint64_t search, const Interface::SearchItemList& items) {
    if (!isSearching_ || search != search_) return;
    // Cleared before Found is raised, which allows a listener to start the next page at once.
    isSearching_ = false;
    if (!Found.Empty()) Found.Invoke(this, items);
}

void SatellitesSearchSource::StopSearching() {
    isSearching_ = false;
    timedOut_ = false;
    ++search_;
    if (loader_) loader_->CancelSearch();
}

} // namespace Morvane::Noctilo
