#pragma once
#include <utility>
#include <vector>

#include "common/Interface/Search/SearchItem.h"
#include "platform/Core/Event.h"

namespace Morvane::Interface {

class IExternalSearchSource;

// The "results arrived" event of an outside search; it also tells whether
// anyone listens, since a fan-out answers only when someone does.
class SearchFoundEvent {
public:
    using Handler = Engine::Event<IExternalSearchSource*, const SearchItemList&>::Handler;

    int Add(Handler handler) {
        const int id = event_.Add(std::move(handler));
        ids_.push_back(id);
        return id;
    }
    void Remove(int id) {
        std::erase(ids_, id);
        event_.Remove(id);
    }
    bool Empty() const { return ids_.empty(); }
    void Invoke(IExternalSearchSource* source, const SearchItemList& items) const { event_.Invoke(source, items); }

private:
    Engine::Event<IExternalSearchSource*, const SearchItemList&> event_;
    std::vector<int> ids_;
};

} // namespace Morvane::Interface
