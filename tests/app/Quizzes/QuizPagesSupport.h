/*
 * Stands in for the quiz feed and builds a sample quiz, so that page tests run without a server.
 * Calls from the pages end up as strings or counters in public fields, which a test compares after
 * its taps. What the pages read, such as the items and the update flag, a test sets beforehand in
 * the same object. A load with a completion handler stays open until the test calls the stored
 * handler, which lets it look at the waiting state first. The ids SkyQuiz gives, such as "sky-1"
 * and "q1-1", reappear in the recorded strings, as in "sky-1/q1-1".
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "app/Quizzes/Provider/IQuizFeedProvider.h"

namespace QuizPagesSupport {

using namespace Morvane::Noctilo::Quizzes;

// A quiz feed that records what the pages send and answers loads by hand.
class RecordingFeed : public IQuizFeedProvider {
public:
    // Entries are joined with slashes: quiz/variant for picks, quiz/question/vote for votes and
    // quiz/score for results. Indexes in loads and pending can differ, since a load without a
    // handler adds to loads alone.
    std::vector<std::string> picks, votes, results, loads, refreshed, marked;
    std::vector<IQuizInfoProvider::LoadCompletionHandler> pending;
    QuizFeedItems items;
    QuizFeedItemPtr more;
    int newCount = 0, markAll = 0;
    bool updating = false;

    const QuizFeedItems& Items() const override { return items; }
    QuizFeedItemPtr FindMoreQuizzes() const override { return more; }
    int NewItemCount() const override { return newCount; }
    bool IsUpdating() const override { return updating; }
    QuizFeedItemPtr QuizFeedItem(const std::string& id) const override {
        // The load-more entry sits in items too but is no quiz, so it is passed over before its id
        // is asked for. An unknown id gives null.
        for (const auto& item : items)
            if (item != more && item->Id() == id) return item;
        return nullptr;
    }
    void Load() override {}
    void Load(const std::string& id, IQuizInfoProvider::LoadCompletionHandler completion) override {
        loads.push_back(id);
        pending.push_back(std::move(completion));
    }
    void Load(const std::string& id) override { loads.push_back(id); }
    // Read means listed in marked, whether a page or the test put the id there. MarkAllAsRead only
    // counts its calls and changes no item's state.
    bool IsItemRead(const QuizFeedItemPtr& item) const override {
        return std::find(marked.begin(), marked.end(), item->Id()) != marked.end();
    }
    void VoteQuizQuestion(const std::string& quiz, const std::string& question, VoteValue vote) override {
        votes.push_back(quiz + "/" + question + "/" + VoteValueName(vote));
    }
    void PickQuestionVariant(const std::string& quiz, const std::string& variant) override {
        picks.push_back(quiz + "/" + variant);
    }
    void SaveResult(const std::string& quiz, int result) override {
        results.push_back(quiz + "/" + std::to_string(result));
    }
    void MarkAsRead(const QuizFeedItemPtr& item) override { marked.push_back(item->Id()); }
    void MarkAllAsRead() override { ++markAll; }
    void RefreshItems(const std::string& cursor) override { refreshed.push_back(cursor); }
};

// A quiz of the sky with `sent` questions of three answers each, the second right.
inline Quiz SkyQuiz(int questionsNumber, int sent) {
    // The two counts are independent: SkyQuiz(7, 2) announces seven questions and carries two,
    // which is how tests get a quiz that was cut short.
    Quiz quiz;
    quiz.Id = "sky-1";
    quiz.QuestionsNumber = questionsNumber;
    quiz.UsersCount = 40;
    quiz.ShowVoteQuestionButtons = true;
    quiz.Content.Title = "Planets";
    quiz.Content.NextQuestionButton = "Next question";
    quiz.Content.ShowResultButton = "Show result";
    static const char* const kTexts[] = {"Which planet is the largest?",    "Which planet has the longest day?",
                                         "Which planet is the hottest?",    "Which planet has the most moons?",
                                         "Which planet spins on its side?", "Which planet is the densest?",
                                         "Which planet is the coldest?"};
    for (int i = 0; i < sent; ++i) {
        QuizQuestion q;
        q.Id = "q" + std::to_string(i + 1);
        // The remainder keeps the index inside the seven texts; an eighth question would repeat
        // the first.
        q.Text = kTexts[i % 7];
        q.AnswerComment = "The answer, with a [link](https://example.org/" + std::to_string(i) + ").";
        for (int v = 0; v < 3; ++v) {
            QuizQuestionVariant variant;
            // Variant ids build on the question's id, which must be set by now: "q3-2" is the
            // third answer of the third question.
            variant.Id = *q.Id + "-" + std::to_string(v);
            variant.Text = std::string("Answer ") + static_cast<char>('A' + v);
            variant.IsCorrect = v == 1;
            // Counts of 10, 20 and 30 give each answer a different share.
            variant.PickedCount = 10 * (v + 1);
            q.Variants.push_back(variant);
        }
        quiz.Content.Questions.push_back(q);
    }
    return quiz;
}

} // namespace QuizPagesSupport
