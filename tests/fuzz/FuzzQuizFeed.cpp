// The quiz and infographics list pages and single answers as the server sends them.
#include "FuzzSupport.h"

#include <string_view>

#include "app/Interface/Infographics/Provider/InfographicsInfoProvider.h"
#include "app/Quizzes/Provider/QuizInfoProvider.h"
#include "platform/Core/JsonReader.h"

using namespace Morvane::Noctilo;

namespace {

// A single answer is read as the node of an edge, as the service wraps it.
template <class Item>
void ReadSingle(const Morvane::Json& node, Item (*fromEdge)(const Morvane::Json&)) {
    // The input {"id":1} is passed on as {"node":{"id":1}}.
    Morvane::Json edge = Morvane::Json::object();
    edge["node"] = node;
    // Any std::exception counts as a refusal of the node. ParseData has no such guard, so an
    // exception leaving it ends the run.
    try {
        (void)fromEdge(edge);
    } catch (const std::exception&) {
    }
}

} // namespace

// Reads one parsed tree four ways: as a list page and as a single answer, first for quizzes and
// then for infographics.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    auto node =
        Engine::JsonReader::Parse<Morvane::Json>(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!node) return 0;
    {
        ContentFeeds::ContentFeedService<Quizzes::QuizFeedTraits> service(nullptr);
        // A page that gives no items skips only this loop; the single read below still runs. A
        // quiz without questions asks SummaryFor about 0.
        if (auto items = service.ParseData(&*node)) {
            for (const auto& item : *items) {
                (void)item->Quiz.PlayableQuestions();
                (void)item->Quiz.SummaryFor(static_cast<int>(item->Quiz.Content.Questions.size()));
                (void)Quizzes::QuizFeedItem::FormatUsersCount(item->Quiz.UsersCount);
            }
        }
        ReadSingle<Quizzes::QuizFeedItem>(*node, &Quizzes::QuizFeedTraits::FromEdge);
    }
    {
        ContentFeeds::ContentFeedService<Infographics::InfographicsFeedTraits> service(nullptr);
        (void)service.ParseData(&*node);
        ReadSingle<Infographics::InfographicsFeedItem>(*node, &Infographics::InfographicsFeedTraits::FromEdge);
    }
    return 0;
}
