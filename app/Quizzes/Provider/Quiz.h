#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Services/Apps/AppInfo.h"
#include "common/Services/Media/MediaItem.h"
#include "common/Utils/DateTime.h"
#include "common/Utils/JsonHelper.h"

namespace Morvane::Apps {
class AppIds;
}

namespace Morvane::Noctilo::Quizzes {

// A quiz record that cannot be read from its JSON node.
class QuizFormatException : public std::runtime_error {
public:
    explicit QuizFormatException(const std::string& message) : std::runtime_error(message) {}
};

enum class VoteValue { LIKE = 0, DISLIKE = 1 };
// "LIKE" or "DISLIKE", as the server spells the value.
const char* VoteValueName(VoteValue value);

struct QuizQuestionVariant {
    std::optional<std::string> Id, Text, AnswerComment;
    bool IsCorrect = false;
    std::int32_t PickedCount = 0;
};

struct QuizQuestion {
    std::optional<std::string> Id, Text, AnswerComment;
    Service::Media::ImageMediaItemPtr Image, AnswerImage;
    std::vector<QuizQuestionVariant> Variants;
};

struct QuizSummary {
    std::int32_t MinCorrect = 0;
    std::optional<std::string> Title, Text;
    Service::Media::ImageMediaItemPtr Image;
};

struct QuizContent {
    std::optional<std::string> Title, Text, StartButton, NextQuestionButton, ShowResultButton, RestartButton,
        ShareMessage;
    Service::Media::ImageMediaItemPtr Image;
    std::vector<QuizQuestion> Questions;
    std::vector<QuizSummary> Summaries;
};

// One quiz as the server sends it; a list quiz carries only its id,
// counters, title, picture and date. Plain value, copied whole.
struct Quiz {
    std::string Id;
    std::int64_t UsersCount = 0;
    std::int32_t QuestionsNumber = 0;
    float AvgScore = 0;
    QuizContent Content;
    DateTime Date;
    std::optional<Apps::AppInfo> PromoApp;
    std::optional<std::string> ShareUrl;
    bool ShowVoteQuestionButtons = false;

    // Throws QuizFormatException or MediaFormatException. The catalogue names
    // the promoted app; without one there is none.
    static Quiz FromJson(const Json* node, const Apps::AppIds* catalogue);
    // The first listed app the catalogue knows that is not this app itself.
    static std::optional<Apps::AppInfo> ChoosePromoApp(const Json* promoApps, const Apps::AppIds* catalogue);
    // The questions a run walks: the smaller of QuestionsNumber and those sent.
    std::size_t PlayableQuestions() const;
    // The summary with the largest MinCorrect not above the score, the later of equals;
    // none when none qualifies.
    const QuizSummary* SummaryFor(int score) const;
};

// A quiz with the list cursor it came with; the default-built item (no
// cursor, no id, the earliest date) stands for more quizzes on the server.
class QuizFeedItem {
public:
    static constexpr const char* UsersCountSuffixes[] = {"", "K", "M", "B", "T"};

    QuizFeedItem() = default;
    QuizFeedItem(std::optional<std::string> cursor, struct Quiz quiz)
        : Cursor(std::move(cursor)), Quiz(std::move(quiz)) {}
    // From an edge {cursor, node}; throws as Quiz::FromJson does.
    static QuizFeedItem FromEdge(const Json& edge, const Apps::AppIds* catalogue);

    const std::string& Id() const { return Quiz.Id; }
    const DateTime& Date() const { return Quiz.Date; }

    // "3.4 / 5" with the culture's decimal separator (the current culture's when none is named).
    static std::string FormatScore(const struct Quiz& quiz, const std::string& cultureName = {});
    // 999 -> "999", 1999 -> "1K", 1,500,000 -> "1M"; the suffix stops at T.
    static std::string FormatUsersCount(std::int64_t count);

    std::optional<std::string> Cursor;
    struct Quiz Quiz;
};

using QuizFeedItemPtr = std::shared_ptr<const QuizFeedItem>;
using QuizFeedItems = std::vector<QuizFeedItemPtr>;

} // namespace Morvane::Noctilo::Quizzes
