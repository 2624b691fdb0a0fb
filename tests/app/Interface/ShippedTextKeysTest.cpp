// Every text key the program names, in its code and in its templates, is one the English
// table it is looked up in holds, read through the app's own lookup: a key missing there
// shows on screen as the key itself (the lookup falls back to English per key, never from
// one table to another). The translated tables are held to the English ones elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/AssetLocations.h"
#include "common/Localization/Localization.h"

namespace {

namespace fs = std::filesystem;
using Morvane::AssetLocations;
using Morvane::Localization;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// The arguments of the call whose opening parenthesis is at `open`, split at its own commas.
std::optional<std::vector<std::string>> Arguments(const std::string& text, size_t open) {
    std::vector<std::string> args(1);
    int depth = 0;
    for (size_t i = open + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            const size_t start = i;
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == '\\') ++i;
            args.back() += text.substr(start, i - start + 1);
            continue;
        }
        if (c == '(' || c == '{' || c == '[') ++depth;
        if ((c == ')' || c == '}' || c == ']') && depth-- == 0) {
            for (std::string& a : args) a = Trim(a);
            if (args.size() == 1 && args[0].empty()) args.clear();
            return args;
        }
        if (c == ',' && depth == 0) args.emplace_back();
        else args.back() += c;
    }
    return std::nullopt;
}

// A string literal argument, bare or as std::string("..."); `rest` gets what follows it.
std::optional<std::string> Literal(const std::string& arg, std::string* rest = nullptr) {
    static const std::regex literal(R"re(^(?:std::string\()?"([^"\\]*)"\)?\s*)re");
    std::smatch m;
    if (!std::regex_search(arg, m, literal)) return std::nullopt;
    if (rest) *rest = m.suffix();
    return m[1].str();
}

// Named string constants of a file: `kTable = "info"`, `kTable[] = "info"`.
std::map<std::string, std::string> Constants(const std::string& text) {
    static const std::regex constant(R"re(\b(\w+)(?:\[\])?\s*=\s*"(\w*)")re");
    std::map<std::string, std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), constant), end; it != end; ++it)
        found.emplace((*it)[1].str(), (*it)[2].str());
    return found;
}

struct Use {
    std::string key;
    bool prefix = false; // completed at run time: some key must carry it on
    std::string table;
    std::string where;
};

// A file-local helper that hands its first parameter to the lookup.
struct Helper {
    std::vector<std::pair<std::string, std::string>> parameters; // name, default ("" none)
    std::vector<std::string> lookupArguments;                    // of its Localize call
};

// The table of a Localize call from its arguments after the key; nullopt where the file does not say.
std::optional<std::string> Table(const std::vector<std::string>& args,
                                 const std::map<std::string, std::string>& names) {
    std::vector<std::string> rest(args.begin() + 1, args.end());
    // The (key, useDefault, table) form: English or not, the table is the third.
    if (!rest.empty() && (rest[0] == "true" || rest[0] == "false")) rest.erase(rest.begin());
    if (rest.empty() || rest[0] == "{}" || rest[0] == "std::string()") return std::string(Localization::defaultTable);
    std::optional<std::string> table = Literal(rest[0]);
    if (!table) {
        const auto named = names.find(rest[0]);
        if (named == names.end()) return std::nullopt;
        table = named->second;
    }
    return table->empty() ? std::string(Localization::defaultTable) : *table;
}

std::map<std::string, Helper> Helpers(const std::string& text) {
    static const std::regex definition(
        R"re(\b(\w+)\(((?:const\s+)?(?:std::string\s*&|std::string|char\s*\*)\s*\w+[^)]*)\)\s*\{\s*return\s+Localization::Localize\()re");
    std::map<std::string, Helper> helpers;
    for (std::sregex_iterator it(text.begin(), text.end(), definition), end; it != end; ++it) {
        Helper helper;
        static const std::regex parameter(R"re(^.*?(\w+)\s*(?:=\s*(.*))?$)re");
        const auto list = Arguments("(" + (*it)[2].str() + ")", 0);
        const auto call = Arguments(text, static_cast<size_t>(it->position() + it->length() - 1));
        if (!list || !call || call->empty()) continue;
        for (const std::string& p : *list) {
            std::smatch m;
            if (std::regex_match(p, m, parameter)) helper.parameters.emplace_back(m[1].str(), Trim(m[2].str()));
        }
        helper.lookupArguments = *call;
        if (helper.parameters.empty() || helper.lookupArguments[0] != helper.parameters[0].first) continue;
        helpers[(*it)[1].str()] = helper;
    }
    return helpers;
}

