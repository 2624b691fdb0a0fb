#pragma once
// The menu's constellation row set and saved in a home, as a user leaves it
// for the next start ("None", "Lines", "Images", "Both").
#include "app/Interface/MenuController/MenuController.h"
#include "app/Objects/Sky/States.h"
#include "platform/Storage/KeyValueStore.h"
#include "tests/common/MainLoop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace AppTestSupport {

inline void SaveConstellationChoice(const std::filesystem::path& home, const std::string& choice) {
    using Morvane::Noctilo::States;
    const char* old = std::getenv("NOCTILO_HOME");
    const std::string previous = old ? old : "";
    Engine::KeyValueStore::CloseAll();
    setenv("NOCTILO_HOME", home.c_str(), 1);
    {
        TestSupport::MainLoop loop;
        States::ResetForTests();
        States::Load();
        Morvane::Noctilo::Menu::MenuController controller;
        controller.SetValue("Constellation", choice);
        EXPECT_EQ(controller.GetValue<std::string>("Constellation"), choice);
        States::Save();
        States::ResetForTests();
    }
    Engine::KeyValueStore::CloseAll();
    if (old) setenv("NOCTILO_HOME", previous.c_str(), 1);
    else unsetenv("NOCTILO_HOME");
}

} // namespace AppTestSupport
