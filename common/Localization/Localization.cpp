/*
 * Turns a tag into display text and settles which language, region and culture are in force.
 * Localize asks the override layer first, then GetTranslations, which caches parsed tables and
 * loads missing ones through LoadTable. The active language is resolved on first use from the
 * stored choice or the system locale, matched against the supported list; switching it empties the
 * table cache. The state sits in one State object behind two locks: StateLock for the language,
 * tables and hooks, CultureLock for the region and cultures. Neither is recursive, so a section
 * holding one must not call a function that takes it again.
 */
#include "common/Localization/Localization.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "common/AssetLocations.h"
#include "common/Localization/PlayerPrefsLocalizationStore.h"
#include "common/Utils/CrashReportLog.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Core/Debug.h"
#include "platform/Text/DotNetFormat.h"
#include "platform/Text/SystemLocale.h"
#include "platform/Text/Utf16.h"
#include "platform/Time/Clock.h"

namespace Morvane {

namespace {

// An empty optional means "not worked out yet", and the matching getter fills it on demand; an
// empty mainThread leaves the answer to the Dispatcher.
struct State {
    // Not owned: whoever installs the layer keeps it alive until it is replaced or set to null.
    ILocalizationModifier* modifier = nullptr;
    std::optional<std::string> activeLanguage;
    bool useTags = false;
    std::optional<std::vector<std::string>> supportedLanguages;
    std::optional<std::string> activeRegion;
    std::optional<Engine::CultureInfo> regionCulture;
    std::optional<Engine::CultureInfo> systemCulture;
    // Keyed by table and requested language, such as "howto_de". The shared pointers let a caller
    // finish with a table that EmptyCache has dropped meanwhile.
    std::map<std::string, std::shared_ptr<const StringList>> allTranslations;
    // Keys already reported as shown in English, by table, language and tag.
    std::set<std::string> reportedFallbacks;

