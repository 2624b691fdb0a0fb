/*
 * Holds the GraphQL texts for reading the quiz list, reading one quiz and sending the three
 * mutations. The two queries contain the marker {M} wherever a picture is selected, and
 * WithPictures replaces it with the shared media selection. Each text is a function-local static,
 * built on the first call and then returned by reference, so the references stay valid and the
 * replacement runs once per query.
 */
#include "app/Quizzes/Provider/QuizQueryDetails.h"

#include "common/Services/Media/MediaItemQueryDetails.h"

namespace Morvane::Noctilo::Quizzes {

namespace {

// Puts the shared picture selection where the text says "M".
std::string WithPictures(std::string text) {
    const std::string& pictures = Service::Media::MediaItemQueryDetails::MediaItemContentDetails;
    // The inserted text is four characters longer than the selection, and the search resumes at
    // its closing " }". With a selection of 10 characters, 14 are written and the search goes on
    // 12 past the marker's start. The insert itself is thus never searched, so a marker inside it
    // could not make the loop run for ever.
    for (auto at = text.find("{M}"); at != std::string::npos; at = text.find("{M}", at + pictures.size() + 2))
        text.replace(at, 3, "{ " + pictures + " }");
    return text;
}

} // namespace

// A list entry carries title, picture, date and counts but no questions; those come with
// QuizDetails. The names getQuizList and quizzes are repeated in QuizFeedTraits as kListQuery and
// kListTag, so change them together.
const std::string& QuizQueryDetails::QuizzesDetails() {
    static const std::string text =
        WithPictures("query getQuizList($first: Int, $after: QuizCursor, $before: QuizCursor, $langCode: LangCode) {\n"
                     "  quizzes(first: $first, after: $after, before: $before) {\n"
                     "    totalCount offset\n"
                     "    edges { cursor node { id usersCount questionsNumber avgScore\n"
                     "      content(langCode: $langCode) { title mediaItem {M} } date } }\n"
                     "  }\n"
                     "}");
    return text;
}

// The marker stands in four places here: the quiz, each question, each question's answer and each
// summary.
const std::string& QuizQueryDetails::QuizDetails() {
    static const std::string text =
        WithPictures("query getQuiz($id: QuizID!, $langCode: LangCode) {\n"
                     "  quiz(id: $id) {\n"
                     "    id usersCount questionsNumber avgScore\n"
                     "    content(langCode: $langCode) {\n"
                     "      title text mediaItem {M}\n"
                     "      startButton nextQuestionButton showResultButton restartButton shareMessage\n"
                     "      questions { id text answerComment mediaItem {M} answerMediaItem {M}\n"
                     "        variants { id text answerComment isCorrect pickedCount } }\n"
                     "      summaries { minCorrect title text mediaItem {M} }\n"
                     "    }\n"
                     "    date promoApps { id } shareUrl(langCode: $langCode) showVoteQuestionButtons\n"
                     "  }\n"
                     "}");
    return text;
}

// The selected field, voted, is the key QuizInfoProvider::Mutate looks up in the answer. Renamed
// on one side alone, a successful vote would be logged as an error; picked and saved below are
// tied in the same way.
const std::string& QuizQueryDetails::VoteQuizQuestionDetails() {
    static const std::string text =
        "mutation voteQuizQuestion($input: VoteQuizQuestionInput!) { voteQuizQuestion(input: $input) { voted } }";
    return text;
}

const std::string& QuizQueryDetails::PickQuizQuestionVariantDetails() {
    static const std::string text = "mutation pickQuizQuestionVariant($input: PickQuizQuestionVariantInput!) { "
                                    "pickQuizQuestionVariant(input: $input) { picked } }";
    return text;
}

const std::string& QuizQueryDetails::SaveQuizResultDetails() {
    static const std::string text =
        "mutation saveQuizResult($input: SaveQuizResultInput!) { saveQuizResult(input: $input) { saved } }";
    return text;
}

} // namespace Morvane::Noctilo::Quizzes
