#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/Interface/Search/IExternalSearchSource.h"

namespace Morvane::Sky {
class ISatellitesLoader;
}

namespace Morvane::Noctilo {

class NoctiloSearchProvider;

// Satellites from the satellite catalogue's server search, one page per
// call; the loader keeps the paging. A search that has not answered after
// Timeout seconds answers empty and ends, so the find-more row never waits
// for ever.
class SatellitesSearchSource : public Interface::IExternalSearchSource {
public:
    static constexpr double DefaultTimeout = 20.0;

    explicit SatellitesSearchSource(NoctiloSearchProvider* provider);
    ~SatellitesSearchSource() override;

    bool IsSearchEnded() const override;
    bool IsSearching() const override { return isSearching_; }
    const std::vector<std::u16string>& SearchWords() const override { return words_; }
    void StartSearching(const std::u16string& text) override;
    void StopSearching() override;

    double Timeout = DefaultTimeout; // seconds of real time

private:
    void Finish(std::uint64_t search, const Interface::SearchItemList& items);

    NoctiloSearchProvider* provider_;
    Sky::ISatellitesLoader* loader_ = nullptr;
    std::vector<std::u16string> words_;
    bool isSearching_ = false;
    bool timedOut_ = false;
    std::uint64_t search_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Noctilo
