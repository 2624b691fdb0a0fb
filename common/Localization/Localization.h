#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/Localization/ILocalizationModifier.h"
#include "common/Localization/ILocalizationStore.h"
#include "common/Localization/StringList.h"
#include "platform/Text/CultureInfo.h"

namespace Morvane {

// Turns text tags into the text of the user's language: decides the active
// language, finds and caches the translation tables (packaged resources,
// streaming assets, persistent data, in that order), asks the override layer
// first, and supplies the culture that formats dates. Used on the main thread.
// No placeholder substitution: callers format the returned text themselves.
class Localization {
public:
    static constexpr const char* userSelectedLanguageKey = "UserSelectedLanguage";
    static constexpr const char* defaultLanguage = "en";
    static constexpr const char* defaultTable = "main";

    static std::string Localize(const std::string& tag, const std::string& translationsID = {},
                                const std::string& language = {});
    // With useDefault the answer is always English.
    template <typename B, std::enable_if_t<std::is_same_v<B, bool>, int> = 0>
    static std::string Localize(const std::string& tag, B useDefault, const std::string& translationsID) {
        return Localize(tag, translationsID, useDefault ? std::string(defaultLanguage) : activeLanguage());
    }
    static std::shared_ptr<const StringList> GetTranslations(const std::string& translationsID,
                                                             const std::string& language = {});

    static std::string activeLanguage();
    static void activeLanguage(const std::string& value);
    static std::string systemLanguage();
    static std::vector<std::string> SupportedLanguages();
    static std::string FixLanguage(const std::string& language);
    static std::string LanguagePath(const std::string& language = {});
    static std::string ActiveLanguagePath() { return LanguagePath(); }
    static std::string FormatLanguage(const std::string& language);
    static void SetDefaultLanguage();
    static void ResetActiveLanguages();
    static void SetCustomLanguageAndRegion(const std::string& language, const std::string& region);
    static std::string activeRegion();
    static void activeRegion(const std::string& region);
    static void ResetActiveRegion();
    static Engine::CultureInfo RegionCultureInfo();
    static Engine::CultureInfo SystemCultureInfo();
    static void SystemCultureInfo(Engine::CultureInfo culture);
    static bool UseTags();
    static void UseTags(bool value);
    static ILocalizationModifier* LocalizationModifier();
    static void LocalizationModifier(ILocalizationModifier* modifier);

    // ---- what the platform and the app provide (installed at start; tests set them) ----
    // The user's choice is stored here; the app's stored settings by default.
    static void SetStore(std::shared_ptr<ILocalizationStore> store);
    // The application's supported languages; when none are registered the
    // lookup fails as for a missing list.
    static void SetSupportedLanguagesProvider(std::function<std::optional<std::vector<std::string>>()> provider);
    // The device locale as language and country ("pt", "BR"); the environment's by default.
    static void SetSystemLocaleSource(std::function<std::pair<std::string, std::string>()> source);
    // Crash-report custom keys and log lines (CrashReportHelper).
    static void SetCrashReporter(std::function<void(const std::string&, const std::string&)> setCustomKey,
                                 std::function<void(const std::string&)> log);
    // The main thread (the dispatcher's by default); lookups from other threads are reported.
    static void SetMainThreadId(std::optional<std::thread::id> id);
    // Replaces the cached region culture (injected culture data).
    static void OverrideRegionCulture(Engine::CultureInfo culture);
    // Back to the state of first use, with the choice kept in memory only (tests).
    static void ResetForTests();

private:
    static std::optional<StringList> LoadTable(const std::string& table, const std::string& language);
    static std::optional<StringList> FromResources(const std::string& table, const std::string& language);
    static std::optional<StringList> FromStreamingAssets(const std::string& table, const std::string& language);
    static std::optional<StringList> FromPersistentData(const std::string& table, const std::string& language);
    static std::optional<StringList> FromFolder(const std::string& source, const std::string& folder,
                                                const std::string& table, const std::string& language);
    static bool TestCultureInfoTime(const Engine::CultureInfo& culture);
};

} // namespace Morvane
