#pragma once

namespace Morvane::Noctilo::VuvOved {

// Registers the Vuv Oved components with the template reader.
struct VuvOvedTypes {
    static void Register();
};

} // namespace Morvane::Noctilo::VuvOved
