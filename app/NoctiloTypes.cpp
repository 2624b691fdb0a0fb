#include "app/NoctiloTypes.h"

#include "app/LoadingScreen/LoadingControl.h"
#include "app/LoadingScreen/NXRunApplication.h"
#include "common/Initializer/CommonServiceClasses.h"
#include "common/Initializer/Scene/RunApplication.h"
#include "common/Interface/InterfaceTypes.h"
#include "platform/Rendering/RenderingComponents.h"

namespace Morvane::Noctilo {

void NoctiloTypes::Register() {
    Engine::RegisterRenderingComponents();
    CommonServiceClasses::Register();
    Interface::InterfaceTypes::Register();
    RunApplication::RegisterComponentType();
    NXRunApplication::RegisterComponentType();
    LoadingControl::RegisterComponentType();
}

} // namespace Morvane::Noctilo
