/*
 * Registers WebView in the component registry under a string name, as a kind of Control with isTMP
 * as its one listed field.
 */
#include "common/Interface/Controls/WebView/WebViewTypes.h"

#include "common/Interface/Controls/Control.h"
#include "common/Interface/Controls/WebView/WebView.h"
#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Interface {

void WebViewTypes::Register() {
    Engine::ComponentRegistry::Register<WebView>("Morvane.Interface.WebView")
        .Inherit<Control>()
        .Field("isTMP", &WebView::isTMP);
}

} // namespace Morvane::Interface