// The keys one source file names, through the lookup itself and through its own helpers.
void CollectCode(const fs::path& path, const std::string& where, std::vector<Use>& uses,
                 std::vector<std::string>& unresolved) {
    const std::string text = ReadFile(path);
    std::map<std::string, std::string> names = Constants(text);
    for (const char* companion : {".h", ".cpp"}) {
        fs::path other = path;
        other.replace_extension(companion);
        if (other != path && fs::exists(other)) names.merge(Constants(ReadFile(other)));
    }
    const std::map<std::string, Helper> helpers = Helpers(text);
    const auto record = [&](const std::vector<std::string>& args, const std::vector<std::string>& lookup) {
        std::string rest;
        const std::optional<std::string> key = Literal(args[0], &rest);
        if (!key || key->empty()) return;
        const bool prefix = rest.starts_with("+");
        if (!prefix && !rest.empty()) return;
        const std::optional<std::string> table = Table(lookup, names);
        if (!table) {
            unresolved.push_back(*key + " (" + where + ")");
            return;
        }
        uses.push_back({*key, prefix, *table, where});
    };
    // Calls nest (`title->Text(Localization::Localize(...))`): a match takes no character before
    // its name, and a member or qualified name other than the lookup is not a helper.
    static const std::regex call(R"re(\b(Localization::Localize|\w+)\()re");
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
        const std::string name = (*it)[1].str();
        const auto helper = helpers.find(name);
        if (name != "Localization::Localize" && helper == helpers.end()) continue;
        const size_t at = static_cast<size_t>(it->position());
        if (helper != helpers.end() && at > 0 && (text[at - 1] == ':' || text[at - 1] == '.' || text[at - 1] == '>'))
            continue;
        const size_t open = static_cast<size_t>(it->position() + it->length() - 1);
        // The helper's own definition is not a use.
        if (text.compare(open + 1, 6, "const ") == 0) continue;
        const auto args = Arguments(text, open);
        if (!args || args->empty()) continue;
        if (helper == helpers.end()) {
            record(*args, *args);
            continue;
        }
        // The helper's lookup with this call's arguments (or the defaults) put in for its parameters.
        std::vector<std::string> lookup = helper->second.lookupArguments;
        for (std::string& a : lookup)
            for (size_t p = 0; p < helper->second.parameters.size(); ++p)
                if (a == helper->second.parameters[p].first)
                    a = p < args->size() ? (*args)[p] : helper->second.parameters[p].second;
        record(*args, lookup);
    }
}

// Keys templates name in their texts: "%%KEY%%" in the main table, "%%KEY*table%%" in another.
void CollectTemplates(const fs::path& folder, std::vector<Use>& uses) {
    static const std::regex marked(R"re("_text"\s*:\s*"%%([A-Za-z0-9_ ]+?)(?:\*(\w+))?%%")re");
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string text = ReadFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), marked), end; it != end; ++it)
            uses.push_back({(*it)[1].str(), false, (*it)[2].matched ? (*it)[2].str() : Localization::defaultTable,
                            fs::relative(entry.path(), NOCTILO_SOURCE_DIR).string()});
    }
}

