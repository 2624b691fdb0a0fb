#pragma once
#include <string>

namespace Morvane {

// Random (version 4) identifiers from the kernel's generator, so that they
// are unguessable, in the 36-character lower-case hyphenated form.
class Guid {
public:
    static std::string NewGuid();
};

} // namespace Morvane