    std::shared_ptr<ILocalizationStore> store = std::make_shared<PlayerPrefsLocalizationStore>();
    std::function<std::optional<std::vector<std::string>>()> supportedProvider;
    std::function<std::pair<std::string, std::string>()> localeSource;
    std::function<void(const std::string&, const std::string&)> setCustomKey;
    std::function<void(const std::string&)> crashLog;
    std::optional<std::thread::id> mainThread;
};

// The application's own list, registered by default.
const std::vector<std::string> kApplicationLanguages = {"en", "de", "es", "fr",    "it",    "ja",
                                                        "ko", "nl", "ru", "zh_CN", "zh_TW", "pt"};

// Splits the tag at its first separator: "de-AT" gives {"de", "AT"}, and "de" gives {"de", ""}.
// Without a tag the answer is English with no country.
std::pair<std::string, std::string> EnvironmentLocale() {
    const std::string tag = Engine::SystemLocale::Tag("LC_MESSAGES");
    if (tag.empty()) return {"en", ""};
    const size_t sep = tag.find_first_of("_-");
    if (sep == std::string::npos) return {tag, ""};
    return {tag.substr(0, sep), tag.substr(sep + 1)};
}

// Takes the state as a parameter because S() calls this while building its static; calling S()
// from here would re-enter that initialisation. It also writes the hooks directly, since
// ResetForTests calls it with StateLock held and SetHook would lock again.
void SetDefaultCrashReporter(State& s) {
    s.setCustomKey = [](const std::string& key, const std::string& value) {
        Engine::Debug::Log("CrashReport key " + key + " = " + value);
    };
    s.crashLog = [](const std::string& line) { CrashReportLog::Log(line); };
}

State& S() {
    // Built by the first caller; the language guarantees that other threads arriving meanwhile
    // wait until the defaults are in place.
    static State state = [] {
        State s;
        s.supportedProvider = [] { return std::optional<std::vector<std::string>>(kApplicationLanguages); };
        s.localeSource = EnvironmentLocale;
        SetDefaultCrashReporter(s);
        return s;
    }();
    return state;
}

// The region culture may be read from pool threads by the date formatters.
std::mutex& CultureLock() {
    static std::mutex lock;
    return lock;
}

// Guards the active language and the table cache, which date formatting on
// pool threads also reaches. Held only for short reads and writes, never while
// calling out (files, the store, the override layer, the log).
std::mutex& StateLock() {
    static std::mutex lock;
    return lock;
}

std::optional<std::string> ActiveValue() {
    std::lock_guard<std::mutex> lock(StateLock());
    return S().activeLanguage;
}

void SetActiveValue(std::optional<std::string> value) {
    std::lock_guard<std::mutex> lock(StateLock());
    S().activeLanguage = std::move(value);
}

void EmptyCache() {
    // The old tables are released outside the lock.
    std::map<std::string, std::shared_ptr<const StringList>> old;
    // Declared after old and therefore destroyed before it, which is what lets the tables go after
    // the mutex is free.
    std::lock_guard<std::mutex> lock(StateLock());
    old.swap(S().allTranslations);
}

// The installed hooks may be replaced while formatters on pool threads read
// them: each is copied under the lock and called outside it.
template <class F>
F Hook(F State::*member) {
    // The return value is copied before the guard is destroyed, so the caller holds its own copy
    // and can run it with the lock free.
    std::lock_guard<std::mutex> lock(StateLock());
    return S().*member;
}

template <class F>
void SetHook(F State::*member, F value) {
    std::lock_guard<std::mutex> lock(StateLock());
    S().*member = std::move(value);
}

void CustomKey(const std::string& key, const std::string& value) {
    if (auto set = Hook(&State::setCustomKey)) set(key, value);
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: it would be found at each position and
// the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// The first supported entry that the code begins with.
std::optional<std::string> MatchSupported(const std::string& code) {
    // List order decides when several entries fit. The prefix test drops the country: "de_AT"
    // becomes "de", and "en_" with its empty country becomes "en".
    for (const std::string& entry : Localization::SupportedLanguages())
        if (StartsWith(code, entry)) return entry;
    return std::nullopt;
}

// Keeps two cases apart for the loaders: nothing when there is no regular file, so the next
// candidate is tried, and an exception when the file exists but cannot be read. An empty file
// yields an empty string and counts as found.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    std::stringstream s;
    s << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read " + path.string());
    return s.str();
}

// Bytes to UTF-8 text; a byte-order mark selects the encoding.
std::string DecodeText(const std::string& bytes) {
    // The cast matters where char is signed: a byte such as 0xEF would otherwise be negative and
    // match none of the marks.
    const auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 3 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) return bytes.substr(3);
    if (bytes.size() >= 2 && ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0xFE && b(1) == 0xFF))) {
        const bool little = b(0) == 0xFF;
        std::u16string units;
        // Starts behind the two mark bytes and takes pairs; an odd last byte is dropped. The bytes
        // FF FE 41 00 give the single unit 0x0041, "A", as do FE FF 00 41.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            units.push_back(static_cast<char16_t>(little ? (b(i) | (b(i + 1) << 8)) : ((b(i) << 8) | b(i + 1))));
        return Engine::Utf16::ToUtf8(units);
    }
    return bytes;
}

// Language "de" with table "faq" gives "Localization/de_faq"; an empty table name gives
// "Localization/de". The caller adds the extension.
std::string TableName(const std::string& languagePart, const std::string& table) {
    return "Localization/" + languagePart + (table.empty() ? std::string() : "_" + table);
}

// The language parts a source tries: the language's own, then English; an
// English request probes its files once.
std::vector<std::string> LanguageParts(const std::string& language) {
    // For "zh_TW" this yields "zh" and then English, because the file names use the shortened
    // form.
    std::vector<std::string> parts{Localization::LanguagePath(language)};
    if (parts.front() != Localization::defaultLanguage) parts.emplace_back(Localization::defaultLanguage);
    return parts;
}

