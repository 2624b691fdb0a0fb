#pragma once
#include <optional>
#include <string>

#include "common/Utils/Event.h"

namespace Morvane::Noctilo::InfoView {

// One quiz of the quiz feed, as far as the info card needs it.
struct QuizFeedItem {
    std::string id;
    std::string title;
};

// The quiz feed as the info view reads it: a cache of single quizzes loaded by id. Main thread.
class IQuizFeedProvider {
public:
    virtual ~IQuizFeedProvider() = default;
    // The cached quiz; none when it has not been loaded.
    virtual std::optional<QuizFeedItem> CachedItem(const std::string& id) const = 0;
    // Starts loading one quiz; SingleItemLoaded reports the outcome.
    virtual void Load(const std::string& id) = 0;
    Event<bool> SingleItemLoaded;
};

} // namespace Morvane::Noctilo::InfoView
