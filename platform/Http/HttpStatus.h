#pragma once
#include <string>

namespace Engine {

// The standard status codes: their reason phrases ("Not Found") and the
// identifier-style names analytics reports use ("NotFound").
class HttpStatus {
public:
    // Empty for a code without a standard phrase.
    static std::string ReasonPhrase(long code);
    // The name, or the code in decimal when it has none.
    static std::string Name(long code);
    // "404 Not Found"; the code alone when it has no phrase.
    static std::string ErrorText(long code);
};

} // namespace Engine
