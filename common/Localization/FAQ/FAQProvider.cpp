/*
 * Provides the texts of the FAQ, how-to and glossary menus. PrepareFAQ downloads the FAQ archive,
 * ExtractFAQ unpacks it and moves its string tables into the localization folder, and LoadFAQ
 * reads the result or falls back to the packaged files. CreateFAQ turns that JSON into menu items
 * and needs no finished download, since the two halves meet only through files on disk and the
 * locked State. CustomProvider::CreateList works from the translation tables alone, counting keys
 * and then looking up numbered tags.
 */
#include "common/Localization/FAQ/FAQProvider.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <regex>

#include "common/Interface/Menu/MenuItems/FAQMenuItem.h"
#include "common/Interface/Menu/MenuItems/HowToMenuItem.h"
#include "common/Localization/Localization.h"
#include "common/Network/DownloadFile.h"
#include "common/Services/Core/ServerSettings.h"
#include "common/Store/ThreadedExtractor.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"

namespace Morvane {

namespace fs = std::filesystem;
using Interface::Menu::FAQMenuItem;
using Interface::Menu::HowToMenuItem;
using Interface::Menu::IMenuItem;
using Interface::Menu::SectionDescription;

namespace {

constexpr const char* kFaqTable = "faq";
// The packaged FAQ in the streaming-assets folder.
std::string Packaged(const std::string& name) {
    return (fs::path(Paths::StreamingAssetsPath()) / "faq" / name).string();
}

// Process-wide, and read or written only under lock, which is held for the field access alone and
// not across file or network calls.
struct State {
    std::mutex lock;
    int faqItems = 8;
    bool initDone = false;
    // Set by LoadFAQ after it copies the English table under the current language's name; tells
    // CreateFAQ to delete that copy.
    bool useDefaultLocalization = false;
    std::optional<std::string> serverUrl;
};
State& S() {
    static State s;
    return s;
}

// A failure to create the folder is swallowed through ec and the path is returned all the same, so
// it shows only when a file operation there fails.
std::string Folder(const std::string& name) {
    const fs::path path = fs::path(Paths::PersistentDataPath()) / name;
    std::error_code ec;
    fs::create_directories(path, ec);
    return path.string();
}

std::string TableFileName(const std::string& languagePart) { return languagePart + "_faq.strings"; }

std::string ResultName(Store::ThreadedExtractor::ExtractResult result) {
    using R = Store::ThreadedExtractor::ExtractResult;
    switch (result) {
    case R::NotReady: return "NotReady";
    case R::Extracted: return "Extracted";
    case R::ErrorBadArchive: return "ErrorBadArchive";
    case R::ErrorUndefined: return "ErrorUndefined";
    }
    return std::to_string(static_cast<int>(result));
}

std::optional<Json> ParseObject(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    // The false argument turns a parse error into a discarded value instead of an exception; that
    // value fails is_object, as does a valid array or number.
    Json parsed = Json::parse(*text, nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    return parsed;
}

MenuSections OneSection(std::vector<std::unique_ptr<IMenuItem>> items) {
    MenuSections sections;
    sections.push_back(std::make_unique<SectionDescription>(std::string(), std::move(items)));
    return sections;
}

} // namespace

// --- places ------------------------------------------------------------------

int FAQProvider::FAQItemsCount() {
    std::lock_guard lock(S().lock);
    return S().faqItems;
}
std::string FAQProvider::FAQDir() { return Folder("faq"); }
std::string FAQProvider::LocalizationDir() { return Folder("Localization"); }
std::string FAQProvider::ArchivePath() { return (fs::path(Paths::PersistentDataPath()) / "faq.zip").string(); }
std::string FAQProvider::FAQLang() { return Localization::LanguagePath(Localization::activeLanguage()); }

std::string FAQProvider::ServerUrl() {
    {
        // The lock ends with this block, so ServerSettings is asked without it held. An override
        // is used as given and must end with a slash, because PrepareFAQ appends to it directly.
        std::lock_guard lock(S().lock);
        if (S().serverUrl) return *S().serverUrl;
    }
    return Service::Core::ServerSettings::StaticFilesUrl() + "/FAQ/";
}
void FAQProvider::ServerUrl(std::optional<std::string> url) {
    std::lock_guard lock(S().lock);
    S().serverUrl = std::move(url);
}

void FAQProvider::ResetForTests() {
    std::lock_guard lock(S().lock);
    S().faqItems = 8;
    S().initDone = false;
    S().useDefaultLocalization = false;
    S().serverUrl.reset();
}

bool FAQProvider::IsFAQTableName(const std::string& fileName) {
    // Must match the whole name: "en_faq.strings" and "pt_BR_faq.strings" pass, "menu.strings" and
    // "EN_faq.strings" do not.
    static const std::regex pattern(R"([a-z]{2,3}(_[A-Za-z]{2,4})?_faq\.strings)");
    return std::regex_match(fileName, pattern);
}

// PrepareFAQ and LoadFAQ pass FAQLang(), already a LanguagePath result, so LanguagePath must map
// its own output to itself for the right table to be found.
bool FAQProvider::RequiredFAQFilesExist(const std::string& language) {
    return Utils::IsFileExists((fs::path(FAQDir()) / "faq.json").string()) &&
           Utils::IsFileExists(
               (fs::path(LocalizationDir()) / TableFileName(Localization::LanguagePath(language))).string());
}

// --- download ------------------------------------------------------------------

void FAQProvider::PrepareFAQ(const std::string& folder) {
    Engine::Debug::Log("FAQProvider.PrepareFAQ Active Language: " + Localization::activeLanguage() +
                       ", system: " + Localization::systemLanguage() + ", faq: " + FAQLang());
    {
        std::lock_guard lock(S().lock);
        // Test and set share one lock, so of two simultaneous callers only one downloads. The flag
        // is set before the outcome is known, so later calls do not repeat a failed download.
        if (S().initDone) return;
        S().initDone = true;
    }
    using Network::DownloadFile;
    const std::string archive = ArchivePath();
    // A non-empty folder needs its own trailing slash: with the default address, "v2/" gives
    // ".../FAQ/v2/faq.zip" and "" gives ".../FAQ/faq.zip".
    DownloadFile::LoadWithEtag(ServerUrl() + folder + "faq.zip", archive,
                               [archive](DownloadFile::DownloadStatus status) {
                                   if (status == DownloadFile::DownloadStatus::Complete) {
                                       Utils::SetNoBackupFlag(archive);
                                       ExtractFAQ(archive);
                                   } else if (status == DownloadFile::DownloadStatus::NotModified) {
                                       // An unchanged archive is unpacked again only when faq.json
                                       // or the current language's table is missing, for instance
                                       // after the extracted files were deleted.
                                       if (!RequiredFAQFilesExist(FAQLang())) ExtractFAQ(archive);
                                   }
                               });
}

void FAQProvider::ExtractFAQ(const std::string& archivePath) {
    std::string folder = archivePath;
    // For ArchivePath() this turns ".../faq.zip" into ".../faq", the folder FAQDir() names and
    // where LoadFAQ expects faq.json, so the two paths must change together.
    if (folder.size() > 4 && folder.compare(folder.size() - 4, 4, ".zip") == 0) folder.resize(folder.size() - 4);
    using Store::ThreadedExtractor;
    ThreadedExtractor::Extract(
        archivePath, folder, ThreadedExtractor::ExtractMode::FolderMode,
        [archivePath, folder](ThreadedExtractor::ExtractResult result) {
            // directory_iterator throws if the folder cannot be opened; the catch below logs that
            // instead of letting it escape into the extractor.
            try {
                Engine::Debug::Log("FAQProvider.ExtractFAQ  result = " + ResultName(result));
                if (result == ThreadedExtractor::ExtractResult::Extracted) {
                    Utils::SetNoBackupFlag(folder);
                    const std::string target = LocalizationDir();
                    for (const auto& entry : fs::directory_iterator(folder)) {
                        if (!entry.is_regular_file()) continue;
                        const std::string name = entry.path().filename().string();
                        if (name.size() < 8 || name.compare(name.size() - 8, 8, ".strings") != 0) continue;
                        // Any other table would be read in front of the shipped ones.
                        if (!IsFAQTableName(name)) {
                            Engine::Debug::LogWarning("FAQProvider.ExtractFAQ: left out " + name);
                            continue;
                        }
                        Utils::MoveFileSafe(entry.path().string(), (fs::path(target) / name).string());
                    }
                } else if (result == ThreadedExtractor::ExtractResult::ErrorBadArchive) {
                    // A broken archive is removed so that the same bytes are not unpacked again;
                    // after ErrorUndefined it stays.
                    Utils::DeleteFileSafe(archivePath);
                }
            } catch (const std::exception& e) {
                Engine::Debug::LogError(std::string("FAQProvider.ExtractFAQ exception: ") + e.what());
            }
        });
}

// --- the list ------------------------------------------------------------------

std::optional<Json> FAQProvider::LoadFAQ() {
    const std::string lang = FAQLang();
    if (RequiredFAQFilesExist(lang)) {
        std::optional<std::string> text;
        try {
            text = Utils::ReadAllText((fs::path(FAQDir()) / "faq.json").string());
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("FAQProvider.LoadFAQ: ") + e.what());
        }
        if (auto parsed = ParseObject(text)) return parsed;
    }
    const std::string table = (fs::path(LocalizationDir()) / TableFileName(lang)).string();
    if (!Utils::IsFileExists(table)) {
        // For the language part "fr" without a table, en_faq.strings is copied to fr_faq.strings,
        // so that lookups in the faq table can find English text. An existing table is left as it
        // is.
        const std::string source = Packaged("en_faq.strings");
        Engine::Debug::Log("FAQProvider.Load copy EN localization from " + source + " to " + table);
        if (Utils::CopyFileFromStreamingAssets(source, table)) {
            std::lock_guard lock(S().lock);
            S().useDefaultLocalization = true;
        }
    }
    const std::string local = Packaged("faq.json");
    std::optional<std::string> text = Utils::LoadTextFromStreamingAssets(local);
    if (!text || text->empty()) return std::nullopt;
    Engine::Debug::Log("FAQProvider.Loaded FAQ json from localJSONpath " + local);
    return ParseObject(text);
}

MenuSections FAQProvider::CreateFAQ(Interface::Menu::IMenuController* controller,
                                    Interface::Menu::IMenuBuilder* builder, Engine::SceneObject* parent) {
    std::optional<Json> faq = LoadFAQ();
    if (!faq) return {};
    std::vector<std::pair<std::string, std::string>> questions;
    // A document without a "FAQ" array still gives one section, with no items; only a failed
    // LoadFAQ gives no section at all.
    if (auto list = faq->find("FAQ"); list != faq->end() && list->is_array()) {
        for (const Json& entry : *list) {
            if (!entry.is_object()) continue;
            const auto tag = [&](const char* key) {
                auto it = entry.find(key);
                return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
            };
            questions.emplace_back(Localization::Localize(tag("question"), kFaqTable),
                                   Localization::Localize(tag("answer"), kFaqTable));
        }
    }
    bool copied;
    {
        std::lock_guard lock(S().lock);
        // Read and cleared under one lock, so the copy is deleted once. It must go, or
        // RequiredFAQFilesExist would take it for the language's real table.
        copied = S().useDefaultLocalization;
        S().useDefaultLocalization = false;
        S().faqItems = static_cast<int>(questions.size());
    }
    // The English stand-in's texts are in the table cache by now.
    if (copied) Utils::DeleteFileSafe((fs::path(LocalizationDir()) / TableFileName(FAQLang())).string());

    const int n = static_cast<int>(questions.size());
    std::vector<std::unique_ptr<IMenuItem>> items;
    // Questions come first, then answers, and a question's last argument is the zero-based
    // position of its answer: with n = 3, q1 gets 3 and q3 gets 5, where a1 and a3 stand. An item
    // added before the answers would shift these numbers.
    for (int i = 1; i <= n; ++i)
        items.push_back(std::make_unique<FAQMenuItem>("q" + std::to_string(i), questions[i - 1].first, "", n + i - 1));
    for (int i = 1; i <= n; ++i)
        items.push_back(
            std::make_unique<FAQMenuItem>("a" + std::to_string(i), questions[i - 1].first, questions[i - 1].second, 0));
    for (auto& item : items) item->Init(controller, builder, parent);
    return OneSection(std::move(items));
}

// --- how-to and glossary ---------------------------------------------------------

bool CustomProvider::Supports(const std::string& listName) {
    // rfind with position 0 is a starts-with test. These conditions must match the branches in
    // CreateList, which returns no sections for other names.
    return listName.rfind("HOWTO", 0) == 0 || listName == "menuGlossary";
}

MenuSections CustomProvider::CreateList(const std::string& listName, Interface::Menu::IMenuController* controller,
                                        Interface::Menu::IMenuBuilder* builder, Engine::SceneObject* parent) {
    const auto endsWith = [](const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    const auto count = [&](const char* table, const std::function<bool(const std::string&)>& counts) {
        int n = 0;
        if (auto list = Localization::GetTranslations(table))
            for (const auto& key : list->GetKeys()) n += counts(key) ? 1 : 0;
        return n;
    };
    std::vector<std::unique_ptr<IMenuItem>> items;
    if (listName.rfind("HOWTO", 0) == 0) {
        // The list's own numbered tags: "HOWTO_SKY_" does not count "HOWTO_SKYLINE_1_TITLE".
        const std::string prefix = listName + "_";
        // The count serves as the highest number, so tags must run from 1 without gaps: titles 1
        // and 3 alone give n = 2, and the loop asks for 1 and 2 but never 3.
        const int n = count(
            "howto", [&](const std::string& key) { return key.rfind(prefix, 0) == 0 && endsWith(key, "_TITLE"); });
        for (int i = 1; i <= n; ++i) {
            const std::string base = prefix + std::to_string(i);
            items.push_back(std::make_unique<HowToMenuItem>("HowTo" + std::to_string(i),
                                                            Localization::Localize(base + "_TITLE", "howto"),
                                                            Localization::Localize(base + "_TEXT", "howto")));
        }
    } else if (listName == "menuGlossary") {
        const int n = count("glossary", [&](const std::string& key) { return endsWith(key, "TERM"); });
        for (int i = 1; i <= n; ++i) {
            char number[16];
            // Pads to at least two digits: 7 becomes GLOSSARY_07_TERM and 100 becomes
            // GLOSSARY_100_TERM. Terms, too, must be numbered from 1 without gaps.
            std::snprintf(number, sizeof number, "%02d", i);
            const std::string base = std::string("GLOSSARY_") + number;
            items.push_back(std::make_unique<HowToMenuItem>("Glossary" + std::to_string(i),
                                                            Localization::Localize(base + "_TERM", "glossary"),
                                                            Localization::Localize(base + "_DESC", "glossary")));
        }
    } else {
        return {};
    }
    for (auto& item : items) item->Init(controller, builder, parent);
    return OneSection(std::move(items));
}

} // namespace Morvane
