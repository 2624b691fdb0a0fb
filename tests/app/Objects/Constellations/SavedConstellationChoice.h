#pragma once
// The menu's constellation row set and saved in a home, as a user leaves it
// for the next start ("None", "Lines", "Images", "Both").
#include "app/Interface/MenuController/MenuController.h"
#include "app/Objects/Sky/States.h"
#include "platform/Storage/KeyValueStore.h"
#include "tests/common/MainLoop.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace AppTestSupport {

// Saves the choice through the menu's controller; answers what the controller reads back.
// Free of the test framework, so benches use it too.
inline std::string WriteConstellationChoice(const std::filesystem::path& home, const std::string& choice) {
    using Morvane::Noctilo::States;
    const char* old = std::getenv("NOCTILO_HOME");
    const std::string previous = old ? old : "";
    Engine::KeyValueStore::CloseAll();
    setenv("NOCTILO_HOME", home.c_str(), 1);
    std::string readBack;
    {
        TestSupport::MainLoop loop;
        States::ResetForTests();
        States::Load();
        Morvane::Noctilo::Menu::MenuController controller;
        controller.SetValue("Constellation", choice);
        readBack = controller.GetValue<std::string>("Constellation");
        States::Save();
        States::ResetForTests();
    }
    Engine::KeyValueStore::CloseAll();
    if (old) setenv("NOCTILO_HOME", previous.c_str(), 1);
    else unsetenv("NOCTILO_HOME");
    return readBack;
}

} // namespace AppTestSupport
