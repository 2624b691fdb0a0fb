#include "platform/Rendering/GuiPass.h"

#include <utility>
#include <vector>

namespace Engine {

namespace {

struct Steps {
    int next = 0;
    std::vector<std::pair<int, std::function<void()>>> list;
};

Steps& S() {
    static Steps s;
    return s;
}

} // namespace

int GuiPass::Add(std::function<void()> step) {
    S().list.emplace_back(++S().next, std::move(step));
    return S().next;
}

void GuiPass::Remove(int id) {
    std::erase_if(S().list, [id](const auto& e) { return e.first == id; });
}

void GuiPass::Run() {
    // A step may add or remove steps: run over a copy.
    auto copy = S().list;
    for (auto& [id, step] : copy)
        if (step) step();
}

int GuiPass::Count() { return static_cast<int>(S().list.size()); }

} // namespace Engine
