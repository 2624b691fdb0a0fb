#pragma once
#include <string>
#include <vector>

#include "app/Quizzes/QuizFeed/QuizBlockViews.h"
#include "common/Interface/Controls/ListControl.h"
#include "common/Interface/Controls/SpriteText.h"

namespace Morvane::Service::NewsFeed {
class INewsFeedProvider;
}

namespace Morvane::Noctilo::Quizzes {

// A quiz text written in Markdown (an introduction, a summary) as a
// scrolling list of block views from the quiz templates. Links to news the
// app does not hold are marked as leading out, as external links are.
// Main thread.
class QuizMarkdownList : public Interface::ListControl {
public:
    QuizTextSpacing spacing;
    Interface::SpriteText::HrefEvent OpenHref;
    Service::NewsFeed::INewsFeedProvider* _newsFeedProvider = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void SetText(const std::string& text);
    void CreateBlocks(const std::string& text);
    void DestroyBlocks();
    void SetSize(float width, float height);
    float Height() const { return QuizBlockViewsHeight(_infoBlockViews); }
    const std::vector<Interface::NewsFeed::InfoBlock*>& BlockViews() const { return _infoBlockViews; }

    // ListControl
    int ItemCount(int) override { return static_cast<int>(_infoBlockViews.size()); }
    Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Control*, int, int) override { return false; }
    float GetItemSpace(int section, int index) override;

private:
    Markdown::Blocks _infoBlocks;
    std::vector<Interface::NewsFeed::InfoBlock*> _infoBlockViews;
    std::vector<std::pair<Interface::NewsFeed::TextInfoBlock*, int>> hrefSubscriptions_;
};

} // namespace Morvane::Noctilo::Quizzes
