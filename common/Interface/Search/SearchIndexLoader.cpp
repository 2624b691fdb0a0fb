/*
 * Items move through three places, each split by stage: waiting_ (texts not read yet), reading_
 * (texts read) and batches_ (sealed, read-only). Add() queues an item and asks for a Step(), which
 * reads within the frame budget and, while building_ is false, may start a build. OnBuilt()
 * publishes the result and asks for another step if work is left. Finish() does the same work in
 * one blocking call.
 */
#include "common/Interface/Search/SearchIndexLoader.h"

#include "common/Interface/Search/SearchIndex.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/ThreadPool.h"

namespace Morvane::Interface {

namespace {
constexpr size_t kStatic = 0, kLive = 1;
} // namespace

SearchIndexLoader::SearchIndexLoader(Published published, std::chrono::microseconds frameBudget)
    : published_(std::move(published)), frameBudget_(frameBudget) {}

SearchIndexLoader::~SearchIndexLoader() { *alive_ = false; }

void SearchIndexLoader::Add(const SearchItemPtr& item, Stage stage) {
    if (!item) return;
    const size_t at = stage == Stage::Static ? kStatic : kLive;
    waiting_[at].items.push_back(item);
    // A static item leaves liveIn_ as it is; LiveSetIn() turns false through the waiting count
    // instead.
    if (at == kLive) liveIn_ = false;
    ScheduleStep();
}

bool SearchIndexLoader::LiveSetIn() const {
    return liveIn_ && !building_ && WaitingCount() == 0 && reading_[kStatic].empty() && reading_[kLive].empty();
}

void SearchIndexLoader::ScheduleStep() {
    if (stepScheduled_) return;
    stepScheduled_ = true;
    // The callback may run after the loader is gone, so the token is tested before this is used.
    Dispatcher::Add([this, alive = std::weak_ptr<bool>(alive_)] {
        const auto token = alive.lock();
        if (token && *token) Step();
    });
}

void SearchIndexLoader::PrepareFor(std::chrono::steady_clock::time_point until) {
    // The static catalogue first: it is what the first answers come from.
    for (size_t stage : {kStatic, kLive}) {
        Waiting& waiting = waiting_[stage];
        // With next starting at 0 the clock is first read after 16 items, so even a spent budget
        // makes progress.
        while (waiting.size() > 0) {
            reading_[stage].push_back(PreparedSearchItem::Prepare(waiting.items[waiting.next++]));
            // The clock is read every few items only; one item takes microseconds.
            if ((waiting.next & 15) == 0 && std::chrono::steady_clock::now() >= until) break;
        }
        // Resetting drops the consumed item pointers and sets next back to 0. Returning otherwise
        // keeps live items unread while static ones wait.
        if (waiting.size() == 0) waiting = Waiting();
        else return;
    }
}

// Say 10 static and 5 live items are all read in one step: the first build takes the 10, the 5
// stay in reading_, and the step after OnBuilt() builds all 15.
void SearchIndexLoader::Step() {
    stepScheduled_ = false;
    PrepareFor(std::chrono::steady_clock::now() + frameBudget_);
    const bool staticRead = waiting_[kStatic].size() == 0;
    const bool liveRead = waiting_[kLive].size() == 0;
    if (!building_ && staticRead) {
        // The live set is published only with the static catalogue in, and
        // only once all of it is read, so its first answer is whole.
        if (!staticIn_) StartBuild(false);
        else if (liveRead && (!reading_[kStatic].empty() || !reading_[kLive].empty())) StartBuild(true);
        else if (liveRead) liveIn_ = true; // nothing of the live set is left out
    }
    // With a build running and nothing waiting no step is needed, as OnBuilt() schedules the next
    // one.
    if (!building_ && (WaitingCount() > 0 || !reading_[kStatic].empty() || !reading_[kLive].empty())) ScheduleStep();
    else if (building_ && WaitingCount() > 0) ScheduleStep();
}

// Earlier batches are kept and returned again, so each build covers everything sealed so far for
// its stages, static first. Builds share the texts by pointer instead of copying them.
std::vector<PreparedSearchItems> SearchIndexLoader::Seal(bool withLive) {
    for (size_t stage : {kStatic, kLive}) {
        if (stage == kLive && !withLive) break;
        if (reading_[stage].empty()) continue;
        batches_[stage].push_back(std::make_shared<const std::vector<PreparedSearchItem>>(std::move(reading_[stage])));
        reading_[stage].clear();
    }
    std::vector<PreparedSearchItems> batches = batches_[kStatic];
    if (withLive) batches.insert(batches.end(), batches_[kLive].begin(), batches_[kLive].end());
    return batches;
}

void SearchIndexLoader::StartBuild(bool withLive) {
    std::vector<PreparedSearchItems> batches = Seal(withLive);
    building_ = true;
    const unsigned generation = ++generation_;
    // The job reads only the sealed texts; the items it holds go back with
    // the index, so none is released off the main thread.
    ThreadPool::QueueUserWorkItem([this, alive = std::weak_ptr<bool>(alive_), batches = std::move(batches), withLive,
                                   generation]() mutable {
        auto index = SearchIndex::Build(batches);
        Dispatcher::Add([this, alive, index = std::move(index), batches = std::move(batches), withLive, generation] {
            const auto token = alive.lock();
            if (token && *token) OnBuilt(index, withLive, generation);
        });
    });
}

void SearchIndexLoader::Finish() {
    PrepareFor(std::chrono::steady_clock::time_point::max());
    const auto index = SearchIndex::Build(Seal(true));
    // Taking a newer number outdates a running build: if that is 1, this becomes 2, and OnBuilt()
    // drops 1.
    publishedGeneration_ = ++generation_;
    staticIn_ = liveIn_ = true;
    if (published_) published_(index);
}

void SearchIndexLoader::OnBuilt(const std::shared_ptr<SearchIndex>& index, bool withLive, unsigned generation) {
    building_ = false;
    if (generation > publishedGeneration_) {
        publishedGeneration_ = generation;
        staticIn_ = true;
        // Live items that arrived during the build are not in this index, so the live set counts
        // as in only if none did.
        if (withLive) liveIn_ = waiting_[kLive].size() == 0 && reading_[kLive].empty();
        if (published_) published_(index);
    }
    if (WaitingCount() > 0 || !reading_[kStatic].empty() || !reading_[kLive].empty() || !liveIn_) ScheduleStep();
}

} // namespace Morvane::Interface
