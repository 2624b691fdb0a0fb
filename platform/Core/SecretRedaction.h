#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Masks what may be a secret in text bound for a log, a crash report or
// analytics, by its shape rather than by a list of known names: the value of
// any link parameter whose name holds "token", "key", "secret", "password",
// "code" or "auth" in any case, and every e-mail address.
class SecretRedaction {
public:
    // What a masked parameter value and a masked address become.
    static constexpr std::string_view kMaskedValue = "***";
    static constexpr std::string_view kMaskedAddress = "***@***";

    // Whether a parameter of this name carries a secret.
    static bool IsSecretName(std::string_view name);
    // The text with those values and addresses masked. A parameter is a name
    // and "=" after "?", "&", ";", "/", "#", a space or the start; its value
    // runs to the next of those separators. Percent-encoded links inside a
    // value ("%3F", "%26", "%3D", "%40") are read the same way.
    static std::string Text(std::string_view text);
};

} // namespace Engine
