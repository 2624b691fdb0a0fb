/*
 * Starts several threads that ask for the language list and format a time right after a reset, and
 * checks that they agree. The expected list is first taken on one thread. The state is then reset,
 * so that the threads meet it unfilled again.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/Formatters/DateTimeFormatter/DateTimeFormatter.h"
#include "common/Localization/Localization.h"

namespace {

using Morvane::Localization;

// Date formatters run on pool threads and reach the language list; its first
// use may come from several of them at once (run under ThreadSanitizer too).
TEST(LocalizationThreads, TheLanguageListIsFilledOnceForConcurrentFirstReaders) {
    Localization::ResetForTests();
    Localization::SetSystemLocaleSource([] { return std::make_pair(std::string("de"), std::string("DE")); });
    const std::vector<std::string> expected = Localization::SupportedLanguages();
    Localization::ResetForTests();
    Localization::SetSystemLocaleSource([] { return std::make_pair(std::string("de"), std::string("DE")); });
    constexpr int kThreads = 6;
    // Sized before the threads start, so each thread writes only its own element and needs no
    // lock.
    std::vector<std::vector<std::string>> seen(kThreads);
    std::vector<std::string> times(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            seen[i] = Localization::SupportedLanguages();
            times[i] = Morvane::Formatters::DateTimeFormatter::FormatTime(
                {2024, 1, 5, 14, 7, 9}, Morvane::Formatters::DateTimeFormatterStyle::Short);
        });
    // Joining comes first: the results may be read only once no thread writes them.
    for (auto& t : threads) t.join();
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(seen[i], expected);
        // Times are compared with each other, not with a fixed text.
        EXPECT_EQ(times[i], times[0]);
    }
    Localization::ResetForTests();
}

} // namespace