void LogSourceError(const std::string& source, const std::string& name, const std::exception& e) {
    Engine::Debug::LogError("Localization." + source + ": " + name + ": " + e.what());
}

void ReportEnglishFallback(const std::string& table, const std::string& language, const std::string& tag) {
    // Labels ask again on every layout: one line per key is enough to find the gap.
    {
        std::lock_guard<std::mutex> lock(StateLock());
        // The insert both tests and records the key, so of two threads reporting the same gap one
        // gets through. The warning itself is written after the lock is released.
        if (!S().reportedFallbacks.insert(table + "_" + language + " " + tag).second) return;
    }
    Engine::Debug::LogWarning("Localization.Localize: " + tag + " has no text in " + table + "_" + language +
                              ", showing the English text");
}

} // namespace

// ---------- languages ----------

std::string Localization::FixLanguage(const std::string& language) {
    // Expects underscores; a code such as "zh-HK" would pass through unchanged. Codes outside
    // Chinese keep their country here, and MatchSupported narrows them later.
    if (language == "zh" || language == "zh_HK" || language == "zh_MO") return "zh_TW";
    if (language == "zh_SG") return "zh_CN";
    if (StartsWith(language, "zh_") && language != "zh_TW" && language != "zh_CN") return "zh_CN";
    return language;
}

std::string Localization::systemLanguage() {
    const auto [language, country] = Hook(&State::localeSource)();
    // An empty country leaves a trailing underscore, as in "en_", which the prefix match in
    // MatchSupported tolerates.
    const std::string code = FixLanguage(language + "_" + country);
    CustomKey("systemLanguage", code);
    return code;
}

std::vector<std::string> Localization::SupportedLanguages() {
    {
        std::lock_guard<std::mutex> lock(StateLock());
        if (S().supportedLanguages) return *S().supportedLanguages;
    }
    // The provider runs with the lock free, so two threads may both ask it at first; the later
    // result is the one kept.
    const auto provider = Hook(&State::supportedProvider);
    const std::optional<std::vector<std::string>> list = provider ? provider() : std::nullopt;
    // The failure is not cached, so the next call asks the provider again. Until then the empty
    // list makes Localize return tags and the language fall back to the default.
    if (!list) {
        Engine::Debug::LogError("Localization.SupportedLanguages: Wrong type");
        return {};
    }
    std::vector<std::string> normalised;
    // Entries take the same form as the codes compared with them: "zh-HK" becomes "zh_HK" and then
    // "zh_TW".
    for (const std::string& entry : *list) normalised.push_back(FixLanguage(ReplaceAll(entry, "-", "_")));
    std::lock_guard<std::mutex> lock(StateLock());
    S().supportedLanguages = normalised;
    return normalised;
}

std::string Localization::activeLanguage() {
    State& s = S();
    if (const std::optional<std::string> active = ActiveValue()) return *active;
    // The user's stored choice wins over the system locale, which is consulted only when nothing
    // is stored.
    const std::optional<std::string> stored = s.store->GetString(userSelectedLanguageKey);
    const std::string code = FixLanguage(stored ? *stored : systemLanguage());
    const std::optional<std::string> matched = MatchSupported(code);
    SetActiveValue(matched);
    // No supported entry fits, so the default is activated and the stored choice is deleted with
    // it.
    if (!matched) SetDefaultLanguage();
    // Another thread may have reset the language since it was set above; the default then serves
    // as this call's answer.
    const std::string result = ActiveValue().value_or(defaultLanguage);
    CustomKey("activeLanguage", result);
    return result;
}

void Localization::activeLanguage(const std::string& value) {
    State& s = S();
    const std::optional<std::string> active = ActiveValue();
    if (active && *active == value) return;
    // The active value is the matched entry, while the store receives the value as given: "zh_HK"
    // is stored unchanged and activates "zh_TW". Without a match the active value becomes empty,
    // and the next read resolves the stored value afresh and ends at the default.
    SetActiveValue(MatchSupported(FixLanguage(value)));
    s.store->SetString(userSelectedLanguageKey, value);
    EmptyCache();
}

