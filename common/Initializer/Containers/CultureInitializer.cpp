#include "common/Initializer/Containers/CultureInitializer.h"

#include <clocale>
#include <locale>

namespace Morvane::Initializer {

CultureInitializer::CultureInitializer() {
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

} // namespace Morvane::Initializer
