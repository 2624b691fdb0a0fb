/*
 * Turns parsed Markdown blocks into views under a list and lays them out from top to bottom.
 * CreateQuizBlockViews makes the hidden views and asks QuizBlockSpacer for each top space,
 * StackQuizBlockViews sizes and places them, and QuizBlockViewsHeight adds up the result. Stack
 * again when the width changes, and read the total height after that.
 */
#include "app/Quizzes/QuizFeed/QuizBlockViews.h"

#include <algorithm>

#include "app/Quizzes/QuizFeed/QuizLook.h"
#include "common/Interface/NewsFeedView/Blocks/BlockProvider.h"
#include "common/Markdown/Blocks/HeaderBlock.h"
#include "common/Markdown/Blocks/OrderedListBlock.h"
#include "common/Markdown/Blocks/UnorderedListBlock.h"
#include "platform/Scene/Template.h"

namespace Morvane::Noctilo::Quizzes {

using Interface::NewsFeed::InfoBlock;

// Gaps are not added up: the largest that applies wins. With the default spacing, a level 2 header
// gets 24, a paragraph after it 8, a list after that 16, a second list block 6 and the text
// following it 16. The flags describe the previous block, so one spacer must see a text's blocks
// in order, and a new text needs a new spacer.
float QuizBlockSpacer::Next(const Markdown::IBlock& block) {
    const auto* header = dynamic_cast<const Markdown::HeaderBlock*>(&block);
    float top = 0;
    // Every level other than 2 takes the level 3 space.
    if (header) top = header->Level == 2 ? spacing_.beforeH2 : spacing_.beforeH3;
    if (wasHeader_) top = std::max(top, spacing_.betweenHeaderAndText);
    const bool list = !header && (dynamic_cast<const Markdown::OrderedListBlock*>(&block) ||
                                  dynamic_cast<const Markdown::UnorderedListBlock*>(&block));
    // True on entering and on leaving a list, so the wider space stands on both sides of it.
    if (list != wasList_) top = std::max(top, spacing_.aroundList);
    else if (list) top = std::max(top, spacing_.inList);
    wasHeader_ = header != nullptr;
    wasList_ = list;
    return top;
}

std::vector<InfoBlock*> CreateQuizBlockViews(Interface::Control& list, const Markdown::Blocks& blocks,
                                             const QuizTextSpacing& spacing,
                                             const std::function<void(Interface::NewsFeed::TextInfoBlock&)>& textView) {
    std::vector<InfoBlock*> views;
    QuizBlockSpacer spacer(spacing);
    for (const auto& block : blocks) {
        auto original = Interface::NewsFeed::BlockProvider::Template(
            block.get(), Interface::NewsFeed::BlockProvider::TemplateType::Quizzes);
        InfoBlock* view =
            original ? Engine::Instantiate(original, list.transform())->GetComponent<InfoBlock>() : nullptr;
        if (!view) {
            // The null keeps views in step with blocks, index for index. The spacer is not asked,
            // so the next block is spaced against the last one that has a view.
            views.push_back(nullptr);
            continue;
        }
        view->ForcedScaleRecursive(list.forcedScale);
        if (auto* text = dynamic_cast<Interface::NewsFeed::TextInfoBlock*>(view); text && textView) textView(*text);
        QuizLook::ApplyStyles(view->sceneObject());
        view->TopSpace(spacer.Next(*block));
        view->SetActive(false);
        view->Init(block.get());
        views.push_back(view);
    }
    return views;
}

void StackQuizBlockViews(const std::vector<InfoBlock*>& views, float width, float height) {
    InfoBlock* previous = nullptr;
    for (auto* view : views) {
        if (!view) continue;
        if (auto* text = dynamic_cast<Interface::NewsFeed::TextInfoBlock*>(view)) text->UpdateTextMaterial();
        // Sized before anything is placed on it: the next round reads this view's Height() to find
        // its own position.
        view->UpdateSize(width, height);
        // The offset accumulates from view to view. If the first stands at 0 and is 40 high, the
        // second goes to 40, and with a height of 24 it puts the third at 64. The first view keeps
        // its own offset.
        if (previous) view->BorderMax.y = previous->BorderMax.y + previous->Height();
        previous = view;
    }
}

// Sums heights alone, so an offset set on the first view is not counted.
float QuizBlockViewsHeight(const std::vector<InfoBlock*>& views) {
    float sum = 0;
    for (auto* view : views)
        if (view) sum += view->Height();
    return sum;
}

} // namespace Morvane::Noctilo::Quizzes
