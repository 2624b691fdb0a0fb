/*
 * Keeps the table of creatable classes as a vector with unique names, searched in order. The table
 * is a function-local static, so it exists by the time the first registration reaches it. Adding a
 * known name replaces its entry in place. Find returns a pointer into the vector, which a later
 * Add or Remove can invalidate.
 */
#include "common/Initializer/ServiceFactory.h"

#include <vector>

namespace Morvane {
namespace {
std::vector<ServiceFactory::Entry>& Table() {
    static std::vector<ServiceFactory::Entry> table;
    return table;
}
} // namespace

void ServiceFactory::Add(Entry entry) {
    for (auto& e : Table()) {
        if (e.name == entry.name) {
            e = std::move(entry);
            return;
        }
    }
    Table().push_back(std::move(entry));
}

const ServiceFactory::Entry* ServiceFactory::Find(std::string_view name) {
    for (auto& e : Table())
        if (e.name == name) return &e;
    return nullptr;
}

// The first match wins when several names share a type.
const ServiceFactory::Entry* ServiceFactory::Find(std::type_index type) {
    for (auto& e : Table())
        if (e.type == type) return &e;
    return nullptr;
}

void ServiceFactory::Remove(std::string_view name) {
    std::erase_if(Table(), [&](const Entry& e) { return e.name == name; });
}

} // namespace Morvane