std::string Localization::LanguagePath(const std::string& language) {
    // A language equal to the active one is kept as given: reading the active
    // language again could see a switch made meanwhile on another thread.
    std::string code = language.empty() ? activeLanguage() : language;
    // Traditional Chinese tables are filed under plain "zh"; "zh_CN" and the other codes keep
    // their names.
    return ReplaceAll(code, "zh_TW", "zh");
}

std::string Localization::FormatLanguage(const std::string& language) { return ReplaceAll(language, "_", "-"); }

// Unlike ResetActiveLanguages, this fixes the default as the active language, so the system locale
// is not consulted afterwards.
void Localization::SetDefaultLanguage() {
    S().store->DeleteKey(userSelectedLanguageKey);
    SetActiveValue(std::string(defaultLanguage));
    EmptyCache();
}

void Localization::ResetActiveLanguages() {
    S().store->DeleteKey(userSelectedLanguageKey);
    // Left unresolved on purpose of the next read: with the stored key gone, activeLanguage()
    // starts again from the system locale.
    SetActiveValue(std::nullopt);
    EmptyCache();
}

void Localization::SetCustomLanguageAndRegion(const std::string& language, const std::string& region) {
    // Done before CultureLock is taken, because switching the language calls the store and may
    // call the supported-languages provider.
    activeLanguage(language);
    std::lock_guard<std::mutex> lock(CultureLock());
    S().activeRegion = region;
    // Makes RegionCultureInfo build the culture for the new region on its next call.
    S().regionCulture.reset();
}

std::string Localization::activeRegion() {
    {
        std::lock_guard<std::mutex> lock(CultureLock());
        if (S().activeRegion) return *S().activeRegion;
    }
    const std::string language = activeLanguage();
    std::lock_guard<std::mutex> lock(CultureLock());
    // Checked again because the lock was free while the language was resolved, and a region set in
    // that time must win. Once filled in, the region no longer follows language switches.
    if (!S().activeRegion) S().activeRegion = language;
    return *S().activeRegion;
}

void Localization::activeRegion(const std::string& region) {
    std::lock_guard<std::mutex> lock(CultureLock());
    S().activeRegion = region;
}

void Localization::ResetActiveRegion() {
    std::lock_guard<std::mutex> lock(CultureLock());
    S().activeRegion.reset();
}

// ---------- cultures ----------

