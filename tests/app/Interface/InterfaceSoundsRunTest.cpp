// The shipped app started in this process: its audio component comes from the
// registry's lists with the shipped catalogue of interface sounds, every sound of
// it is a short clip made at build time, choosing a planet plays the planets' cue, and
// with no music track the music stays off and the menu hides its switch.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/MainScreenMenu.h"
#include "app/Interface/MenuController/MenuController.h"
#include "app/Objects/Sky/States.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils/Audio.h"
#include "platform/Audio/AudioClip.h"
#include "platform/Audio/AudioSource.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneManager.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/SkyObject.h"

namespace {

using Morvane::Noctilo::InterfaceScript;

class InterfaceSoundsRun : public AppTestSupport::InProcessAppTest {
protected:
    InterfaceSoundsRun() : InProcessAppTest("noctilo-interface-sounds-" + std::to_string(getpid())) {}
};

TEST_F(InterfaceSoundsRun, TheCatalogueShipsShortClipsAPlanetPlaysItsCueAndMusicStaysOff) {
    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    for (int run = 0; run < 30 && !InterfaceScript::Instance(); ++run)
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(360, 640, 10, "sounds.png")));
    ASSERT_NE(InterfaceScript::Instance(), nullptr) << "the sky never came up";
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(360, 640, 10, "sounds.png")));

    auto* audio = dynamic_cast<Morvane::NXAudio*>(Morvane::ServiceInitializer::Instance<Morvane::IAudio>());
    ASSERT_NE(audio, nullptr) << "no audio component in the registry";
    ASSERT_TRUE(audio->soundsByCategory.has_value());
    for (const char* category :
         {"Buttons", "Stars", "Planets", "Constellations", "DSO", "Satellites", "ISS", "Tiangong"}) {
        SCOPED_TRACE(category);
        auto it = audio->soundsByCategory->find(category);
        ASSERT_NE(it, audio->soundsByCategory->end());
        ASSERT_FALSE(it->second.empty());
        for (const std::string& name : it->second) {
            auto clip = Engine::AudioClip::Load("Sounds/" + std::string(category) + "/" + name);
            ASSERT_NE(clip, nullptr) << name << " was not made at build time";
            EXPECT_GT(clip->length(), 0.01f);
            EXPECT_LT(clip->length(), 1.0f) << "an interface sound is short";
        }
    }
    EXPECT_FALSE(Morvane::Noctilo::Menu::MenuController::MusicAvailable());
    ASSERT_TRUE(audio->IsMusicOn);
    EXPECT_TRUE(Morvane::Noctilo::States::isMusic) << "the stored switch is the user's";
    EXPECT_FALSE(audio->IsMusicOn()) << "no track: the music is off";
    EXPECT_FALSE(audio->backgroundSource()->isPlaying());
    auto* menu = InterfaceScript::Instance()->Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->Controller().IsItemVisible("Music")) << "the menu hides a switch that could switch nothing";
    EXPECT_TRUE(menu->Controller().IsItemVisible("Sound"));

    // Choosing a planet as the search or a link does: the planets' cue sounds once.
    auto* objects = Morvane::ServiceInitializer::Instance<Morvane::Sky::IObjects>();
    ASSERT_NE(objects, nullptr);
    const auto planets = objects->SkyObjects(Morvane::Sky::SkyObjectType::Planet);
    ASSERT_FALSE(planets.empty());
    const size_t before = audio->interfaceSource()->oneShots().size();
    InterfaceScript::Instance()->SelectObject(planets.front(), 0);
    const auto& shots = audio->interfaceSource()->oneShots();
    ASSERT_EQ(shots.size(), before + 1);
    EXPECT_EQ(shots.back().clip->name, "planet");
    player.Quit();
}

} // namespace
