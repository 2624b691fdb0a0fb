#pragma once
#include <functional>
#include <string>

namespace Morvane::Markdown {

// Called for each link with its shown text (which it may change) and its url.
using AddPostfixHandler = std::function<void(std::string& text, const std::string& url)>;

// What one parse call hands to every parser of its chain. It travels with the
// call, so parses on different threads or nested caption parses never see
// each other's hook.
struct ParseContext {
    AddPostfixHandler AddPostfix;
};

} // namespace Morvane::Markdown
