/*
 * Builds quiz values from JSON and formats their numbers for display. FromEdge hands the node to
 * FromJson, which reads downwards through the content to questions, variants and summaries. Most
 * fields are lenient: a missing or wrongly typed one becomes none, zero, false or an empty list. A
 * missing id, an unreadable date or a present picture that cannot be read throws instead, and the
 * exception abandons the whole quiz, not just the part being read.
 */
#include "app/Quizzes/Provider/Quiz.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "common/Services/Apps/AppIds.h"
#include "common/Services/NewsFeed/NewsFeedDate.h"
#include "platform/Text/CultureInfo.h"

namespace Morvane::Noctilo::Quizzes {

using Service::Media::ImageMediaItem;
using Service::Media::ImageMediaItemPtr;

namespace {

// Accepts a null node, so lookups can be nested without checks; JSON null counts as absent. The
// result points into the caller's tree and lives no longer than it.
const Json* Member(const Json* node, const char* key) {
    if (!node || !node->is_object()) return nullptr;
    auto it = node->find(key);
    return it == node->end() || it->is_null() ? nullptr : &*it;
}

// An empty string is returned as a value, not as none, so a caller that needs content must test
// for both.
std::optional<std::string> Text(const Json* node, const char* key) {
    const Json* v = Member(node, key);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

// Zero stands for a missing or unreadable number as well as for a sent 0.
std::int32_t Int32(const Json* node, const char* key) {
    auto v = JsonHelper::ParseInt(Member(node, key));
    return v.value_or(0);
}

// Requires a real JSON boolean: 1 or "true" reads as false.
bool Bool(const Json* node, const char* key) {
    const Json* v = Member(node, key);
    return v && v->is_boolean() && v->get<bool>();
}

// A present picture must read; its failure fails the quiz.
ImageMediaItemPtr Picture(const Json* node, const char* key) {
    const Json* v = Member(node, key);
    if (!v) return nullptr;
    return std::make_shared<const ImageMediaItem>(v);
}

// Keeps the order and number of the elements: a null or non-object element still yields a record,
// with empty fields. An exception from read discards the list.
template <class T, class Read>
std::vector<T> List(const Json* node, const char* key, Read read) {
    std::vector<T> out;
    const Json* v = Member(node, key);
    if (!v || !v->is_array()) return out;
    for (const Json& element : *v) out.push_back(read(&element));
    return out;
}

QuizQuestionVariant ReadVariant(const Json* node) {
    QuizQuestionVariant v;
    v.Id = Text(node, "id");
    v.Text = Text(node, "text");
    v.AnswerComment = Text(node, "answerComment");
    v.IsCorrect = Bool(node, "isCorrect");
    v.PickedCount = Int32(node, "pickedCount");
    return v;
}

QuizQuestion ReadQuestion(const Json* node) {
    QuizQuestion q;
    q.Id = Text(node, "id");
    q.Text = Text(node, "text");
    q.AnswerComment = Text(node, "answerComment");
    q.Image = Picture(node, "mediaItem");
    q.AnswerImage = Picture(node, "answerMediaItem");
    q.Variants = List<QuizQuestionVariant>(node, "variants", ReadVariant);
    return q;
}

QuizSummary ReadSummary(const Json* node) {
    QuizSummary s;
    s.MinCorrect = Int32(node, "minCorrect");
    s.Title = Text(node, "title");
    s.Text = Text(node, "text");
    s.Image = Picture(node, "mediaItem");
    return s;
}

QuizContent ReadContent(const Json* node) {
    QuizContent c;
    c.Title = Text(node, "title");
    c.Text = Text(node, "text");
    c.Image = Picture(node, "mediaItem");
    c.StartButton = Text(node, "startButton");
    c.NextQuestionButton = Text(node, "nextQuestionButton");
    c.ShowResultButton = Text(node, "showResultButton");
    c.RestartButton = Text(node, "restartButton");
    c.ShareMessage = Text(node, "shareMessage");
    c.Questions = List<QuizQuestion>(node, "questions", ReadQuestion);
    c.Summaries = List<QuizSummary>(node, "summaries", ReadSummary);
    return c;
}

std::string DecimalSeparator(const std::string& cultureName) {
    const std::string name = cultureName.empty() ? Engine::CultureInfo::CurrentCulture().Name() : cultureName;
    if (name.empty()) return ".";
    UErrorCode status = U_ZERO_ERROR;
    // ICU calls do nothing once status holds a failure, so the single check below covers both the
    // tag and the symbols.
    icu::DecimalFormatSymbols symbols(icu::Locale::forLanguageTag(name, status), status);
    if (U_FAILURE(status)) return ".";
    std::string out;
    symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(out);
    return out.empty() ? "." : out;
}

} // namespace

const char* VoteValueName(VoteValue value) { return value == VoteValue::LIKE ? "LIKE" : "DISLIKE"; }

Quiz Quiz::FromJson(const Json* node, const Apps::AppIds* catalogue) {
    Quiz q;
    auto id = Text(node, "id");
    if (!id || id->empty()) throw QuizFormatException("Id is empty");
    q.Id = *id;
    // Counts of players can pass 2^31.
    if (const Json* users = Member(node, "usersCount"))
        q.UsersCount = std::max<std::int64_t>(0, JsonHelper::GetLong(*users).value_or(0));
    q.QuestionsNumber = std::max(0, Int32(node, "questionsNumber"));
    q.AvgScore = JsonHelper::ParseFloat(Member(node, "avgScore")).value_or(0.0f);
    // NaN or infinity would otherwise be printed as text in the score.
    if (!std::isfinite(q.AvgScore)) q.AvgScore = 0;
    q.Content = ReadContent(Member(node, "content"));
    auto date = Text(node, "date");
    auto parsed = date ? Service::NewsFeed::NewsFeedDate::Parse(*date) : std::nullopt;
    if (!parsed) throw QuizFormatException("Date is empty");
    q.Date = *parsed;
    q.PromoApp = ChoosePromoApp(Member(node, "promoApps"), catalogue);
    q.ShareUrl = Text(node, "shareUrl");
    q.ShowVoteQuestionButtons = Bool(node, "showVoteQuestionButtons");
    return q;
}

// The running app must be known, since without its scheme it could not be ruled out as its own
// promotion. Apps are compared by BaseScheme rather than by id, so an entry with another id but
// the same scheme is skipped too.
std::optional<Apps::AppInfo> Quiz::ChoosePromoApp(const Json* promoApps, const Apps::AppIds* catalogue) {
    if (!promoApps || !promoApps->is_array() || !catalogue) return std::nullopt;
    const auto self = catalogue->SelfApp();
    if (!self) return std::nullopt;
    for (const Json& entry : *promoApps) {
        auto id = Text(&entry, "id");
        if (!id) continue;
        auto app = catalogue->AppById(*id);
        if (app && app->BaseScheme != self->BaseScheme) return app;
    }
    return std::nullopt;
}

std::size_t Quiz::PlayableQuestions() const {
    // Clamped before the cast, because a negative number would turn into a huge size. With 3
    // questions sent, a QuestionsNumber of 5 gives 3 and one of -1 gives 0.
    return std::min(Content.Questions.size(), static_cast<std::size_t>(std::max(0, QuestionsNumber)));
}

// The result points into this quiz's Summaries, so it must not outlive the quiz or a change to
// that list.
const QuizSummary* Quiz::SummaryFor(int score) const {
    // Ties go to the later summary; a negative minimum never qualifies.
    const QuizSummary* best = nullptr;
    int bestMin = 0;
    for (const auto& s : Content.Summaries) {
        // With minimums 0, 3, 3, 5 and a score of 4, the 0 is taken first, then each 3 in turn,
        // and the 5 is out of reach, so the second 3 wins.
        if (s.MinCorrect <= score && s.MinCorrect >= bestMin) {
            best = &s;
            bestMin = s.MinCorrect;
        }
    }
    return best;
}

QuizFeedItem QuizFeedItem::FromEdge(const Json& edge, const Apps::AppIds* catalogue) {
    if (!edge.is_object()) throw QuizFormatException("Edge is not an object");
    // An edge without a node passes null on, and FromJson then throws for the empty id.
    return QuizFeedItem(Text(&edge, "cursor"), Quiz::FromJson(Member(&edge, "node"), catalogue));
}

std::string QuizFeedItem::FormatScore(const struct Quiz& quiz, const std::string& cultureName) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(quiz.AvgScore));
    std::string number = buffer;
    // Only the first dot is replaced: 3.44 of 5 questions with a comma culture becomes "3,4 / 5".
    // If the C locale already printed another separator, the text stays as it is.
    if (auto dot = number.find('.'); dot != std::string::npos) number.replace(dot, 1, DecimalSeparator(cultureName));
    return number + " / " + std::to_string(quiz.QuestionsNumber);
}

std::string QuizFeedItem::FormatUsersCount(std::int64_t count) {
    std::size_t suffix = 0;
    const std::size_t last = std::size(UsersCountSuffixes) - 1;
    // Whole division cuts off rather than rounds: 1,999,999 becomes 1999, then 1, giving "1M". The
    // bound on suffix keeps the index inside the table, so 10^15 is shown as "1000T".
    while (count >= 1000 && suffix < last) {
        count /= 1000;
        ++suffix;
    }
    return std::to_string(count) + UsersCountSuffixes[suffix];
}

} // namespace Morvane::Noctilo::Quizzes
