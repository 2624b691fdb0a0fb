#pragma once
#include <string>
#include <string_view>

namespace Morvane::MathLib {

class Cryptography {
public:
    // MD5 of the text's ASCII bytes (each UTF-16 unit outside ASCII becomes
    // '?') as 32 lower-case hexadecimal digits. The input is UTF-8.
    static std::string MD5Hash(std::string_view input);
};

} // namespace Morvane::MathLib
