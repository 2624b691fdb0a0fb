#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/Scene/Ref.h"

namespace Engine {
class Transform;
}

namespace Morvane::Interface {
class Control;
class ListItem;
} // namespace Morvane::Interface

namespace Morvane::Noctilo::InfoListRows {

// The rows a card list keeps for reuse.
using Cache = std::vector<Engine::Ref<Interface::ListItem>>;

// A kept row, or a new one from `templatePath` with `made` run on it once;
// none, with a log line naming `owner`, when the template gives no row.
Interface::ListItem* Take(Cache& cache, const char* templatePath, const char* owner,
                          const std::function<void(Interface::ListItem&)>& made);

// Shows a row at the list's origin under `parent`, runs `fill` on it, then
// restyles it and gives it a separator unless it is the last of its section,
// and `height`.
void Place(Interface::ListItem& row, Engine::Transform* parent, bool last, float height,
           const std::function<void(Interface::ListItem&)>& fill);

// Keeps a leaving row while the cache holds fewer than `capacity`; true when
// the row is to be destroyed instead.
bool Release(Cache& cache, std::size_t capacity, Interface::Control* ctrl);

} // namespace Morvane::Noctilo::InfoListRows
