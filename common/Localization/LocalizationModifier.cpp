/*
 * Puts a downloaded archive of string tables and tag replacements in front of the shipped text.
 * The constructor loads the experiments already on disk and then starts the download; a new
 * archive goes from DownloadFile through ExtractFiles on a pool thread to InstallUnpacked, which
 * swaps the folder, empties the table cache and loads the experiments again. MapTag and Localize
 * answer from the state this leaves behind. stateLock_ guards the mapping and the cache,
 * directorySyncRoot_ the folder, and the two are never held together.
 */
#include "common/Localization/LocalizationModifier.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "common/Analytics/Analytics.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/Localization/Localization.h"
#include "common/Network/DownloadFile.h"
#include "common/Utils.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Paths.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "common/Utils/ThreadPool.h"
#include "common/Utils/Zip.h"
#include "platform/Core/Debug.h"

namespace Morvane {

namespace fs = std::filesystem;

namespace {

// Throws when the file cannot be opened or read, so callers need a try block. An empty file gives
// an empty string: copying nothing sets the fail bit on s, while only in is tested.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    return s.str();
}

void Report(const std::string& where, const std::exception& e) {
    Engine::Debug::LogError("LocalizationModifier." + where + ": error: " + e.what());
    Metrics::CrashReportHelper::LogException(e);
}

// The archive and its ETag go, so that the next start downloads it afresh.
void DeleteArchive() {
    // The ETag first: an archive left without one is downloaded whole anyway.
    std::error_code ec;
    fs::remove(LocalizationModifier::ZipPath() + ".etag", ec);
    fs::remove(LocalizationModifier::ZipPath(), ec);
}

std::string StatusName(Network::DownloadFile::DownloadStatus status) {
    using S = Network::DownloadFile::DownloadStatus;
    switch (status) {
    case S::Complete: return "Complete";
    case S::NotModified: return "NotModified";
    case S::LoadingError: return "LoadingError";
    case S::WriteError: return "WriteError";
    }
    // A value outside the four named ones is logged as its number.
    return std::to_string(static_cast<int>(status));
}

// A sibling of the real folder, so InstallUnpacked can rename it into place instead of copying
// files.
std::string TempPath() { return LocalizationModifier::DirectoryPath() + "_tmp"; }

bool IsNonEmptyString(const Json& j) { return j.is_string() && !j.get<std::string>().empty(); }

} // namespace

// --- paths -----------------------------------------------------------------

std::string LocalizationModifier::DirectoryPath() {
    return (fs::path(Paths::PersistentDataPath()) / DirectoryName).string();
}
std::string LocalizationModifier::ZipPath() { return DirectoryPath() + ".zip"; }
std::string LocalizationModifier::ExperimentsPath() {
    return (fs::path(DirectoryPath()) / ExperimentsFilename).string();
}

// --- life ------------------------------------------------------------------

LocalizationModifier::LocalizationModifier(std::string url) : url_(std::move(url)) {
    // Comes before the download so that the experiments of the last run apply at once, whatever
    // the network does. No handler can be subscribed yet, so callers read this first mapping
    // through MapTag rather than wait for the event.
    LoadExperiments();
    DownloadFile();
}

LocalizationModifier::~LocalizationModifier() = default;

int LocalizationModifier::AddMappingUpdatedHandler(std::function<void()> handler) {
    return OnMappingUpdated.Subscribe(std::move(handler));
}
void LocalizationModifier::RemoveMappingUpdatedHandler(int id) { OnMappingUpdated.Unsubscribe(id); }

// --- lookups -----------------------------------------------------------------

bool LocalizationModifier::MapTag(const std::string& tag, const std::string& table, std::string& mappedTag) {
    // On every false return mappedTag keeps the value the caller gave it.
    if (tag.empty() || table.empty()) return false;
    std::lock_guard lock(stateLock_);
    if (!tagReplaceMapping_) return false;
    auto t = tagReplaceMapping_->find(table);
    if (t == tagReplaceMapping_->end()) return false;
    auto m = t->second.find(tag);
    if (m == t->second.end()) return false;
    mappedTag = m->second;
    return true;
}

// Finds the text in the cached table, loading the table on first use. On failure the caller gets
// nullopt with nullIfFail, otherwise the tag itself, which can be shown as it is.
std::optional<std::string> LocalizationModifier::Localize(const std::string& tag, const std::string& table,
                                                          const std::string& language, bool nullIfFail) {
    const auto failure = [&]() -> std::optional<std::string> {
        if (nullIfFail) return std::nullopt;
        return tag;
    };
    if (tag.empty() || table.empty() || language.empty()) return failure();
    // Table "main" in language "en" is cached under "main_en".
    const std::string key = table + "_" + language;
    // Shared ownership keeps the table alive for this lookup even if InstallUnpacked clears the
    // cache meanwhile.
    std::shared_ptr<const StringList> list;
    {
        std::lock_guard lock(stateLock_);
        if (auto it = allTranslations_.find(key); it != allTranslations_.end()) list = it->second;
    }
    if (!list) {
        // The file is read without stateLock_, so a slow load does not hold up other lookups. Two
        // threads may load the same table at once; emplace keeps the first one stored and both go
        // on with that.
        std::optional<StringList> loaded = LoadStringList(table, language);
        std::lock_guard lock(stateLock_);
        // A table that cannot be loaded is kept empty, so it is not tried again.
        list = allTranslations_.emplace(key, std::make_shared<const StringList>(loaded ? *loaded : StringList()))
                   .first->second;
        // Only the call that did the loading leaves here; later calls find the empty table and
        // reach the same failure through Find.
        if (!loaded) return failure();
    }
    if (const std::string* text = list->Find(tag)) return *text;
    return failure();
}

