/*
 * Gathers the component registrations of the compositing, sorting and small scene classes into one
 * call, so a caller needs a single name instead of fifteen headers. Each class describes its own
 * name and fields in its RegisterComponentType; this code only holds the list.
 */
#include "app/CamerasEffects/CamerasEffectsTypes.h"

#include "app/CamerasEffects/AnimatedQuad.h"
#include "app/CamerasEffects/BlurScreen.h"
#include "app/CamerasEffects/FastBlur.h"
#include "app/CamerasEffects/HudCameraScript.h"
#include "app/CamerasEffects/OffsetByAngle.h"
#include "app/CamerasEffects/PreBlurCameraHelper.h"
#include "app/CamerasEffects/SkyBlendManager.h"
#include "app/CamerasEffects/TransparentSorter.h"
#include "app/Objects/Other/AutoLightDir.h"
#include "app/Objects/Other/FlippedScreen.h"
#include "app/Objects/Other/MaterialsContainer.h"
#include "app/Objects/Other/OrientationAnalytics.h"
#include "app/Objects/Other/SkySafeZoneControl.h"
#include "sky/Objects/Santa/ProceduralSleighModel.h"
#include "sky/Objects/Santa/SantaSceneObject.h"

namespace Morvane::Noctilo {

// A component that joins the group needs its include above and a line here, since this call
// registers just what it names. The two scene models at the end live in the nested Sky namespace.
void CamerasEffectsTypes::Register() {
    FastBlur::RegisterComponentType();
    SkyBlendManager::RegisterComponentType();
    BlurScreen::RegisterComponentType();
    PreBlurCameraHelper::RegisterComponentType();
    HudCameraScript::RegisterComponentType();
    AnimatedQuad::RegisterComponentType();
    TransparentSorter::RegisterComponentType();
    OffsetByAngle::RegisterComponentType();
    AutoLightDir::RegisterComponentType();
    FlippedScreen::RegisterComponentType();
    MaterialsContainer::RegisterComponentType();
    OrientationAnalytics::RegisterComponentType();
    SkySafeZoneControl::RegisterComponentType();
    Sky::SantaSceneObject::RegisterComponentType();
    Sky::ProceduralSleighModel::RegisterComponentType();
}

} // namespace Morvane::Noctilo
