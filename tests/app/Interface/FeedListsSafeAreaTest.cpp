// The news, quiz and infographics lists end above the screen's bottom safe
// area: their end inset is that inset in the list's own points.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Interface/Infographics/InfographicsFeedList.h"
#include "app/Quizzes/QuizFeed/QuizFeedList.h"
#include "common/Interface/NewsFeedView/NewsFeedList.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "tests/app/Quizzes/QuizPagesSupport.h"
#include "tests/common/Interface/InterfaceFixture.h"

namespace {

using Morvane::Interface::ListControl;

// Swaps the device's real safe zone for one the test sets: the installed callback reads the insets
// field each time it is called, so changing that field and stepping a frame is enough to give a
// list a new inset. The test then runs the same portrait and landscape check on each of the three
// lists.
class FeedListsSafeArea : public TestSupport::InterfaceTest {
protected:
    FeedListsSafeArea() {
        Engine::Screen::SetSize(360, 640);
        Morvane::SafeZones::ResetForTests();
        Morvane::SafeZones::CustomInsets() = [this] { return std::optional<Morvane::Insets>(insets); };
        Morvane::SafeZones::CustomDesignInsetsFactor() = [] {
            return std::optional<Morvane::Insets>(Morvane::Insets(1, 1, 1, 1));
        };
    }
    // The callback captures this fixture, so it must not stay installed after the fixture is gone.
    ~FeedListsSafeArea() override { Morvane::SafeZones::ResetForTests(); }

    Morvane::Insets insets{0, 0, 0, 60};
    QuizPagesSupport::RecordingFeed quizzes;
};

TEST_F(FeedListsSafeArea, EachListsEndInsetIsTheBottomInsetInItsOwnPoints) {
    struct Case {
        const char* name;
        std::function<ListControl*(Engine::SceneObject*)> make;
    };
    const Case cases[] = {
        {"news",
         [](Engine::SceneObject* parent) {
             return Engine::SceneObject::Create("List", parent)
                 ->AddComponent<Morvane::Interface::NewsFeed::NewsFeedList>();
         }},
        {"quizzes",
         [this](Engine::SceneObject* parent) {
             auto* list =
                 Engine::SceneObject::Create("List", parent)->AddComponent<Morvane::Noctilo::Quizzes::QuizFeedList>();
             // Only this list is handed a feed here, and it gets it before its first frame.
             list->Init(&quizzes);
             return list;
         }},
        {"infographics",
         [](Engine::SceneObject* parent) {
             return Engine::SceneObject::Create("List", parent)
                 ->AddComponent<Morvane::Noctilo::Infographics::InfographicsFeedList>();
         }},
    };
    for (const Case& c : cases) {
        // The turn in the previous case left the bottom inset at 0.
        insets.bottom = 60;
        auto* root = Root();
        ListControl* list = c.make(root->sceneObject());
        list->Anchor = {Morvane::Interface::Control::BOTH_SIDE, Morvane::Interface::Control::BOTH_SIDE};
        // Two pixels a point: 60 pixels are 30 points.
        root->ForcedScaleRecursive(2);
        // The inset is read only after a frame, once the list has met its new scale and anchors.
        player->Step(1.0 / 60);
        EXPECT_FLOAT_EQ(list->maxInset, 30) << c.name;
        // A turn brings a new inset with the new size.
        insets.bottom = 0;
        Engine::Screen::SetSize(640, 360);
        player->Step(1.0 / 60);
        EXPECT_FLOAT_EQ(list->maxInset, 0) << c.name << " after the turn";
        // Back to portrait, with this root gone at once, so the next list starts from the same
        // screen and alone.
        Engine::Screen::SetSize(360, 640);
        Engine::Object::DestroyImmediate(root->sceneObject());
    }
}

} // namespace