std::optional<StringList> LocalizationModifier::LoadStringList(const std::string& table, const std::string& language) {
    if (table.empty() || language.empty()) return std::nullopt;
    const std::string path =
        (fs::path(DirectoryPath()) / (Localization::LanguagePath(language) + "_" + table + ".strings")).string();
    try {
        std::optional<std::string> text;
        {
            // The lock covers both the check and the read, so InstallUnpacked cannot remove the
            // folder between them. Parsing needs only the text and runs after the lock is
            // released.
            std::lock_guard lock(directorySyncRoot_);
            if (Utils::IsFileExists(path)) text = ReadText(path);
        }
        // A missing file is an ordinary case, as the archive need not hold every table, and is not
        // reported; read and parse errors are.
        if (!text) return std::nullopt;
        return StringList::Read(*text);
    } catch (const std::exception& e) {
        Report("LoadStringList: " + path, e);
        return std::nullopt;
    }
}

// --- experiments ------------------------------------------------------------

std::vector<LocalizationModifier::LocalizationExperiment> LocalizationModifier::ParseExperiments(const Json& array) {
    std::vector<LocalizationExperiment> out;
    if (!array.is_array()) return out;
    for (const Json& e : array) {
        if (!e.is_object()) continue;
        auto name = e.find("experiment");
        auto variants = e.find("variants");
        // An experiment without a name has no key to store its choice under, and one without a
        // variants array has nothing to choose from.
        if (name == e.end() || !IsNonEmptyString(*name) || variants == e.end() || !variants->is_array()) continue;
        LocalizationExperiment experiment;
        experiment.Experiment = name->get<std::string>();
        for (const Json& v : *variants) {
            if (!v.is_object()) continue;
            Variant variant;
            // The identifier is optional; ChooseVariant reports the index in its place.
            if (auto id = v.find("identifier"); id != v.end() && id->is_string()) variant.Id = id->get<std::string>();
            if (auto tables = v.find("tables"); tables != v.end() && tables->is_array()) {
                for (const Json& t : *tables) {
                    if (!t.is_object()) continue;
                    auto table = t.find("table");
                    auto tags = t.find("tags");
                    if (table == t.end() || !IsNonEmptyString(*table) || tags == t.end() || !tags->is_object())
                        continue;
                    // Entries that name the same table twice within a variant are merged, and the
                    // later replacement wins for a repeated tag.
                    auto& target = variant.TagReplaceMapping[table->get<std::string>()];
                    for (auto it = tags->begin(); it != tags->end(); ++it) {
                        if (it.key().empty() || !IsNonEmptyString(it.value())) continue;
                        target[it.key()] = it.value().get<std::string>();
                    }
                }
            }
            // A variant without usable tables is still kept. It can be chosen like the others and
            // simply replaces no tags, and the indexes of the variants after it do not shift.
            experiment.Variants.push_back(std::move(variant));
        }
        // Keeps experiments with at least one variant, so the random range in ChooseVariant is not
        // empty.
        if (!experiment.Variants.empty()) out.push_back(std::move(experiment));
    }
    return out;
}

const LocalizationModifier::Variant* LocalizationModifier::LocalizationExperiment::ChooseVariant() {
    if (Experiment.empty() || Variants.empty()) return nullptr;
    const int count = static_cast<int>(Variants.size());
    // Draws and reports once per object. LoadExperiments parses new objects each time, so after an
    // archive swap the index comes from the stored settings again.
    if (!chosenIndex_) {
        const std::string key = std::string(ExperimentKeyPrefix) + Experiment;
        int index = PlayerPrefsEx::GetInt(key, -1);
        // Covers both no stored choice (-1) and a choice that no longer fits: a stored 2 with only
        // two variants left is replaced by a new draw of 0 or 1. Without the check the index could
        // run past the end of Variants.
        if (index < 0 || index >= count) {
            static std::mt19937 random{std::random_device{}()};
            index = std::uniform_int_distribution<int>(0, count - 1)(random);
            // Stored and saved at once so that the user keeps the same variant at the next start.
            PlayerPrefsEx::SetInt(key, index);
            PlayerPrefsEx::Save();
        }
        chosenIndex_ = index;
        const Variant& chosen = Variants[static_cast<size_t>(index)];
        Metrics::Analytics::LogEvent("TextExperiment",
                                     {{"Id", chosen.Id ? *chosen.Id : std::to_string(index)}, {"Type", Experiment}});
    }
    return &Variants[static_cast<size_t>(*chosenIndex_)];
}

