/*
 * Turns the localized stop word text into a set of UTF-16 words and caches it by language. One
 * mutex covers both the lookup and the fill, so threads that ask for the same language together
 * read the text once.
 */
#include "common/Interface/Search/StopWordsProvider.h"
#include "common/Localization/Localization.h"
#include "platform/Text/Utf16.h"

#include <map>
#include <mutex>

namespace Morvane::Interface {

namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

// Sets are never erased while the process runs (only in tests), so callers may keep the reference.
std::map<std::string, std::unordered_set<std::u16string>>& StopWordsDict() {
    // A std::map leaves its elements in place on insertion, so adding a language does not disturb
    // references already handed out.
    static std::map<std::string, std::unordered_set<std::u16string>> dict;
    return dict;
}

} // namespace

const std::unordered_set<std::u16string>& StopWordsProvider::Get(const std::string& language) {
    std::lock_guard<std::mutex> lock(Lock());
    auto& dict = StopWordsDict();
    auto found = dict.find(language);
    if (found != dict.end()) return found->second;
    std::unordered_set<std::u16string>& words = dict[language];
    const std::u16string text = Engine::Utf16::FromUtf8(Localization::Localize("STOP_WORDS"));
    size_t start = 0;
    // For "a;b" the first pass inserts "a" and moves start to 2; the second finds no separator,
    // inserts "b" and ends.
    while (true) {
        const size_t end = text.find(u';', start);
        words.insert(text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
        if (end == std::u16string::npos) break;
        start = end + 1;
    }
    return words;
}

// Ends the life of the sets, so no reference from Get may be used afterwards.
void StopWordsProvider::ResetForTests() {
    std::lock_guard<std::mutex> lock(Lock());
    StopWordsDict().clear();
}

} // namespace Morvane::Interface
