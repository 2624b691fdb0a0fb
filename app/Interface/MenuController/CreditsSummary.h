#pragma once
#include <string>

namespace Morvane::Noctilo::Menu {

// The credits page's text, made from the credits file the catalogue build
// writes: each source with its licence and use, the constellation artist, and
// the deep-sky pictures' authors with the pictures each made. The verbatim
// licence texts stay in the file, whose path the page names.
class CreditsSummary {
public:
    // "" when the text holds no source.
    static std::string FromText(const std::string& credits);
    // The shipped file's summary and where the full file lies; "" without one.
    static std::string Shipped();
};

} // namespace Morvane::Noctilo::Menu
