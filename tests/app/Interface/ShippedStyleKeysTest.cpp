// Every style key the program names, in its code and in its templates and menu, is one
// the shipped style table holds both by day and by night: a missing key draws in the
// table's warning yellow and logs an error at every frame that asks for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Keys by where they were found, from every file below `folder` with one of the endings.
void Collect(const fs::path& folder, const std::set<std::string>& endings, const std::regex& pattern,
             std::map<std::string, std::string>& keys) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || !endings.count(entry.path().extension().string())) continue;
        const std::string text = ReadFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
            keys.emplace((*it)[1].str(), fs::relative(entry.path(), NOCTILO_SOURCE_DIR).string());
    }
}

TEST(ShippedStyleKeys, EveryKeyTheProgramNamesIsInTheTableByDayAndByNight) {
    const fs::path root = NOCTILO_SOURCE_DIR;
    const auto styles = nlohmann::json::parse(ReadFile(root / "resources/StreamingAssets/styles.json"));
    std::map<std::string, std::set<std::string>> modes;
    for (const char* mode : {"normal", "night"})
        for (const auto& [key, value] : styles["modes"][mode].items()) modes[mode].insert(key);

    std::map<std::string, std::string> keys;
    // Assigned tags and colours looked up by name; a lookup through the sky's own hook may
    // fall back by design and is not counted.
    const std::regex code(R"re((?:colorTag\s*=\s*|[^t]ColorByKey\(|FontSizeByKey\()"([A-Za-z0-9_]+)")re");
    for (const char* folder : {"app", "common", "sky"}) Collect(root / folder, {".cpp", ".h"}, code, keys);
    const std::regex data(R"re("(?:colorTag|textColorTag|linkColorTag)"\s*:\s*"([A-Za-z0-9_]+)")re");
    Collect(root / "resources", {".json"}, data, keys);
    ASSERT_GT(keys.size(), 40u) << "the program's keys were found";
    // The menu's own keys are among them.
    EXPECT_TRUE(keys.count("cellDarkTextColor"));
    EXPECT_TRUE(keys.count("MainInterface"));

    for (const auto& [key, where] : keys)
        for (const auto& [mode, held] : modes) {
            // A prefix the code completes with an object's name: some key must carry it on.
            const bool prefix = std::any_of(held.begin(), held.end(), [&key](const std::string& k) {
                return k.size() > key.size() && k.compare(0, key.size(), key) == 0;
            });
            EXPECT_TRUE(held.count(key) || prefix) << key << " (" << where << ") is not in the " << mode << " styles";
        }
}

} // namespace
