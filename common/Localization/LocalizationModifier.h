#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/Localization/ILocalizationModifier.h"
#include "common/Localization/StringList.h"
#include "common/Utils/Event.h"
#include "common/Utils/JsonHelper.h"

namespace Morvane {

// Downloaded translation tables and text experiments in front of the shipped
// tables. At construction it reads the experiment file the last run left and
// asks the server for a newer archive (by its ETag); a new archive is unpacked
// on a pool thread into a temporary folder and swapped in on the main thread,
// so lookups see either the old folder or the new one. Lookups on any thread.
class LocalizationModifier : public ILocalizationModifier {
public:
    // table name -> (tag -> replacement tag)
    using Mapping = std::map<std::string, std::map<std::string, std::string>>;

    struct Variant {
        std::optional<std::string> Id;
        Mapping TagReplaceMapping;
    };
    struct LocalizationExperiment {
        std::string Experiment;
        std::vector<Variant> Variants;
        // The variant this user gets: the stored index, or a new random one,
        // stored; the analytics event is sent on the first call.
        const Variant* ChooseVariant();

    private:
        std::optional<int> chosenIndex_;
    };

    static constexpr const char* DirectoryName = "LocalizationModifier";
    static constexpr const char* ExperimentsFilename = "experiments.json";
    static constexpr const char* ExperimentKeyPrefix = "TextExperiment";

    explicit LocalizationModifier(std::string url);
    ~LocalizationModifier() override;
    LocalizationModifier(const LocalizationModifier&) = delete;
    LocalizationModifier& operator=(const LocalizationModifier&) = delete;

    bool MapTag(const std::string& tag, const std::string& table, std::string& mappedTag) override;
    std::optional<std::string> Localize(const std::string& tag, const std::string& table, const std::string& language,
                                        bool nullIfFail) override;
    int AddMappingUpdatedHandler(std::function<void()> handler) override;
    void RemoveMappingUpdatedHandler(int id) override;
    Event<> OnMappingUpdated;

    static std::string DirectoryPath();
    static std::string ZipPath();
    static std::string ExperimentsPath();
    // Unpacks the archive into the folder; false, with an error line and a
    // crash report, on any failure.
    static bool ExtractFiles(const std::string& archive, const std::string& folder);
    // The experiments an "experiments.json" array describes; unusable parts are skipped.
    static std::vector<LocalizationExperiment> ParseExperiments(const Json& array);

private:
    void LoadExperiments();
    std::optional<StringList> LoadStringList(const std::string& table, const std::string& language);
    void DownloadFile();
    void InstallUnpacked();

    std::string url_;
    std::mutex stateLock_; // the mapping and the table cache
    std::optional<Mapping> tagReplaceMapping_;
    std::map<std::string, std::shared_ptr<const StringList>> allTranslations_;
    std::mutex directorySyncRoot_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane
