#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Interface/Search/IExternalSearchSource.h"

namespace Morvane::Noctilo {

class NoctiloSearchProvider;

// The sky search's outside search: satellites from the server and stars by
// catalogue number side by side, answered as one batch once both answered.
class ProxySearchSource : public Interface::IExternalSearchSource {
public:
    explicit ProxySearchSource(NoctiloSearchProvider* provider);
    ~ProxySearchSource() override;

    bool IsSearchEnded() const override;
    bool IsSearching() const override { return isSearching_; }
    const std::vector<std::u16string>& SearchWords() const override { return words_; }
    void StartSearching(const std::u16string& text) override;
    void StopSearching() override;

    // The satellites source, then the stars source.
    const std::shared_ptr<Interface::IExternalSearchSource>& Source(size_t index) const {
        return externalSearches_.at(index).first;
    }

private:
    void OnFound(Interface::IExternalSearchSource* source, const Interface::SearchItemList& items);

    std::vector<std::u16string> words_;
    std::optional<Interface::SearchItemList> searchItems_;
    std::vector<std::pair<std::shared_ptr<Interface::IExternalSearchSource>, bool>> externalSearches_;
    std::vector<int> handlers_;
    bool isSearching_ = false;
};

} // namespace Morvane::Noctilo
