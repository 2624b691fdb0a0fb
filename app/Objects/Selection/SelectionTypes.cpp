/*
 * Hands five component types to the component registry through each one's own
 * RegisterComponentType, so a type added to this group needs a line here as well as its own
 * method.
 */
#include "app/Objects/Selection/SelectionTypes.h"

#include "app/Objects/Selection/PointerArrow.h"
#include "app/Objects/Selection/SelectionMarkScript.h"
#include "app/Objects/Selection/SelectionScript.h"
#include "app/Objects/Selection/SpotterButtonScript.h"
#include "app/Objects/Selection/TelRad.h"

namespace Morvane::Noctilo {

void SelectionTypes::Register() {
    SelectionScript::RegisterComponentType();
    SelectionMarkScript::RegisterComponentType();
    PointerArrow::RegisterComponentType();
    TelRad::RegisterComponentType();
    SpotterButtonScript::RegisterComponentType();
}

} // namespace Morvane::Noctilo
