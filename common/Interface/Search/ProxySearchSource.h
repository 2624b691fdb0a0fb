#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "common/Interface/Search/IExternalSearchSource.h"

namespace Morvane::Interface {

// Fans one query out to several outside searches and answers once, when all
// of them have answered, with everything they found in arrival order.
class ProxySearchSource : public IExternalSearchSource {
public:
    explicit ProxySearchSource(std::vector<std::shared_ptr<IExternalSearchSource>> sources);
    ~ProxySearchSource() override;

    bool IsSearchEnded() const override;
    bool IsSearching() const override { return isSearching_; }
    const std::vector<std::u16string>& SearchWords() const override { return searchWords_; }
    void StartSearching(const std::u16string& text) override;
    void StopSearching() override;

private:
    struct Source {
        std::shared_ptr<IExternalSearchSource> source;
        bool answered = false;
        int handler = 0;
    };
    void OnSourceFound(IExternalSearchSource* source, const SearchItemList& items);
    void MarkAllUnanswered();

    SearchItemList searchItems_;
    std::vector<Source> externalSearches_;
    bool isSearching_ = false;
    std::vector<std::u16string> searchWords_;
};

} // namespace Morvane::Interface
