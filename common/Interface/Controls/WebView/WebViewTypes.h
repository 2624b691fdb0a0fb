#pragma once

namespace Morvane::Interface {

// Enters the web view control in the component registry. Kept beside the web
// view, which builds on the toolkit's controls, so the control list does not
// have to reach into this folder.
class WebViewTypes {
public:
    static void Register();
};

} // namespace Morvane::Interface
