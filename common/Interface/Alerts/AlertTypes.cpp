#include "common/Interface/Alerts/AlertTypes.h"

#include "common/Interface/Alerts/Alert.h"
#include "common/Interface/Alerts/AlertAnimation.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/Panel.h"
#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Interface::Alerts {

void AlertTypes::Register() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<Alert>("Morvane.Interface.Alerts.Alert")
        .Inherit<Panel>()
        .Field("type", &Alert::type)
        .Field("alertTitle", &Alert::alertTitle)
        .Field("alertText", &Alert::alertText)
        .Field("buttonOk", &Alert::buttonOk)
        .Field("buttonOkCaption", &Alert::buttonOkCaption)
        .Field("buttonCancel", &Alert::buttonCancel)
        .Field("buttonCancelCaption", &Alert::buttonCancelCaption)
        .Field("boxControl", &Alert::boxControl)
        .Field("titleControl", &Alert::titleControl)
        .Field("messageControl", &Alert::messageControl)
        .Field("ReportBack", &Alert::ReportBack)
        .Field("buttonWidthProportion", &Alert::buttonWidthProportion)
        .Field("noTitleBorder", &Alert::noTitleBorder)
        .Field("fixAutoButtonOkWidth", &Alert::fixAutoButtonOkWidth);
    ComponentRegistry::Register<AlertAnimation>("Morvane.Interface.Alerts.AlertAnimation")
        .Field("_startSizeWidth", &AlertAnimation::_startSizeWidth)
        .Field("_startSizeHeight", &AlertAnimation::_startSizeHeight)
        .Field("_background", &AlertAnimation::_background)
        .Field("_box", &AlertAnimation::_box)
        .Field("_boxBackground", &AlertAnimation::_boxBackground)
        .Field("_boxAlertContent", &AlertAnimation::_boxAlertContent);
    ComponentRegistry::Register<AlertManager>("Morvane.Interface.Alerts.AlertManager")
        .Field("_panelManager", &AlertManager::_panelManager)
        .Field("_okTemplate", &AlertManager::_okTemplate)
        .Field("_okCancelTemplate", &AlertManager::_okCancelTemplate)
        .Field("_rateTemplate", &AlertManager::_rateTemplate)
        .Field("imageTemplate", &AlertManager::imageTemplate)
        .Field("_parentTransform", &AlertManager::_parentTransform);
}

} // namespace Morvane::Interface::Alerts
