/*
 * Keeps a list of registered objects, measures each against this node's position on every Sort,
 * reorders the list in place and passes each object its index. The reordered list is the starting
 * order of the next pass.
 */
#include "app/CamerasEffects/TransparentSorter.h"

#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"

#include <algorithm>

namespace Morvane::Noctilo {

void TransparentSorter::RegisterComponentType() {
    Engine::ComponentRegistry::Register<TransparentSorter>("Morvane.Noctilo.TransparentSorter");
}

void TransparentSorter::AddObject(ISortHelperObject* object, const std::string& methodName, float shift) {
    if (!object) return;
    // The shift is stored squared because Sort subtracts it from a squared distance: shift 3 at
    // distance 5 sorts as 25 - 9 = 16.
    list.push_back({object, 0.0f, methodName, shift * shift});
}

void TransparentSorter::RemoveObject(ISortHelperObject* object) {
    std::erase_if(list, [object](const SortHelper& h) { return h.go == object; });
}

void TransparentSorter::RemoveObject(ISortHelperObject* object, const std::string& methodName) {
    std::erase_if(list, [&](const SortHelper& h) { return h.go == object && h.methodName == methodName; });
}

void TransparentSorter::Sort() {
    const Engine::Vector3 eye = transform()->position();
    for (SortHelper& h : list) h.sqrMagnitude = (h.go->transform()->position() - eye).sqrMagnitude() - h.shift;
    // Stable, so objects with equal keys keep their order between frames.
    std::stable_sort(list.begin(), list.end(),
                     [](const SortHelper& a, const SortHelper& b) { return a.sqrMagnitude > b.sqrMagnitude; });
    // Index 0 is the farthest.
    for (size_t i = 0; i < list.size(); ++i) list[i].go->OnTransparentSort({static_cast<int>(i)});
}

} // namespace Morvane::Noctilo
