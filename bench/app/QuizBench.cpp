// The quiz screens on a 1080 x 1920 screen: a pick on a five-answer question
// with a four-block comment, from the tap to the next laid-out frame; a page
// of 20 quizzes merged into 500 listed ones with the read ids saved; and the
// questions page laid out again after a turn from landscape to portrait.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Quizzes/Provider/ContentFeedList.h"
#include "app/Quizzes/Provider/QuizInfoProvider.h"
#include "app/Quizzes/QuizFeed/QuizQuestionList_Full.h"
#include "app/Quizzes/QuizFeed/QuizQuestionsPage.h"
#include "app/Quizzes/QuizFeed/QuizTemplates.h"
#include "common/Device.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/BaseInterfaceScript.h"
#include "common/Interface/InterfaceTypes.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "tests/app/Quizzes/QuizPagesSupport.h"

namespace {

using namespace Morvane::Noctilo::Quizzes;
using Morvane::Interface::Control;

// A screen with a root that lays out the interface under it every frame. One for the whole run: the
// player's end takes the app's singletons with it.
struct QuizScreen {
    QuizScreen() {
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Screen::SetSize(1080, 1920);
        Engine::Screen::SetDpi(420);
        Morvane::Device::ResetDPI();
        Morvane::Interface::InterfaceTypes::Register();
        Morvane::ServiceInitializer::ClearAll();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        QuizTemplates::Register();
        player = std::make_unique<Engine::HeadlessPlayer>();
        root = Engine::SceneObject::Create("Root")->AddComponent<Morvane::Noctilo::BaseInterfaceScript>();
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    }
    void Frame() { player->Step(1.0 / 60); }

    std::unique_ptr<Engine::HeadlessPlayer> player;
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
};

QuizScreen& Shared() {
    static QuizScreen* screen = new QuizScreen(); // lives to the end of the run
    Engine::Screen::SetSize(1080, 1920);
    return *screen;
}

// Five answers, the fourth right, and a comment of four blocks: a header, a paragraph, a list item and a
// closing paragraph.
QuizQuestion FiveAnswerQuestion(int n) {
    QuizQuestion q;
    q.Id = "q" + std::to_string(n);
    q.Text = "Which planet has the Great Red Spot?";
    q.AnswerComment = "## Why\n\nThe spot is a storm larger than the Earth.\n\n* Seen since 1831, and shrinking\n\n"
                      "Look for it with a small telescope when Jupiter is high.";
    for (int i = 0; i < 5; ++i) {
        QuizQuestionVariant v;
        v.Id = *q.Id + "-v" + std::to_string(i);
        v.Text = "Answer " + std::to_string(i);
        v.PickedCount = 10 + 7 * i;
        v.IsCorrect = i == 3;
        q.Variants.push_back(v);
    }
    return q;
}

void BM_QuizPickToLaidOutFrame(benchmark::State& state) {
    QuizScreen& screen = Shared();
    auto* list = QuizTemplates::CreateQuestionList(screen.root->sceneObject());
    list->ForcedScaleRecursive(screen.root->PixelScale());
    list->Init(true);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        list->SetQuestion(FiveAnswerQuestion(++n));
        screen.Frame();
        screen.Frame();
        auto* answer = list->Answers()[1];
        state.ResumeTiming();
        answer->_button->OnButtonClick.Raise(answer->_button);
        screen.Frame();
    }
    if (!list->IsSelected || list->CommentViews().size() != 4)
        state.SkipWithError(("a pick with " + std::to_string(list->CommentViews().size()) + " comment blocks").c_str());
    Engine::Object::DestroyImmediate(list->sceneObject());
}
BENCHMARK(BM_QuizPickToLaidOutFrame)->Unit(benchmark::kMillisecond);

// 500 quizzes a day apart; a page of 20 newer ones of which 5 are already listed.
void BM_QuizPageMergedIntoFiveHundred(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("noctilo_quiz_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Morvane::Paths::TemporaryCachePath(folder.string());
    using List = Morvane::Noctilo::ContentFeeds::ContentFeedList<QuizFeedTraits>;
    Morvane::Noctilo::ContentFeeds::ContentFeedService<QuizFeedTraits> service(nullptr);
    List list(service, [] {});
    const auto item = [](int i) {
        Quiz quiz;
        quiz.Id = "quiz-" + std::to_string(i);
        quiz.Content.Title = "Quiz " + std::to_string(i);
        quiz.Date = Morvane::DateTime::FromUnixMilliseconds(1'700'000'000'000LL + i * 86'400'000LL);
        return std::make_shared<const QuizFeedItem>("c" + std::to_string(i), quiz);
    };
    QuizFeedItems listed, page;
    for (int i = 0; i < 500; ++i) listed.push_back(item(i));
    for (int i = 495; i < 515; ++i) page.push_back(item(i));
    const std::optional<QuizFeedItems> delivered = page;
    for (auto _ : state) {
        state.PauseTiming();
        list.SetItems(listed);
        state.ResumeTiming();
        list.Merge(delivered, true);
    }
    if (list.GetItems().size() != 516) state.SkipWithError("the merge lost or doubled quizzes");
    std::filesystem::remove_all(folder);
    Morvane::Paths::ResetForTests();
}
BENCHMARK(BM_QuizPageMergedIntoFiveHundred)->Unit(benchmark::kMicrosecond);

void BM_QuizQuestionsPageLandscapeToPortrait(benchmark::State& state) {
    QuizScreen& screen = Shared();
    bool portrait = true;
    QuizPagesSupport::RecordingFeed feed;
    auto* page = QuizTemplates::CreateQuestionsPage(screen.root->sceneObject());
    page->ForcedScaleRecursive(screen.root->PixelScale());
    page->IsPortrait = [&portrait] { return portrait; };
    page->Init(QuizPagesSupport::SkyQuiz(5, 5), &feed);
    page->SelectPage(std::make_shared<const QuizFeedItem>("c", QuizPagesSupport::SkyQuiz(5, 5)));
    screen.Frame();
    const auto turn = [&](bool toPortrait) {
        portrait = toPortrait;
        Engine::Screen::SetSize(toPortrait ? 1080 : 1920, toPortrait ? 1920 : 1080);
        page->OnOrientationChanged();
        screen.Frame();
    };
    for (auto _ : state) {
        state.PauseTiming();
        turn(false);
        state.ResumeTiming();
        turn(true);
    }
    if (!page->_questionList || page->_questionList->Answers().size() != 3)
        state.SkipWithError("the page shows no question");
    Engine::Object::DestroyImmediate(page->sceneObject());
}
BENCHMARK(BM_QuizQuestionsPageLandscapeToPortrait)->Unit(benchmark::kMillisecond);

} // namespace
