/*
 * Gives each test its own folder tree and its own localization state, then undoes both. SetUp
 * points the process-wide asset paths at the new folders, resets Localization and only then
 * installs the store, locale source and crash reporter. A test writes its tables with WriteTable,
 * drives Localization, and reads what came back from the captured keys, lines and errors.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/AssetLocations.h"
#include "common/Localization/Localization.h"
#include "platform/Core/Debug.h"

// A fresh localization state over three empty source folders, with the
// device locale, crash keys and error lines captured.
class LocalizationFixture : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id together keep test processes running side by side out of
        // each other's folders.
        root = std::filesystem::path(testing::TempDir()) /
               ("loc_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(getpid()));
        // A run that died before TearDown may have left tables under the same name.
        std::filesystem::remove_all(root);
        for (const char* dir : {"Resources/Localization", "StreamingAssets/Localization", "Persistent/Localization"})
            std::filesystem::create_directories(root / dir);
        Morvane::AssetLocations::SetResourcesPath((root / "Resources").string());
        Morvane::AssetLocations::SetStreamingAssetsPath((root / "StreamingAssets").string());
        Morvane::AssetLocations::SetPersistentDataPath((root / "Persistent").string());
        // The reset has to come before the setters below, because it drops an installed crash
        // reporter.
        Morvane::Localization::ResetForTests();
        store = std::make_shared<Morvane::MemoryLocalizationStore>();
        Morvane::Localization::SetStore(store);
        SetLocale("en", "US");
        Morvane::Localization::SetCrashReporter(
            [this](const std::string& k, const std::string& v) { crashKeys[k] = v; },
            [this](const std::string& line) { crashLines.push_back(line); });
        listener = Engine::Debug::AddListener([this](const std::string& m, const std::string&, Engine::LogType t) {
            if (t == Engine::LogType::Error) errors.push_back(m);
        });
    }

    void TearDown() override {
        // The listener captures this, so it must be gone before the fixture is destroyed.
        Engine::Debug::RemoveListener(listener);
        Morvane::Localization::ResetForTests();
        Morvane::AssetLocations::Reset();
        std::filesystem::remove_all(root);
    }

    void SetLocale(const std::string& language, const std::string& country) {
        // Captured by value, since the source is called after both parameters have gone.
        Morvane::Localization::SetSystemLocaleSource([=] { return std::make_pair(language, country); });
    }

    // folder: "Resources", "StreamingAssets" or "Persistent"; name like "de_main".
    void WriteTable(const std::string& folder, const std::string& name, const std::string& text) {
        // Binary mode keeps line ends and byte order marks exactly as the test spelled them.
        std::ofstream(root / folder / "Localization" / (name + ".strings"), std::ios::binary) << text;
    }

    std::filesystem::path root;
    std::shared_ptr<Morvane::MemoryLocalizationStore> store;
    std::map<std::string, std::string> crashKeys;
    std::vector<std::string> crashLines;
    std::vector<std::string> errors;
    int listener = 0;
};
