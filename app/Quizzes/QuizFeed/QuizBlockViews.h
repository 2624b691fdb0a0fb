#pragma once
#include <functional>
#include <vector>

#include "common/Interface/NewsFeedView/Blocks/InfoBlock.h"
#include "common/Interface/NewsFeedView/Blocks/TextInfoBlock.h"
#include "common/Markdown/Blocks/IBlock.h"

namespace Morvane::Noctilo::Quizzes {

// The spaces of a quiz text, in points, set by the list's template.
struct QuizTextSpacing {
    float aroundList = 16, inList = 6, betweenHeaderAndText = 8, beforeH2 = 24, beforeH3 = 16;
};

// The top space of each shown block of a quiz text, given in order; a block
// left out (no view) is never passed, so it moves nothing.
class QuizBlockSpacer {
public:
    explicit QuizBlockSpacer(const QuizTextSpacing& spacing) : spacing_(spacing) {}
    float Next(const Markdown::IBlock& block);

private:
    QuizTextSpacing spacing_;
    bool wasHeader_ = false, wasList_ = false;
};

// The block views of a quiz text under one list, hidden until the list shows
// them. `textView` runs for each text view before the views are styled.
// Entries stay null for blocks without a view template.
std::vector<Interface::NewsFeed::InfoBlock*>
CreateQuizBlockViews(Interface::Control& list, const Markdown::Blocks& blocks, const QuizTextSpacing& spacing,
                     const std::function<void(Interface::NewsFeed::TextInfoBlock&)>& textView);

// Each view sized to (width, height) and stacked under the one before.
void StackQuizBlockViews(const std::vector<Interface::NewsFeed::InfoBlock*>& views, float width, float height);

// The sum of the views' heights; 0 without any.
float QuizBlockViewsHeight(const std::vector<Interface::NewsFeed::InfoBlock*>& views);

} // namespace Morvane::Noctilo::Quizzes
