/*
 * Keeps a shared list of listeners under numeric ids and calls them in the order they were added.
 */
#include "platform/Rendering/CameraPostRender.h"

#include <utility>
#include <vector>

namespace Engine {

namespace {
std::vector<std::pair<int, std::function<void(Camera&)>>>& Listeners() {
    static std::vector<std::pair<int, std::function<void(Camera&)>>> listeners;
    return listeners;
}
} // namespace

int CameraPostRender::Add(std::function<void(Camera&)> listener) {
    static int next = 0;
    // Ids start at 1, so 0 is not handed out.
    Listeners().emplace_back(++next, std::move(listener));
    return next;
}

void CameraPostRender::Remove(int id) {
    std::erase_if(Listeners(), [id](const auto& l) { return l.first == id; });
}

void CameraPostRender::Raise(Camera& camera) {
    // A copy: a listener may draw another camera or remove itself.
    const auto listeners = Listeners();
    // A listener removed during this loop is still called this time; one added waits for the next
    // camera.
    for (const auto& l : listeners) l.second(camera);
}

} // namespace Engine
