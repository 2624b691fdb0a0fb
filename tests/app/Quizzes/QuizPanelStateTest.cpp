// The quiz screen's state as its openers build it: only a quiz with an id
// makes the screen a custom opening, whatever the launch.
#include "app/Quizzes/QuizFeed/QuizPanelState.h"

#include <gtest/gtest.h>

#include <typeindex>

#include "app/Quizzes/QuizFeed/QuizFeedView.h"

namespace Morvane::Noctilo::Quizzes {
namespace {

using Stage = QuizToOpenInfo::QuizStage;

// Each row pairs a quiz and a launch with the expected opening. An empty id counts as no quiz, so
// the third row also expects QuizToOpen to be dropped, while the external flag passes through
// untouched in all rows.
TEST(QuizPanelStateTest, OnlyAQuizWithAnIdMakesACustomOpening) {
    const struct {
        std::optional<QuizToOpenInfo> quiz;
        bool external, custom;
    } cases[] = {
        {std::nullopt, false, false},
        {std::nullopt, true, false},
        {QuizToOpenInfo{"", Stage::Questions}, true, false},
        {QuizToOpenInfo{"q1", Stage::Start}, false, true},
        {QuizToOpenInfo{"q2", Stage::Questions}, true, true},
    };
    for (const auto& c : cases) {
        // Labels a failing row; the rows without a quiz read "none".
        const std::string id = c.quiz ? c.quiz->id : "none";
        const QuizPanelState state(c.quiz, c.external);
        EXPECT_EQ(state.IsCustomOpening, c.custom) << id;
        EXPECT_EQ(state.QuizToOpen.has_value(), c.custom) << id;
        // The checks above do not stop the test, so the optional is tested again before it is
        // read.
        if (c.custom && state.QuizToOpen) {
            EXPECT_EQ(state.QuizToOpen->id, c.quiz->id);
            EXPECT_EQ(state.QuizToOpen->stage, c.quiz->stage);
        }
        EXPECT_EQ(state.IsExternalLaunch, c.external) << id;
        EXPECT_EQ(state.ScrollPositionFeedList, 0) << id;
        EXPECT_FALSE(state.OpenedDetails) << id;
    }
    // A state built without arguments must match an ordinary opening and still name the feed view
    // as its panel.
    const QuizPanelState plain;
    EXPECT_FALSE(plain.IsCustomOpening);
    EXPECT_FALSE(plain.QuizToOpen);
    EXPECT_EQ(plain.PanelType(), std::type_index(typeid(QuizFeedView)));
}

} // namespace
} // namespace Morvane::Noctilo::Quizzes
