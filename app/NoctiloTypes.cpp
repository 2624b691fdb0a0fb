#include "app/NoctiloTypes.h"

#include "app/Interface/SkyInputRouter.h"
#include "app/LoadingScreen/LoadingControl.h"
#include "app/LoadingScreen/NXRunApplication.h"
#include "app/Objects/Lines/CardinalPoints.h"
#include "app/Objects/Lines/StaticLine.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/NoctiloStarsScript.h"
#include "app/Objects/Sky/SkyDome.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Initializer/CommonServiceClasses.h"
#include "common/Initializer/Scene/RunApplication.h"
#include "common/Interface/Alerts/AlertTypes.h"
#include "common/Interface/Controls/WebView/WebViewTypes.h"
#include "common/Interface/InterfaceTypes.h"
#include "platform/Rendering/RenderingComponents.h"
#include "sky/Objects/Stars/StarMesh.h"
#include "sky/Objects/Stars/StarSelectedSceneObject.h"
#include "sky/Objects/Stars/StarTrails.h"
#include "starspotter/StarSpotterServiceClasses.h"

namespace Morvane::Noctilo {

void NoctiloTypes::Register() {
    Engine::RegisterRenderingComponents();
    CommonServiceClasses::Register();
    StarSpotter::StarSpotterServiceClasses::Register();
    Interface::InterfaceTypes::Register();
    Interface::Alerts::AlertTypes::Register();
    Interface::WebViewTypes::Register();
    RunApplication::RegisterComponentType();
    NXRunApplication::RegisterComponentType();
    LoadingControl::RegisterComponentType();
    Sky::StarsScript::RegisterComponentType();
    Sky::StarMesh::RegisterComponentType();
    Sky::StarTrails::RegisterComponentType();
    Sky::StarSelectedSceneObject::RegisterComponentType();
    NoctiloStarsScript::RegisterComponentType();
    SkyViewerScript::RegisterComponentType();
    SkyInputRouter::RegisterComponentType();
    DezOdir::RegisterComponentType();
    SkyDome::RegisterComponentType();
    CardinalPoints::RegisterComponentType();
    StaticLine::RegisterComponentType();
}

} // namespace Morvane::Noctilo
