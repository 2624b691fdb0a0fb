/*
 * Creating the object runs States::Load; it keeps nothing itself.
 */
#include "app/Initializers/StatesInitializer.h"

#include "app/Objects/Sky/States.h"

namespace Morvane::Noctilo::Initializer {

StatesInitializer::StatesInitializer() { States::Load(); }

} // namespace Morvane::Noctilo::Initializer