void LocalizationModifier::LoadExperiments() {
    try {
        std::string text;
        {
            std::lock_guard lock(directorySyncRoot_);
            // Without an experiment file the current mapping stays as it is and no event is
            // raised.
            if (!Utils::IsFileExists(ExperimentsPath())) return;
            text = ReadText(ExperimentsPath());
        }
        // With exceptions turned off, malformed text gives a discarded value, which is not an
        // array and so ends in the error branch below.
        const Json parsed = Json::parse(text, nullptr, false);
        if (!parsed.is_array()) {
            Engine::Debug::LogError("LocalizationModifier: error parsing json file");
            return;
        }
        // Built aside and moved in whole, so MapTag never sees half a mapping. Where two
        // experiments replace the same tag of the same table, the later one in the file wins.
        Mapping merged;
        for (LocalizationExperiment& experiment : ParseExperiments(parsed)) {
            const Variant* variant = experiment.ChooseVariant();
            if (!variant) continue;
            for (const auto& [table, tags] : variant->TagReplaceMapping)
                for (const auto& [tag, replacement] : tags) merged[table][tag] = replacement;
        }
        {
            std::lock_guard lock(stateLock_);
            tagReplaceMapping_ = std::move(merged);
        }
        // Raised after stateLock_ is released: the mutex is not recursive, so a handler that
        // called MapTag or Localize under it would deadlock.
        OnMappingUpdated.Raise();
    } catch (const std::exception& e) {
        Report("LoadExperiments", e);
    }
}

// --- archive -----------------------------------------------------------------

bool LocalizationModifier::ExtractFiles(const std::string& archive, const std::string& folder) {
    // Turns exceptions into a result, because the pool job in DownloadFile has no try block of its
    // own.
    try {
        Zip::ExtractFiles(archive, folder);
        return true;
    } catch (const std::exception& e) {
        Engine::Debug::LogError("LocalizationModifier.Extract: error: " + archive + " " + e.what());
        Metrics::CrashReportHelper::LogException(e);
        return false;
    }
}

void LocalizationModifier::DownloadFile() {
    using Network::DownloadFile;
    DownloadFile::LoadWithEtag(url_, ZipPath(),
                               [this, alive = std::weak_ptr<bool>(alive_)](DownloadFile::DownloadStatus status) {
                                   // alive_ is destroyed with the modifier and the callback holds
                                   // only a weak pointer to it, so an expired pointer means this
                                   // must not be used any more.
                                   if (alive.expired()) return;
                                   Engine::Debug::Log("LocalizationModifier.DownloadFile: " + StatusName(status));
                                   // No archive on disk, for instance after a failed first
                                   // download, leaves nothing to unpack.
                                   if (!Utils::IsFileExists(ZipPath())) return;
                                   Utils::SetNoBackupFlag(ZipPath());
                                   bool folderExists;
                                   {
                                       std::lock_guard lock(directorySyncRoot_);
                                       // Tells an archive already unpacked from one that still has
                                       // to be. With NotModified and no folder, the archive on
                                       // disk is unpacked again although nothing new arrived.
                                       folderExists = fs::is_directory(DirectoryPath());
                                   }
                                   // The folder already holds this archive.
                                   if (status != DownloadFile::DownloadStatus::Complete && folderExists) return;
                                   // The pool thread writes only into the temporary folder; the swap runs
                                   // on the main thread, where the modifier is destroyed too.
                                   ThreadPool::QueueUserWorkItem([this, alive] {
                                       std::error_code ec;
                                       // Clears what an interrupted earlier run may have left, so
                                       // old files do not mix with the new ones.
                                       fs::remove_all(TempPath(), ec);
                                       if (!ExtractFiles(ZipPath(), TempPath())) {
                                           fs::remove_all(TempPath(), ec);
                                           // Without this the server would keep answering that the
                                           // broken archive is up to date, and it would never be
                                           // replaced.
                                           DeleteArchive();
                                           return;
                                       }
                                       Dispatcher::Add([this, alive] {
                                           // Checked again because the modifier may have been
                                           // destroyed while the archive was being unpacked.
                                           if (!alive.expired()) InstallUnpacked();
                                       });
                                   });
                               });
}

void LocalizationModifier::InstallUnpacked() {
    try {
        {
            std::lock_guard lock(directorySyncRoot_);
            // The old folder has to go first, since a directory cannot be renamed onto one that
            // still has files in it. Both steps run under the lock, so LoadStringList does not
            // look while the folder is absent.
            fs::remove_all(DirectoryPath());
            fs::rename(TempPath(), DirectoryPath());
            Utils::SetNoBackupFlag(DirectoryPath());
        }
        {
            std::lock_guard lock(stateLock_);
            // Tables of the old archive, and the empty ones kept for failed loads, must go so that
            // the next lookup reads the new files.
            allTranslations_.clear();
        }
        Engine::Debug::Log("LocalizationModifier: unpacked the new archive");
        // Runs after both locks are released, because it takes each of them itself.
        LoadExperiments();
    } catch (const std::exception& e) {
        Report("InstallUnpacked", e);
        DeleteArchive();
    }
}

} // namespace Morvane
