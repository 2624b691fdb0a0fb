#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "common/Interface/Search/PreparedSearchItem.h"
#include "common/Interface/Search/SearchItem.h"

namespace Morvane::Interface {

class SearchIndex;

// Keeps the main thread free while a big set of items becomes searchable.
// Items of the static catalogue go first, those of the live set after them.
// Each frame reads the texts of waiting items for a small time budget (the
// items' texts come from services bound to the main thread); a stage whose
// items are all read is built into a fresh index on a pool thread from those
// texts alone. The index comes back through the Dispatcher and is handed
// out whole, never changed again: first the static catalogue alone, then
// the static catalogue with the live set. Items that arrive later rebuild
// the whole index the same way. Main thread, except the build itself.
class SearchIndexLoader {
public:
    enum class Stage { Static, Live };
    using Published = std::function<void(const std::shared_ptr<SearchIndex>&)>;

    explicit SearchIndexLoader(Published published,
                               std::chrono::microseconds frameBudget = std::chrono::microseconds(4000));
    ~SearchIndexLoader();
    SearchIndexLoader(const SearchIndexLoader&) = delete;
    SearchIndexLoader& operator=(const SearchIndexLoader&) = delete;

    void Add(const SearchItemPtr& item, Stage stage);
    // One frame's share of the work; the loader asks the Dispatcher for it
    // by itself while work is left.
    void Step();
    // Reads and indexes everything waiting now, on this thread, and publishes
    // it; a build still running is dropped when it comes back.
    void Finish();

    bool StaticCatalogueIn() const { return staticIn_; }
    // The live set is in and nothing waits or is being built.
    bool LiveSetIn() const;
    size_t WaitingCount() const { return waiting_[0].size() + waiting_[1].size(); }

private:
    struct Waiting {
        std::vector<SearchItemPtr> items;
        size_t next = 0;
        size_t size() const { return items.size() - next; }
    };

    void ScheduleStep();
    void PrepareFor(std::chrono::steady_clock::time_point until);
    std::vector<PreparedSearchItems> Seal(bool withLive);
    void StartBuild(bool withLive);
    void OnBuilt(const std::shared_ptr<SearchIndex>& index, bool withLive, unsigned generation);

    Published published_;
    std::chrono::microseconds frameBudget_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Waiting waiting_[2];                          // by stage
    std::vector<PreparedSearchItem> reading_[2];  // read this round, not yet sealed
    std::vector<PreparedSearchItems> batches_[2]; // sealed, shared with builds
    unsigned generation_ = 0;                     // of the last build started
    unsigned publishedGeneration_ = 0;
    bool stepScheduled_ = false;
    bool building_ = false;
    bool staticIn_ = false;
    bool liveIn_ = false;
};

} // namespace Morvane::Interface
