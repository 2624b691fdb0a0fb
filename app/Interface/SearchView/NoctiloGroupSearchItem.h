#pragma once
#include <memory>
#include <string>

#include "app/Interface/SearchView/GroupSearchItem.h"

namespace Morvane::Sky::Satellites {
class Category;
}

namespace Morvane::Noctilo {

// A group row that carries what it acts on: the load-more row of a satellite
// category holds that category.
class NoctiloGroupSearchItem : public GroupSearchItem {
public:
    using GroupSearchItem::GroupSearchItem;

    std::shared_ptr<Sky::Satellites::Category> OptionalParam;
};

} // namespace Morvane::Noctilo
