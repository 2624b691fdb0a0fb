#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Interface/Menu/Core/SectionDescription.h"
#include "common/Utils/JsonHelper.h"

namespace Engine {
class SceneObject;
}
namespace Morvane::Interface::Menu {
class IMenuController;
class IMenuBuilder;
} // namespace Morvane::Interface::Menu

namespace Morvane {

using MenuSections = std::vector<std::unique_ptr<Interface::Menu::SectionDescription>>;

// The settings menu's frequently asked questions: kept up to date from the
// static file server as an archive of "faq.json" and one "faq" table per
// language, with the packaged English questions when no usable download is
// there. Only files named like "<language>_faq.strings" leave the unpacked
// archive for the folder the tables are read from. Main thread.
class FAQProvider {
public:
    static constexpr const char* ProductFolder = "Noctilo2/v5/";

    static int FAQItemsCount();
    // The folders and files in the persistent data folder; the folders are made on first use.
    static std::string FAQDir();
    static std::string LocalizationDir();
    static std::string ArchivePath();
    // The language part of the active language's FAQ table.
    static std::string FAQLang();
    // The static file server's FAQ folder; tests point it elsewhere.
    static std::string ServerUrl();
    static void ServerUrl(std::optional<std::string> url);

    // Starts the archive's download once per process.
    static void PrepareFAQ(const std::string& folder);
    // One section of question rows, then answer rows; none without a FAQ.
    static MenuSections CreateFAQ(Interface::Menu::IMenuController* controller, Interface::Menu::IMenuBuilder* builder,
                                  Engine::SceneObject* parent);
    static std::optional<Json> LoadFAQ();
    static bool RequiredFAQFilesExist(const std::string& language);
    // Unpacks the archive beside itself and installs its FAQ tables; a bad archive is deleted.
    static void ExtractFAQ(const std::string& archivePath);
    // Whether an unpacked file may become a FAQ table: "<language>_faq.strings".
    static bool IsFAQTableName(const std::string& fileName);

    static void ResetForTests();
};

// The how-to lists ("HOWTO…") and the glossary ("menuGlossary"), from the
// tables "howto" and "glossary" of the active language.
class CustomProvider {
public:
    static bool Supports(const std::string& listName);
    static MenuSections CreateList(const std::string& listName, Interface::Menu::IMenuController* controller,
                                   Interface::Menu::IMenuBuilder* builder, Engine::SceneObject* parent);
};

} // namespace Morvane
