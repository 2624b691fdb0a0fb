#pragma once

namespace Engine {
class SceneObject;
}

namespace Morvane::Noctilo::Quizzes {

class QuizQuestionList_Full;
class QuizQuestionsPage;
class QuizFeedDetail;
class QuizFeedControl;
class IQuizFeedProvider;

// The quiz controls' templates, built in code: an answer, the vote row, and
// the question list that holds them. Texts take their sizes and colours from
// the style table.
class QuizTemplates {
public:
    static constexpr const char* AnswerPath = "Templates/Interface/Quizzes/QuizAnswer";
    static constexpr const char* VoteButtonsPath = "Templates/Interface/Quizzes/QuizAnswerVoteButtons";
    static constexpr const char* RandomQuizPath = "Templates/Interface/Quizzes/RandomQuizItem";
    static constexpr const char* QuizRowPath = "Templates/Interface/Quizzes/QuizListItem";
    static constexpr const char* LoadMorePath = "Templates/Interface/Quizzes/LoadMoreListItem";
    static constexpr const char* RowPicturePath = "Templates/Interface/Quizzes/QuizListItemPicture";
    // The whole screen: the list control, the details' bar and the screen's own background.
    static constexpr const char* PanelPath = "Templates/Interface/Quizzes/QuizFeedView";
    static constexpr float BarHeight = 48;

    // Registers the builders (the Markdown block views' too); safe to call again.
    static void Register();
    // A full question list under parent, with its title row, picture row and vote row.
    static QuizQuestionList_Full* CreateQuestionList(Engine::SceneObject* parent);
    // The questions page under parent: progress, title, both lists, the picture pair and its buttons.
    static QuizQuestionsPage* CreateQuestionsPage(Engine::SceneObject* parent);
    // A quiz detail under parent with its start, questions and result pages.
    static QuizFeedDetail* CreateDetail(Engine::SceneObject* parent);
    // The quiz list with its bar, wheel and error text under parent, over that feed.
    static QuizFeedControl* CreateFeedControl(Engine::SceneObject* parent, IQuizFeedProvider* provider);
};

} // namespace Morvane::Noctilo::Quizzes