bool Localization::TestCultureInfoTime(const Engine::CultureInfo& culture) {
    try {
        const int64_t days = Engine::Clock::UtcNowMs() / 86400000;
        // Civil date of a day count since 1970-01-01.
        const int64_t z = days + 719468;
        // Eras are blocks of 400 years with 146097 days each. Division truncates toward zero, so
        // negative day counts are shifted first to round down.
        const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
        const int64_t doe = z - era * 146097;
        // Years are counted from 1 March, which puts the leap day at the end of the year. For day
        // 0, 1970-01-01, z is 719468, era 4, doe 135080, yoe 369 and doy 306.
        const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        // Month index with 0 for March. Continuing with doy 306, mp is 10, which gives day 1 and
        // month 1.
        const int64_t mp = (5 * doy + 2) / 153;
        Engine::DateTimeParts today;
        today.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
        today.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
        // January and February belong to the March-based year before, hence the extra one: 369 +
        // 1600 + 1 is 1970.
        today.year = static_cast<int>(yoe + era * 400 + (today.month <= 2 ? 1 : 0));
        Engine::Debug::Log("Localization.CultureTimeIs " +
                           Engine::DotNetFormat::FormatDateTime(today, "MMM d, yyyy", culture.DateTimeFormat()));
        const Engine::DateTimeParts future{2100, 1, 1};
        Engine::Debug::Log("Localization.CultureFutureTime " +
                           Engine::DotNetFormat::FormatDateTime(future, culture.DateTimeFormat().GeneralPattern(),
                                                                culture.DateTimeFormat()));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Engine::CultureInfo Localization::RegionCultureInfo() {
    {
        std::lock_guard<std::mutex> lock(CultureLock());
        if (S().regionCulture) return *S().regionCulture;
    }
    // activeRegion() takes CultureLock itself, so it must be called after the block above has
    // released it.
    const std::string hyphen = ReplaceAll(activeRegion(), "_", "-");
    const std::string underscore = ReplaceAll(hyphen, "-", "_");
    const auto attempt = [](const std::string& name) -> std::optional<Engine::CultureInfo> {
        std::optional<Engine::CultureInfo> culture = Engine::CultureInfo::CreateSpecificCulture(name);
        if (culture && !TestCultureInfoTime(*culture)) culture.reset();
        return culture;
    };
    std::optional<Engine::CultureInfo> culture = attempt(hyphen);
    if (!culture) culture = attempt(underscore);
    if (!culture) {
        const size_t n = underscore.size();
        // As a further try, a two-letter ending behind a separator is used alone: "de_AT" leads to
        // "AT".
        if (n > 2 && (underscore[n - 3] == '-' || underscore[n - 3] == '_'))
            culture = attempt(underscore.substr(n - 2));
        else culture = attempt(underscore);
    }
    // English is taken without the trial formatting, and the invariant culture is the last resort.
    if (!culture) culture = Engine::CultureInfo::CreateSpecificCulture("en");
    if (!culture) culture = Engine::CultureInfo::InvariantCulture();
    CustomKey("regionCulture", culture->Name());
    std::lock_guard<std::mutex> lock(CultureLock());
    S().regionCulture = culture;
    return *culture;
}

Engine::CultureInfo Localization::SystemCultureInfo() {
    std::lock_guard<std::mutex> lock(CultureLock());
    // The first answer is kept, so a later change of the system's culture is not seen until the
    // setter replaces it or ResetForTests clears it.
    if (!S().systemCulture) S().systemCulture = Engine::CultureInfo::CurrentCulture();
    return *S().systemCulture;
}

void Localization::SystemCultureInfo(Engine::CultureInfo culture) {
    std::lock_guard<std::mutex> lock(CultureLock());
    S().systemCulture = std::move(culture);
}

void Localization::OverrideRegionCulture(Engine::CultureInfo culture) {
    std::lock_guard<std::mutex> lock(CultureLock());
    // Takes the place of the computed culture: RegionCultureInfo returns it without looking at the
    // region.
    S().regionCulture = std::move(culture);
}

// ---------- tables ----------

std::optional<StringList> Localization::FromResources(const std::string& table, const std::string& language) {
    // The packaged folder first, then the build's generated tables (the catalogue names).
    const std::filesystem::path roots[] = {AssetLocations::ResourcesPath(), AssetLocations::GeneratedResourcesPath()};
    // The language is the outer loop, so both folders and the four extensions are tried for the
    // requested language before English gets a turn: a generated "de" table comes before a
    // packaged "en" one.
    for (const std::string& part : LanguageParts(language)) {
        const std::string name = TableName(part, table);
        try {
            for (const std::filesystem::path& root : roots)
                for (const char* extension : {".strings", ".txt", ".bytes", ""}) {
                    if (const std::optional<std::string> bytes = ReadWholeFile(root / (name + extension)))
                        return StringList::Read(DecodeText(*bytes));
                }
        } catch (const std::exception& e) {
            // A file that exists but fails to load ends the search in this source, without trying
            // English here; LoadTable then goes on to the next source.
            LogSourceError("Resources", name, e);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<StringList> Localization::FromStreamingAssets(const std::string& table, const std::string& language) {
    // A missing translation falls back to the English file for this table
    // only; the user's language stays as chosen.
    return FromFolder("StreamingAssets", AssetLocations::StreamingAssetsPath(), table, language);
}

std::optional<StringList> Localization::FromPersistentData(const std::string& table, const std::string& language) {
    return FromFolder("PersistentData", AssetLocations::PersistentDataPath(), table, language);
}

// Shared by the two folder sources. It accepts the ".strings" extension alone, and the source name
// serves just for the error line.
std::optional<StringList> Localization::FromFolder(const std::string& source, const std::string& folder,
                                                   const std::string& table, const std::string& language) {
    const std::filesystem::path root = folder;
    for (const std::string& part : LanguageParts(language)) {
        const std::string name = TableName(part, table) + ".strings";
        try {
            if (const std::optional<std::string> bytes = ReadWholeFile(root / name))
                return StringList::Read(DecodeText(*bytes));
        } catch (const std::exception& e) {
            LogSourceError(source, name, e);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The first source with a result wins, and tables are not merged. As each source tries English
// itself, an English table in the resources is found before a translated one in the later sources.
std::optional<StringList> Localization::LoadTable(const std::string& table, const std::string& language) {
    if (std::optional<StringList> list = FromResources(table, language)) return list;
    if (std::optional<StringList> list = FromStreamingAssets(table, language)) return list;
    return FromPersistentData(table, language);
}

std::shared_ptr<const StringList> Localization::GetTranslations(const std::string& translationsID,
                                                                const std::string& languageIn) {
    State& s = S();
    const std::string language = languageIn.empty() ? activeLanguage() : languageIn;

    const std::optional<std::thread::id> setMain = Hook(&State::mainThread);
    // An id set through SetMainThreadId takes precedence over the Dispatcher's. When neither is
    // known, nothing is reported. A call from another thread is logged but still served.
    const std::optional<std::thread::id> mainThread = setMain ? setMain : Dispatcher::CurrentThreadId();
    if (mainThread && *mainThread != std::this_thread::get_id())
        Hook (&State::crashLog)("GetTranslation.InBackgroundThread: " + translationsID + " " + language + " stack: ");
    const std::string key = translationsID + "_" + language;
    {
        std::lock_guard<std::mutex> lock(StateLock());
        const auto cached = s.allTranslations.find(key);
        if (cached != s.allTranslations.end()) return cached->second;
    }
    std::optional<StringList> list = LoadTable(translationsID, language);
    // No source has it in this language: the English table stands in for this
    // table alone; the active language and the stored choice stay.
    if (!list && language != defaultLanguage) list = LoadTable(translationsID, defaultLanguage);
    // A missing table is not cached, so one that appears later, such as a downloaded file, is
    // found by a later call.
    if (!list) return nullptr;
    auto shared = std::make_shared<const StringList>(std::move(*list));
    std::lock_guard<std::mutex> lock(StateLock());
    // Another thread may have loaded it meanwhile; the first one stays.
    return s.allTranslations.emplace(key, shared).first->second;
}

std::string Localization::Localize(const std::string& tag, const std::string& translationsID,
                                   const std::string& languageIn) {
    State& s = S();
    if (s.useTags || tag.empty()) return tag;
    const std::string language = languageIn.empty() ? activeLanguage() : languageIn;
    const std::vector<std::string> supported = SupportedLanguages();
    // Here the language must equal a supported entry; there is no prefix match, so "de_AT" returns
    // the tag even when "de" is supported.
    if (std::find(supported.begin(), supported.end(), language) == supported.end()) return tag;
    const std::string table = translationsID.empty() ? std::string(defaultTable) : translationsID;
    std::string mappedTag;
    bool mapped = false;
    if (s.modifier) {
        mapped = s.modifier->MapTag(tag, table, mappedTag);
        // Asked with nullIfFail set, because a returned tag could not be told apart from a real
        // text and would end the search here.
        if (std::optional<std::string> text = s.modifier->Localize(mapped ? mappedTag : tag, table, language, true))
            return *text;
    }
    const std::shared_ptr<const StringList> list = GetTranslations(table, language);
    if (mapped) {
        if (list) {
            if (const std::string* text = list->Find(mappedTag)) return *text;
        }
        // The broken mapping is logged, but the search goes on with the original tag so that the
        // user may still see a text.
        Engine::Debug::LogError("Localization.Localize: Mapped tag is found nowhere: " + mappedTag +
                                " original tag: " + tag);
    }
    if (list) {
        if (const std::string* text = list->Find(tag)) return *text;
    }
    // A text the language's table has not caught up with yet reads better in English than as its key.
    if (language != defaultLanguage) {
        if (const auto english = GetTranslations(table, defaultLanguage)) {
            // Same order as in the language's own table: the mapped tag first, then the original.
            // The pointer leads into the table, which english keeps alive until the text is copied
            // out.
            const std::string* text = english->Find(mapped ? mappedTag : tag);
            if (!text && mapped) text = english->Find(tag);
            if (text) {
                ReportEnglishFallback(table, language, tag);
                return *text;
            }
        }
    }
    return tag;
}

// ---------- switches and installation ----------

bool Localization::UseTags() { return S().useTags; }

void Localization::UseTags(bool value) { S().useTags = value; }

ILocalizationModifier* Localization::LocalizationModifier() { return S().modifier; }

void Localization::LocalizationModifier(ILocalizationModifier* modifier) { S().modifier = modifier; }

void Localization::SetStore(std::shared_ptr<ILocalizationStore> store) {
    // Null brings back the default store. A language that is already active stays; the new store
    // is read the next time the language has to be resolved.
    S().store = store ? std::move(store) : std::make_shared<PlayerPrefsLocalizationStore>();
}

void Localization::SetSupportedLanguagesProvider(std::function<std::optional<std::vector<std::string>>()> provider) {
    // The provider and the cached list change under one lock, so no thread can pair the new
    // provider with the old list. SetHook would release the lock between the two steps.
    std::lock_guard<std::mutex> lock(StateLock());
    S().supportedProvider = std::move(provider);
    S().supportedLanguages.reset();
}

void Localization::SetSystemLocaleSource(std::function<std::pair<std::string, std::string>()> source) {
    // systemLanguage() calls this hook without testing it, so an empty source is replaced by the
    // environment's locale.
    SetHook(&State::localeSource,
            source ? std::move(source) : std::function<std::pair<std::string, std::string>()>(EnvironmentLocale));
}

void Localization::SetCrashReporter(std::function<void(const std::string&, const std::string&)> setCustomKey,
                                    std::function<void(const std::string&)> log) {
    // An empty argument leaves the present reporter in place, so one of the two can be changed
    // alone; GetTranslations relies on the log hook being callable.
    if (setCustomKey) SetHook(&State::setCustomKey, std::move(setCustomKey));
    if (log) SetHook(&State::crashLog, std::move(log));
}

// An empty id hands the decision back to the Dispatcher.
void Localization::SetMainThreadId(std::optional<std::thread::id> id) { SetHook(&State::mainThread, id); }

void Localization::ResetForTests() {
    State& s = S();
    s.modifier = nullptr;
    SetActiveValue(std::nullopt);
    s.useTags = false;
    {
        // Confined to a block because SetActiveValue before it and EmptyCache after it take the
        // same lock themselves.
        std::lock_guard<std::mutex> lock(StateLock());
        s.supportedLanguages.reset();
        s.supportedProvider = [] { return std::optional<std::vector<std::string>>(kApplicationLanguages); };
        s.localeSource = EnvironmentLocale;
        // A reporter set by a test may capture that test's state.
        SetDefaultCrashReporter(s);
        s.mainThread.reset();
        s.reportedFallbacks.clear();
    }
    EmptyCache();
    // Keeps tests in memory, away from the default preferences store, and starts them without a
    // stored language.
    s.store = std::make_shared<MemoryLocalizationStore>();
    std::lock_guard<std::mutex> lock(CultureLock());
    s.activeRegion.reset();
    s.regionCulture.reset();
    s.systemCulture.reset();
}

} // namespace Morvane
