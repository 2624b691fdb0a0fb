#pragma once
#include "app/CamerasEffects/ISortHelperObject.h"
#include "platform/Scene/Component.h"

#include <string>
#include <vector>

namespace Morvane::Noctilo {

// On a camera's node: before the camera culls, orders its registered
// transparent objects by squared distance from the camera (less each entry's
// squared shift), farthest first, and tells each its place. Objects must stay
// alive while registered. Main thread only.
class TransparentSorter : public Engine::Component {
public:
    struct SortHelper {
        ISortHelperObject* go = nullptr;
        float sqrMagnitude = 0;
        std::string methodName;
        float shift = 0; // squared
    };

    std::vector<SortHelper> list;

    static void RegisterComponentType();
    void AddObject(ISortHelperObject* object, const std::string& methodName) { AddObject(object, methodName, 0.0f); }
    // A shift s brings the object s units nearer in the order.
    void AddObject(ISortHelperObject* object, const std::string& methodName, float shift);
    void RemoveObject(ISortHelperObject* object);
    void RemoveObject(ISortHelperObject* object, const std::string& methodName);
    // The ordering step, also run before every cull.
    void Sort();

    void OnPreCull() override { Sort(); }
};

} // namespace Morvane::Noctilo
