/*
 * Gives search tests a known starting state and short ways to build input and read results. A test
 * derives from the fixture, makes items from UTF-8 strings, passes them to the search and compares
 * the outcome as a list of plain names. Where results come from elsewhere, the fake source stands
 * in: the search starts it, the test decides when it answers, and its counters show how often it
 * was started and stopped.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Interface/Search/IExternalSearchSource.h"
#include "common/Interface/Search/RelevanceCalculator.h"
#include "common/Interface/Search/SearchEngine.h"
#include "common/Interface/Search/SearchItem.h"
#include "common/Interface/Search/StopWordsProvider.h"
#include "platform/Text/Utf16.h"
#include "tests/common/Localization/LocalizationTestSupport.h"

// A localization with English, Russian and Chinese tables holding stop words,
// English active, and the search's process-wide caches cleared.
class SearchFixture : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        Morvane::Localization::SetSupportedLanguagesProvider([] {
            return std::optional<std::vector<std::string>>({"en", "ru", "zh", "ja"});
        });
        WriteTable("Resources", "en_main", "\"STOP_WORDS\" = \"the;a;of\";");
        WriteTable("Resources", "zh_main", "\"STOP_WORDS\" = \"\xE7\x9A\x84\";");
        Morvane::Localization::activeLanguage("en");
        // Cleared last, once the tables are written and English is active, so that nothing cached
        // during the steps above lasts into the test.
        Morvane::Interface::StopWordsProvider::ResetForTests();
        Morvane::Interface::RelevanceCalculator::ResetForTests();
    }
    void TearDown() override {
        // These caches belong to the process, so this test's stop words would otherwise reach
        // whichever test runs next.
        Morvane::Interface::StopWordsProvider::ResetForTests();
        Morvane::Interface::RelevanceCalculator::ResetForTests();
        LocalizationFixture::TearDown();
    }
};

inline std::u16string U(const std::string& utf8) { return Engine::Utf16::FromUtf8(utf8); }
inline std::string U8(const std::u16string& text) { return Engine::Utf16::ToUtf8(text); }

// An item with a display name, a priority and (optionally) search texts of one kind.
inline std::shared_ptr<Morvane::Interface::SearchItem>
MakeItem(const std::string& displayName, int priority = 0, const std::vector<std::string>& texts = {},
         Morvane::Interface::SearchWordPriority kind = Morvane::Interface::SearchWordPriority::NameOfObject) {
    auto item = std::make_shared<Morvane::Interface::SearchItem>();
    item->displayName(U(displayName));
    item->name(U(displayName));
    item->Priority(priority);
    for (const std::string& text : texts) item->AddSearchString(U(text), kind);
    return item;
}

inline std::vector<std::string> Names(const Morvane::Interface::SearchItemList& items) {
    std::vector<std::string> names;
    // A null entry still takes a place in the output, so positions and length match the list under
    // test.
    for (const auto& item : items) names.push_back(item ? U8(item->displayName()) : "<none>");
    return names;
}

// An outside search that answers when told to.
class FakeSource : public Morvane::Interface::IExternalSearchSource {
public:
    bool IsSearchEnded() const override { return ended; }
    bool IsSearching() const override { return searching; }
    const std::vector<std::u16string>& SearchWords() const override { return words; }
    void StartSearching(const std::u16string& text) override {
        searching = true;
        // Split by the engine's own function, so SearchWords() agrees with what the engine makes
        // of the same text.
        words = Morvane::Interface::SearchEngine::PrepareSearchWordArray(text);
        ++starts;
    }
    void StopSearching() override {
        searching = false;
        ++stops;
    }
    void Answer(const Morvane::Interface::SearchItemList& items) {
        // Cleared before the event fires, so a handler that asks IsSearching() sees a finished
        // search. The ended flag is left alone: a test that wants this answer to be the last must
        // set it before calling Answer.
        searching = false;
        Found.Invoke(this, items);
    }
    bool ended = false;
    bool searching = false;
    int starts = 0;
    int stops = 0;
    std::vector<std::u16string> words;
};
