#pragma once
#include <vector>

#include "common/Interface/Controls/Control.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Noctilo {

// The row of dots under the tutorial: one bright dot at the current slide and
// dim ones at the others, `space` design units apart, centred. Main thread.
class PageIndicator : public Interface::Control {
public:
    std::vector<Engine::Ref<Interface::Control>> hiddenPageIndicators;
    Engine::Ref<Interface::Control> visiblePageIndicator;
    float space = 16;

    int pageCount() const { return m_pageCount; }
    void pageCount(int value);
    int curPage() const { return m_curPage; }
    void curPage(int value) { m_curPage = value; }
    // The x of dot i of n, in pixels from the centre.
    float DotX(int i) const;

    void OnLayout() override;
    void OnDestroy() override;

private:
    Interface::Control* MakeDot(bool active);
    void DestroyDots();
    int m_pageCount = 0, m_curPage = 0;
};

} // namespace Morvane::Noctilo
