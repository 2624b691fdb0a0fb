/*
 * Reads the menu description of the source tree with the real reader and the English table, so
 * that an edit to the data which breaks a list, loses a row or lacks a text fails a test. One test
 * builds lists through ListDescriptionReader and compares the row count of the root page with the
 * raw JSON; the other walks the JSON itself and looks up its keys. Both rely on the fixture having
 * pointed the global resources path at the source tree.
 */
#include <gtest/gtest.h>

#include "common/AssetLocations.h"
#include "common/Interface/Menu/Core/JsonMenuDescription.h"
#include "common/Interface/Menu/ListDescriptionReader.h"
#include "common/Localization/Localization.h"
#include "tests/common/Interface/Menu/MenuFixture.h"

namespace {

using namespace MenuSupport;

const std::string kShippedMenu = std::string(NOCTILO_SOURCE_DIR) + "/resources/StreamingAssets/menu.json";

// The shipped description and English tables of the source tree.
class ShippedMenuTest : public MenuTest {
protected:
    // The old path is saved in the initializer list, before the body replaces it, so the
    // destructor can put it back for tests that run later in the same process.
    ShippedMenuTest() : resources_(Morvane::AssetLocations::ResourcesPath()) {
        Morvane::AssetLocations::SetResourcesPath(std::string(NOCTILO_SOURCE_DIR) + "/resources/Resources");
    }
    ~ShippedMenuTest() override { Morvane::AssetLocations::SetResourcesPath(resources_); }

private:
    std::string resources_;
};

TEST_F(ShippedMenuTest, EveryListReadsAndTheRequiredListsExist) {
    JsonMenuDescription description(kShippedMenu);
    // DJson() is dereferenced from here on, so a description that could not be read has to end the
    // test.
    ASSERT_NE(description.DJson(), nullptr);
    for (const char* required : {"MENU", "HELP_FAQ", "HOWTO_MENU", "menuGlossary", "利用規約"})
        EXPECT_TRUE(description.DJson()->contains(required)) << required;
    for (auto& [name, sections] : description.DJson()->items()) {
        auto list = ListDescriptionReader::Read(description, name, *controller, *builder(), this->list);
        ASSERT_NE(list, nullptr) << name;
    }
    // Every row of the root page is a type the menu knows; the app's own types are made by its controller,
    // and app rows only when a catalogue offers apps (none here).
    std::size_t rows = 0;
    for (auto& section : description.DJson()->at("MENU"))
        for (auto& item : section.at("items")) {
            // An item without a type reads as an empty string and still counts as a row, so the
            // built list must hold it too.
            const std::string type = item.value("type", "");
            rows += type != "NXKVideos" && type != "NewsFeed" && type != "appItem";
        }
    auto root = ListDescriptionReader::Read(description, "MENU", *controller, *builder(), this->list);
    std::size_t made = 0;
    // Summed over the sections, as rows is; a row the reader leaves out makes this smaller than
    // rows.
    for (int s = 0; s < root->SectionsCount(); ++s) made += static_cast<std::size_t>(root->Sections(s)->ItemsCount());
    EXPECT_EQ(made, rows);
}

TEST_F(ShippedMenuTest, TheShownKeysHaveEnglishTextsAndTheTermsSayWhatIsStored) {
    JsonMenuDescription description(kShippedMenu);
    ASSERT_NE(description.DJson(), nullptr);
    const auto english = Morvane::Localization::GetTranslations(Morvane::Localization::defaultTable, "en");
    ASSERT_NE(english, nullptr);
    for (auto& [name, sections] : description.DJson()->items()) {
        for (auto& section : sections) {
            std::string header = section.at("name").get<std::string>();
            if (!header.empty()) {
                // Localize hands back the key when it finds no text. A header whose English text
                // equals its key would fail here as well, which is why the item texts below are
                // looked up in the table instead.
                EXPECT_NE(Morvane::Localization::Localize(header), header) << name;
            }
            for (auto& item : section.at("items")) {
                for (const char* key : {"text", "description", "comment"}) {
                    if (!item.contains(key)) continue;
                    // Held by the English table, even where the text reads as its key ("Astrophoto").
                    const std::string tag = item.at(key).get<std::string>();
                    const std::string* text = english ? english->Find(tag) : nullptr;
                    EXPECT_TRUE(text && !text->empty()) << name << " " << item.dump();
                }
            }
        }
    }
    std::string terms;
    // Joins the items of the first section. The newline after each one means that a phrase has to
    // lie within a single item to be found.
    for (auto& item : description.DJson()->at("利用規約").at(0).at("items"))
        terms += Morvane::Localization::Localize(item.at("text").get<std::string>()) + "\n";
    EXPECT_NE(terms.find("on this computer only"), std::string::npos);
    EXPECT_NE(terms.find("unless a server is configured"), std::string::npos);
}

} // namespace
