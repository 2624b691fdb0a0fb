/*
 * Shows a row of page dots, one highlighted for the current page. Setting the page count rebuilds
 * the plain dots but keeps the highlighted one, which is made once and merely hidden at zero
 * pages. OnLayout then deals the dots out to the page slots, so a page change moves dots and
 * recreates none.
 */
#include "app/Interface/Tutorial/PageIndicator.h"

#include "common/Interface/Controls/Sprite9.h"
#include "platform/Rendering/Material.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Noctilo {

Interface::Control* PageIndicator::MakeDot(bool active) {
    auto* node = Engine::SceneObject::Create(active ? "PageDotActive" : "PageDotInactive", sceneObject());
    node->SetLayer(sceneObject()->layer());
    auto* dot = node->AddComponent<Interface::Sprite9>();
    dot->material = Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1");
    dot->uv_left = 10, dot->uv_top = 10, dot->uv_width = 4, dot->uv_height = 4;
    dot->uv_size = {64, 64};
    dot->colorTag = active ? "Accent" : "";
    dot->color = active ? Engine::Color(1, 1, 1, 1) : Engine::Color(1, 1, 1, 0.35f);
    if (dot->material) dot->SetMaterial(dot->material);
    dot->DesignSize = {8, 8};
    dot->Anchor = {MIN_SIDE, CENTER};
    return dot;
}

void PageIndicator::DestroyDots() {
    for (auto& dot : hiddenPageIndicators)
        if (dot) Engine::Object::Destroy(dot->sceneObject());
    hiddenPageIndicators.clear();
}

void PageIndicator::pageCount(int value) {
    if (value == m_pageCount) return;
    m_pageCount = value;
    DestroyDots();
    if (value > 0 && !visiblePageIndicator) visiblePageIndicator = MakeDot(true);
    if (visiblePageIndicator) visiblePageIndicator->sceneObject()->SetActive(value > 0);
    // Starts at 1 because the highlighted dot fills one slot: 4 pages need 3 plain dots.
    for (int i = 1; i < value; ++i) hiddenPageIndicators.push_back(MakeDot(false));
}

float PageIndicator::DotX(int i) const {
    // Centres the row on zero: 4 pages sit at -1.5, -0.5, 0.5 and 1.5 times the spacing.
    return space * (static_cast<float>(i) - static_cast<float>(m_pageCount - 1) / 2);
}

void PageIndicator::OnLayout() {
    // Dots are placed from the indicator's centre: a min-side border of (centre + x - half a dot).
    const float half = get_size(true).x / 2;
    std::size_t hidden = 0;
    for (int i = 0; i < m_pageCount; ++i) {
        Interface::Control* dot = nullptr;
        // Plain dots are interchangeable and fill the other slots in order. With page 1 of 3
        // current, they take slots 0 and 2.
        if (i == m_curPage) dot = visiblePageIndicator.get();
        else if (hidden < hiddenPageIndicators.size()) dot = hiddenPageIndicators[hidden++].get();
        if (!dot) continue;
        // With half = 100, spacing 20, 3 pages and dots 8 wide, slot 0 gets 100 - 20 - 4 = 76.
        dot->BorderMin.x = half + DotX(i) - dot->DesignSize.x / 2;
    }
}

void PageIndicator::OnDestroy() {
    DestroyDots();
    Interface::Control::OnDestroy();
}

} // namespace Morvane::Noctilo
