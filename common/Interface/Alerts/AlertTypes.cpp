/*
 * Describes the alert components to the registry, each under a full dotted name with a table that
 * ties field names to members. Alert goes in first and the five alert kinds name it as their
 * parent, so their tables hold just what they add. The animation and the manager stand apart, with
 * no parent named.
 */
#include "common/Interface/Alerts/AlertTypes.h"

#include "common/Interface/Alerts/Alert.h"
#include "common/Interface/Alerts/AlertAnimation.h"
#include "common/Interface/Alerts/AlertCalibration.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/Alerts/AlertProgress.h"
#include "common/Interface/Alerts/ImageAlert.h"
#include "common/Interface/Alerts/Rate.h"
#include "common/Interface/Alerts/SpeechRecognitionAlert.h"
#include "common/Interface/Panel.h"
#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Interface::Alerts {

// The compiler checks the member pointers but not the strings beside them. Renaming a member
// therefore breaks the build here, while a mistyped string or dotted name still compiles, so
// change the two together.
void AlertTypes::Register() {
    using Engine::ComponentRegistry;
    // Panel is named as the parent but is not registered in this method.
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
        .Field("fixAutoButtonOkWidth", &Alert::fixAutoButtonOkWidth)
        .Field("_boxOuterBorders", &Alert::_boxOuterBorders);
    // Just the stars are listed; title, text and buttons come from Alert's table through Inherit.
    ComponentRegistry::Register<Rate>("Morvane.Interface.Alerts.Rate").Inherit<Alert>().Field("stars", &Rate::stars);
    ComponentRegistry::Register<SpeechRecognitionAlert>("Morvane.Interface.Alerts.SpeechRecognitionAlert")
        .Inherit<Alert>()
        .Field("voiceImage", &SpeechRecognitionAlert::voiceImage)
        .Field("micPicControl", &SpeechRecognitionAlert::micPicControl);
    ComponentRegistry::Register<ImageAlert>("Morvane.Interface.Alerts.ImageAlert")
        .Inherit<Alert>()
        .Field("image", &ImageAlert::image)
        .Field("imageControl", &ImageAlert::imageControl)
        .Field("buttonsControl", &ImageAlert::buttonsControl)
        .Field("spaces", &ImageAlert::spaces)
        .Field("innerBorder", &ImageAlert::innerBorder);
    // AlertProgressProvider is left out: it is a plain pointer to an object the caller owns, set
    // in code. Until it is set, the alert's layout pass skips the progress step.
    ComponentRegistry::Register<AlertProgress>("Morvane.Interface.Alerts.AlertProgress")
        .Inherit<Alert>()
        .Field("_progressControl", &AlertProgress::_progressControl)
        .Field("_progressBar", &AlertProgress::_progressBar)
        .Field("_progressText", &AlertProgress::_progressText)
        .Field("_progressBackground", &AlertProgress::_progressBackground);
    // Adds no fields, yet needs its own entry to have a name and a parent in the registry.
    ComponentRegistry::Register<AlertCalibration>("Morvane.Interface.Alerts.AlertCalibration").Inherit<Alert>();
    // Not an Alert, so it must list each field it wants known, with nothing taken from the tables
    // above.
    ComponentRegistry::Register<AlertAnimation>("Morvane.Interface.Alerts.AlertAnimation")
        .Field("_startSizeWidth", &AlertAnimation::_startSizeWidth)
        .Field("_startSizeHeight", &AlertAnimation::_startSizeHeight)
        .Field("_background", &AlertAnimation::_background)
        .Field("_box", &AlertAnimation::_box)
        .Field("_boxBackground", &AlertAnimation::_boxBackground)
        .Field("_boxAlertContent", &AlertAnimation::_boxAlertContent);
    // Lists the panel manager, the templates and the parent object. The hooks, such as IgnoreAlert
    // and OpenSettings, are functions and are left to code, and the open alert and listeners are
    // private run-time state. A member must be public to be listed, as AlertManager does not make
    // this class a friend. If imageTemplate stays null, IsImageAlertSupported returns false.
    ComponentRegistry::Register<AlertManager>("Morvane.Interface.Alerts.AlertManager")
        .Field("_panelManager", &AlertManager::_panelManager)
        .Field("_okTemplate", &AlertManager::_okTemplate)
        .Field("_okCancelTemplate", &AlertManager::_okCancelTemplate)
        .Field("_rateTemplate", &AlertManager::_rateTemplate)
        .Field("imageTemplate", &AlertManager::imageTemplate)
        .Field("_parentTransform", &AlertManager::_parentTransform);
}

} // namespace Morvane::Interface::Alerts
