#pragma once

namespace Morvane {

// Marks a one-instance service: the registry's creation walk obtains it
// through the type's Instance instead of constructing it.
class ISingleton {
public:
    virtual ~ISingleton() = default;
};

} // namespace Morvane