// The tutorial's slides name their title, texts and button in the tutorial table.
void CollectTutorial(const fs::path& file, std::vector<Use>& uses) {
    const auto slides = nlohmann::json::parse(ReadFile(file));
    const std::string where = fs::relative(file, NOCTILO_SOURCE_DIR).string();
    for (const auto& slide : slides) {
        uses.push_back({slide.at("title").get<std::string>(), false, "tutorial", where});
        for (const auto& text : slide.at("texts")) uses.push_back({text.get<std::string>(), false, "tutorial", where});
        if (slide.contains("button"))
            uses.push_back({slide["button"].at("title").get<std::string>(), false, "tutorial", where});
    }
}

// Keys the code names where nothing in the program reaches the lookup: they carry no text
// until a caller shows them.
const std::set<std::string> kUnreached = {
    "TIME_LIMITED_FOR_OBJECT", // TimePickView::FormatText has no caller
    "ALERT_PROGRESS_TITLE",    // AlertController::DataDownloadProgress has no caller
    "ALERT_PROGRESS_TEXT",
    "cs_name_", // the search-index aggregator is made nowhere in the app
    "cs_description_",
    "cs_altname_",
};

class ShippedTextKeys : public testing::Test {
protected:
    void SetUp() override {
        Localization::ResetForTests();
        AssetLocations::SetResourcesPath((fs::path(NOCTILO_SOURCE_DIR) / "resources/Resources").string());
        AssetLocations::SetGeneratedResourcesPath(NOCTILO_GENERATED_RESOURCES);
    }
    void TearDown() override {
        AssetLocations::Reset();
        Localization::ResetForTests();
    }
};

TEST_F(ShippedTextKeys, EveryKeyTheProgramNamesIsInTheEnglishTableItIsLookedUpIn) {
    const fs::path root = NOCTILO_SOURCE_DIR;
    std::vector<Use> uses;
    std::vector<std::string> unresolved;
    for (const char* folder : {"app", "common", "sky", "starspotter"})
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
                CollectCode(entry.path(), fs::relative(entry.path(), root).string(), uses, unresolved);
        }
    CollectTemplates(root / "resources", uses);
    CollectTutorial(root / "resources/StreamingAssets/tutorial.json", uses);

    const auto named = [&uses](const std::string& key, const std::string& table) {
        return std::any_of(uses.begin(), uses.end(), [&](const Use& u) { return u.key == key && u.table == table; });
    };
    ASSERT_GT(uses.size(), 180u) << "the program's keys were found";
    // Through a helper whose table defaults to main, one that passes its own, a fixed-table
    // helper, a table named by a constant, a template and the tutorial.
    EXPECT_TRUE(named("menuNotifications", "main"));
    EXPECT_TRUE(named("SHARING_SAVE_GALLERY_ALERT_TITLE", "share"));
    EXPECT_TRUE(named("COMMON_EMAIL_SUBSCRIPTION_WAIT", "common"));
    EXPECT_TRUE(named("INTRO_PARALLAX_LOCATION_TITLE", "intro"));
    EXPECT_TRUE(named("COMMON_DISTANCE_KMETER_SHORT", "common"));
    EXPECT_TRUE(named("tutorial_slide_13_button", "tutorial"));
    EXPECT_TRUE(unresolved.empty()) << "keys whose table the scan cannot tell: " << testing::PrintToString(unresolved);

    for (const std::string& key : kUnreached) {
        EXPECT_TRUE(std::any_of(uses.begin(), uses.end(), [&key](const Use& u) { return u.key == key; }))
            << key << " is no longer named: take it off the unreached list";
    }
    for (const Use& use : uses) {
        if (kUnreached.count(use.key)) continue;
        const auto english = Localization::GetTranslations(use.table, Localization::defaultLanguage);
        bool held = false;
        if (english) {
            const std::vector<std::string> keys = english->GetKeys();
            held = use.prefix ? std::any_of(keys.begin(), keys.end(),
                                            [&use](const std::string& k) {
                                                return k.size() > use.key.size() && k.starts_with(use.key);
                                            })
                              : english->Contains(use.key);
        }
        EXPECT_TRUE(held) << use.key << (use.prefix ? "... " : " ") << "(" << use.where << ") is not in the English "
                          << use.table << " table" << (english ? "" : ", which is not shipped");
    }
}

} // namespace
