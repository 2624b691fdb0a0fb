/*
 * Turns typed text into a catalogue query and delivers the matching stars page by page through
 * Found. StartSearching queues one page on the dispatcher, RunPage reads it and moves currentSkip_
 * on, and StopSearching resets everything for a new text. The generation counter ties each queued
 * page to the search that asked for it, so a page outlived by its search does nothing.
 */
#include "app/Interface/SearchView/StarsSearchSource.h"

#include "app/Interface/SearchView/NoctiloSearchProvider.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Text/Utf16.h"
#include "sky/Data/Data.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Stars/Star.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace Morvane::Noctilo {

namespace {

// The casts to unsigned char are needed because isspace is undefined for negative values, which
// UTF-8 bytes can give. A blank text comes back empty.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// A whole 32-bit number with an optional sign, in its plain decimal form.
std::optional<std::string> ReadInteger(const std::string& text) {
    const std::string t = Trim(text);
    size_t k = 0;
    bool negative = false;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) negative = t[k++] == '-';
    if (k == t.size()) return std::nullopt;
    long long value = 0;
    for (; k < t.size(); ++k) {
        if (!std::isdigit(static_cast<unsigned char>(t[k]))) return std::nullopt;
        value = value * 10 + (t[k] - '0');
        // One more than the largest positive value is let through here, so that -2147483648 can be
        // read; the test after the loop refuses it without the minus. Stopping at once also keeps
        // the sum from overflowing.
        if (value > static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    // Printing the number again drops a plus sign and leading zeros, so " +007 " becomes "7".
    return std::to_string(value);
}

} // namespace

const std::vector<std::pair<std::string, std::string>>& StarsSearchSource::COLUMNS() {
    static const std::vector<std::pair<std::string, std::string>> columns = {
        {"HR", "hr"}, {"HD", "hd"}, {"HIP", "hip"}};
    return columns;
}

std::optional<StarsSearchSource::Query> StarsSearchSource::ParseQuery(const std::u16string& text) {
    std::string upper = Engine::Utf16::ToUtf8(text);
    std::string lower = upper;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    Query query;
    std::string number = Engine::Utf16::ToUtf8(text);
    for (const auto& [column, prefix] : COLUMNS()) {
        // The prefix must stand at the very start. " HR 5" with a leading blank matches none, and
        // its letters then make ReadInteger refuse it.
        if (lower.rfind(prefix, 0) != 0) continue;
        query.columns = {column};
        number = upper;
        // Removes every occurrence of the column name, so "hip 11767" becomes " 11767" and reads
        // as 11767. The search resumes at the same place because the rest of the text has moved
        // down.
        for (size_t at = number.find(column); at != std::string::npos; at = number.find(column, at))
            number.erase(at, column.size());
        break;
    }
    const auto integer = ReadInteger(number);
    if (!integer) return std::nullopt;
    // A bare number is looked up in all the columns.
    if (query.columns.empty())
        for (const auto& entry : COLUMNS()) query.columns.push_back(entry.first);
    query.number = *integer;
    return query;
}

StarsSearchSource::StarsSearchSource(NoctiloSearchProvider* provider) : provider_(provider) {}

// A page still queued finds the counter gone or changed, and returns before it touches this
// object.
StarsSearchSource::~StarsSearchSource() { ++*generation_; }

void StarsSearchSource::StartSearching(const std::u16string& text) {
    if (pagePending_) return;
    pagePending_ = true;
    Dispatcher::Add([this, text, generation = std::weak_ptr<std::uint64_t>(generation_), asked = *generation_] {
        auto current = generation.lock();
        if (!current || *current != asked) return;
        pagePending_ = false;
        RunPage(text);
    });
}

void StarsSearchSource::RunPage(const std::u16string& text) {
    isSearching_ = true;
    std::vector<std::shared_ptr<Sky::Star>> page;
    if (const auto query = ParseQuery(text)) {
        AskedQueries.push_back(*query);
        auto* catalogue = ServiceInitializer::Instance<Sky::SkyObjectsDataProvider>();
        auto* objects = ServiceInitializer::Instance<Sky::IObjects>();
        if (catalogue) {
            const auto records = catalogue->GetStars(query->columns, query->number, STARS_FIND_COUNT, currentSkip_);
            for (const auto& record : records) {
                auto live = objects ? objects->Merge(record) : nullptr;
                if (auto star = std::dynamic_pointer_cast<Sky::Star>(live)) page.push_back(std::move(star));
            }
        }
    }
    isSearching_ = false;
    // A page that is not full ends the search. Text that gives no query leaves the page empty and
    // so ends it too.
    if (static_cast<std::int32_t>(page.size()) < STARS_FIND_COUNT) isSearchEnded_ = true;
    currentSkip_ += STARS_FIND_COUNT;
    // Comes last, so a handler sees the finished state, and one that calls StopSearching does not
    // have its reset overwritten.
    if (!Found.Empty()) Found.Invoke(this, provider_->GetOrCreateItems(page));
}

void StarsSearchSource::StopSearching() {
    ++*generation_;
    // The dropped page returns before it clears this flag, so without the reset here
    // StartSearching would refuse every later request.
    pagePending_ = false;
    isSearching_ = false;
    isSearchEnded_ = false;
    currentSkip_ = 0;
}

} // namespace Morvane::Noctilo
