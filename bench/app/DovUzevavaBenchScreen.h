#pragma once
#include "app/Interface/DovUzevava/DovUzevavaTypes.h"
#include "app/NoctiloTypes.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Core/Screen.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Template.h"

#include <cstdlib>

namespace BenchSupport {

// The shipped templates and types on a 1080 x 1920 phone screen at 420 dpi, no services.
inline void DovUzevavaBenchScreen() {
#ifdef NOCTILO_SOURCE_DIR
    setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
#endif
    Engine::Resources::Reset();
    Engine::Template::ClearCache();
    Morvane::Noctilo::NoctiloTypes::Register();
    Morvane::Noctilo::DovUzevavaTypes::Register();
    Engine::Screen::SetSize(1080, 1920);
    Engine::Screen::SetDpi(420);
    Morvane::ServiceInitializer::ClearAll();
}

} // namespace BenchSupport
