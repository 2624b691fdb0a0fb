/*
 * Checks how a list of text paragraphs gives each row the height of its wrapped text, measures
 * again when the screen turns, and copes with no texts or no usable template. The fixture points
 * the resource lookup at the source tree and rebuilds the shared services, then puts the
 * environment back afterwards. Each test builds its list through one helper, lets frames pass so
 * that the layout settles, and then reads the rows and their cached heights directly.
 */
#include "app/Interface/Privacy/PrivacyList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/Interface/Privacy/PrivacyItem.h"
#include "app/NoctiloTypes.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Singleton.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Template.h"
#include "tests/app/Interface/Menu/ShippedStyles.h"
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/common/LogCapture.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Noctilo::PrivacyItem;
using Morvane::Noctilo::PrivacyList;

// Long enough to wrap on a 360 wide screen and to take fewer lines at 640, which the height
// comparisons depend on.
const std::string kLong = "We keep your settings, your places and your reminders on this computer. Nothing leaves it "
                          "unless you set up a server of your own, and then only what that server needs to answer.";

// The shipped paragraph template in a list that fills a portrait screen.
class PrivacyListTest : public TestSupport::InterfaceTest {
protected:
    PrivacyListTest() {
        // Copied into a string at once, because the pointer from getenv may no longer be valid
        // after the setenv below.
        if (const char* old = std::getenv("NOCTILO_RESOURCES")) kept_ = old;
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        // Done after the variable is set and before the extra root is added, so lookups start from
        // the new root. The template cache is cleared too, or a template loaded by an earlier test
        // could be reused.
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Template::ClearCache();
        Morvane::Noctilo::NoctiloTypes::Register();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        TestSupport::RestoreShippedStyles();
        Engine::Screen::SetSize(360, 640);
        root_ = Root();
    }
    ~PrivacyListTest() override {
        // The player goes first, while the dispatcher and the singletons its objects may use still
        // exist.
        player.reset();
        Morvane::Dispatcher::ResetForTests();
        Morvane::ResetAllSingletonsForTests();
        if (!kept_.empty()) setenv("NOCTILO_RESOURCES", kept_.c_str(), 1);
        else unsetenv("NOCTILO_RESOURCES");
        Engine::Resources::Reset();
        Engine::Template::ClearCache();
    }
    // The template and the texts are given before the object is activated, since the list builds
    // its measuring label from the template on waking.
    PrivacyList* MakeList(std::vector<std::string> texts, const char* itemTemplate = kItem) {
        auto* list = Make<PrivacyList>("Privacy", root_->sceneObject(), {}, true);
        list->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        list->itemTemplate = Engine::Template::Load(itemTemplate);
        list->Init(std::move(texts));
        list->sceneObject()->SetActive(true);
        Frames(3);
        return list;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Rows are keyed by section and index. Null means that the row is not among the visible ones
    // or is not a PrivacyItem.
    static PrivacyItem* Shown(PrivacyList* list, int index) {
        auto found = list->visibleItems.find({0, index});
        return found == list->visibleItems.end() ? nullptr : dynamic_cast<PrivacyItem*>(found->second.get());
    }

    static constexpr const char* kItem = "Templates/Interface/Privacy/PrivacyItem";
    Morvane::Noctilo::BaseInterfaceScript* root_ = nullptr;
    std::string kept_;
};

TEST_F(PrivacyListTest, EachParagraphIsOneRowAsTallAsItsTextWithALineUnderAllButTheLast) {
    // Starts before the list is made, so errors logged while it is being built are caught too.
    TestSupport::LogCapture logs;
    auto* list = MakeList({"One line.", "First\nsecond\nthird", kLong});
    ASSERT_EQ(list->ItemCount(0), 3);
    ASSERT_NE(list->tempSprite, nullptr) << "no measuring label";
    EXPECT_FALSE(list->tempSprite->sceneObject()->activeInHierarchy());
    const std::vector<std::string> texts = {"One line.", "First\nsecond\nthird", kLong};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        PrivacyItem* item = Shown(list, i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Text(), texts[static_cast<size_t>(i)]);
        EXPECT_EQ(item->HasSeparator(), i < 2);
        EXPECT_TRUE(item->text->RichText());
    }
    // The fixed space below the text is taken off first, or it would distort the ratio: with 20 of
    // text per line and 10 of space, 70 / 30 gives 2.3, not 3.
    const float one = list->GetItemSpace(0, 0) - PrivacyList::kSpaceBelowText;
    const float three = list->GetItemSpace(0, 1) - PrivacyList::kSpaceBelowText;
    ASSERT_GT(one, 0);
    EXPECT_NEAR(three / one, 3.0f, 0.45f) << one << " " << three;
    EXPECT_GT(list->GetItemSpace(0, 2), list->GetItemSpace(0, 0)) << "the long paragraph did not wrap";
    for (const auto& line : logs.Lines()) EXPECT_NE(line.type, Engine::LogType::Error) << line.message;
}

TEST_F(PrivacyListTest, TurningTheScreenMeasuresTheParagraphsAgainAndReturnsToTheTop) {
    std::vector<std::string> texts(12, kLong);
    auto* list = MakeList(texts);
    const float portrait = list->GetItemSpace(0, 0);
    ASSERT_GT(list->totalSpace, list->get_size(true).y) << "the list must scroll for this case";
    // Scrolled away from the top first; otherwise the zero position after the turn would prove
    // nothing.
    list->ScrollToPos(300, false, false);
    Frames(2);
    ASSERT_GT(list->scrollPosition, 0);
    Engine::Screen::SetSize(640, 360);
    Frames(3);
    EXPECT_FLOAT_EQ(list->scrollPosition, 0);
    // Reads the stored heights instead of asking for one, so it shows that the turn itself filled
    // them again.
    ASSERT_FALSE(list->itemSpaces.empty());
    ASSERT_FALSE(list->itemSpaces[0].empty());
    EXPECT_LT(list->itemSpaces[0][0], portrait) << "a wider row wraps the paragraph into fewer lines";
    EXPECT_NE(Shown(list, 0), nullptr);
}

TEST_F(PrivacyListTest, NoParagraphsShowAnEmptyListAndAMissingTemplateIsLogged) {
    auto* empty = MakeList({});
    EXPECT_EQ(empty->ItemCount(0), 0);
    EXPECT_TRUE(empty->visibleItems.empty());

    // Capturing starts after the empty list is built, so the single message counted below belongs
    // to the broken one.
    TestSupport::LogCapture logs;
    auto* broken = MakeList({"text"}, "Templates/Interface/Privacy/NoSuchItem");
    EXPECT_EQ(broken->tempSprite, nullptr);
    // With no label to measure with, a row's height is 0 even though a text was given.
    EXPECT_FLOAT_EQ(broken->GetItemSpace(0, 0), 0);
    EXPECT_EQ(logs.CountStartingWith("PrivacyList.Awake: the item template gives no privacy item"), 1u);
}

} // namespace
