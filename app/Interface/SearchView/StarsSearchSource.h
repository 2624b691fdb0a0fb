#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Interface/Search/IExternalSearchSource.h"

namespace Morvane::Noctilo {

class NoctiloSearchProvider;

// Stars by catalogue number (HR, HD or HIP), ten at a time, from the whole
// catalogue rather than the live set. A page runs on a later frame; a tap
// while one is queued adds nothing, so no page is skipped.
class StarsSearchSource : public Interface::IExternalSearchSource {
public:
    static constexpr std::int32_t STARS_FIND_COUNT = 10;
    // The catalogue columns and their prefixes, in the order they are tried.
    static const std::vector<std::pair<std::string, std::string>>& COLUMNS();

    // What a typed text asks the catalogue: the columns and the number text;
    // no query when the text is no whole number after its prefix.
    struct Query {
        std::vector<std::string> columns;
        std::string number;
    };
    static std::optional<Query> ParseQuery(const std::u16string& text);

    explicit StarsSearchSource(NoctiloSearchProvider* provider);
    ~StarsSearchSource() override;

    bool IsSearchEnded() const override { return isSearchEnded_; }
    bool IsSearching() const override { return isSearching_ || pagePending_; }
    const std::vector<std::u16string>& SearchWords() const override { return words_; }
    void StartSearching(const std::u16string& text) override;
    void StopSearching() override;

    std::int32_t CurrentSkip() const { return currentSkip_; }
    // The queries the catalogue was asked, for checks.
    std::vector<Query> AskedQueries;

private:
    void RunPage(const std::u16string& text);

    NoctiloSearchProvider* provider_;
    std::vector<std::u16string> words_;
    std::int32_t currentSkip_ = 0;
    bool isSearching_ = false;
    bool isSearchEnded_ = false;
    bool pagePending_ = false;
    // Bumped by StopSearching so a queued page of an old text does nothing.
    std::shared_ptr<std::uint64_t> generation_ = std::make_shared<std::uint64_t>(0);
};

} // namespace Morvane::Noctilo
