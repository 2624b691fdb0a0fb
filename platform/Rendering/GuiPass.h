#pragma once
#include <functional>

namespace Engine {

// The immediate-mode interface pass: drawing steps run once per frame after
// every camera, in the order they were added, straight into the screen.
// Main thread only.
class GuiPass {
public:
    static int Add(std::function<void()> step);
    static void Remove(int id);
    static void Run();
    static int Count();
};

} // namespace Engine
