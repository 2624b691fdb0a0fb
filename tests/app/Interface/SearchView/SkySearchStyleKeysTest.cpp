// The sky search panel and the templates its rows, headers, icons and tab
// boxes are made from: every coloured part names a style key the packaged
// table holds by day and by night, and by night all of it is red, so the
// panel keeps the eye dark-adapted like the sky behind it.
#include "app/Interface/SearchView/SearchViewTypes.h"
#include "app/NoctiloTypes.h"
#include "common/Interface/Controls/Colored.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using Morvane::Interface::Colored;
using Morvane::Interface::Styles;

std::string PathOf(const Engine::SceneObject* node, const Engine::SceneObject* top) {
    std::string path = node->name();
    for (auto* p = node->parent(); p && p != top; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

TEST(SkySearchStyleKeys, EveryColouredPartIsTaggedWithAKeyOfBothModesAndRedByNight) {
    std::ifstream in(NOCTILO_SOURCE_DIR "/resources/StreamingAssets/styles.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Styles::ResetForTests();
    Styles& styles = Styles::Instance();
    styles.LoadText(text);
    ASSERT_TRUE(styles.IsLoaded());
    Morvane::Noctilo::NoctiloTypes::Register();
    // Made under an inactive holder: the parts are read, never woken.
    auto* holder = Engine::SceneObject::Create("Holder");
    holder->SetActive(false);
    int parts = 0;
    for (const char* path :
         {Morvane::Noctilo::SearchViewTypes::kPanelTemplate, "Templates/Interface/ListItems/ListItemSearch",
          "Templates/Interface/Header", "Templates/Interface/CheckBox", "Templates/Interface/Search/Icon",
          "Templates/Interface/Search/SortButton"}) {
        auto original = Engine::Template::Load(path);
        ASSERT_TRUE(original) << path;
        Engine::SceneObject* made = Engine::Instantiate(original, holder->transform());
        ASSERT_NE(made, nullptr) << path;
        for (Colored* part : made->GetComponentsInChildren<Colored>(true)) {
            ++parts;
            const std::string where = std::string(path) + ": " + PathOf(part->sceneObject(), holder);
            EXPECT_FALSE(part->colorTag.empty()) << where << " has no style key";
            if (part->colorTag.empty()) continue;
            for (const char* mode : {"normal", "night"}) {
                styles.CurrentModeTag(mode);
                Engine::Color colour;
                EXPECT_TRUE(styles.ColorByKey(part->colorTag, colour)) << where << " " << part->colorTag << " " << mode;
                if (std::string(mode) == "night") {
                    EXPECT_GE(colour.r, colour.g) << where << " " << part->colorTag;
                    EXPECT_GE(colour.r, colour.b) << where << " " << part->colorTag;
                }
            }
        }
    }
    EXPECT_GT(parts, 30) << "the panel's texts and backgrounds were read";
    Engine::Object::DestroyImmediate(holder);
    Styles::ResetForTests();
}

// The shipped search row's colour tags through the row's own accessors: each reads the tag of
// its part and a write lands on that part; the row has no top separator and no pressed or normal
// look, so those read none.
TEST(SkySearchStyleKeys, TheShippedRowsColourTagsReadAndWriteThroughItsAccessors) {
    using Morvane::Interface::ListItem;
    Morvane::Noctilo::NoctiloTypes::Register();
    auto original = Engine::Template::Load("Templates/Interface/ListItems/ListItemSearch");
    ASSERT_TRUE(original);
    Engine::SceneObject* made = Engine::Instantiate(original);
    auto* row = made->GetComponent<ListItem>();
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->_title, nullptr);
    ASSERT_NE(row->_comment, nullptr);
    struct Part {
        const char* name;
        std::optional<std::string> (ListItem::*read)() const;
        void (ListItem::*write)(const std::string&);
        Colored* part;
    } parts[] = {
        {"title", &ListItem::TextColorTag, &ListItem::TextColorTag, row->_title},
        {"comment", &ListItem::CommentColorTag, &ListItem::CommentColorTag, row->_comment},
        {"normal", &ListItem::NormalColorTag, &ListItem::NormalColorTag, dynamic_cast<Colored*>(row->normalControl)},
        {"pressed", &ListItem::PressedColorTag, &ListItem::PressedColorTag,
         dynamic_cast<Colored*>(row->pressedControl)},
        {"bottom separator", &ListItem::SeparatorBottomColorTag, &ListItem::SeparatorBottomColorTag,
         dynamic_cast<Colored*>(row->_separatorBottom)},
        {"top separator", &ListItem::SeparatorTopColorTag, &ListItem::SeparatorTopColorTag,
         dynamic_cast<Colored*>(row->_separatorTop)},
    };
    int present = 0;
    for (const Part& p : parts) {
        SCOPED_TRACE(p.name);
        const std::optional<std::string> read = (row->*p.read)();
        ASSERT_EQ(read.has_value(), p.part != nullptr);
        if (!p.part) continue;
        ++present;
        EXPECT_EQ(*read, p.part->colorTag);
        EXPECT_FALSE(read->empty()) << "the template tags it";
        (row->*p.write)("SearchTestTag");
        EXPECT_EQ(p.part->colorTag, "SearchTestTag");
    }
    EXPECT_EQ(present, 3) << "the title, the comment and the bottom separator";
    Engine::Object::DestroyImmediate(made);
}

} // namespace
