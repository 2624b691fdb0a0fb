/*
 * Checks how the sky view's switches are stored, loaded and held off, and when the widget's
 * location is written. States is shared by the whole process, so each test that uses it opens with
 * a FreshStates, which resets it at both ends. Those tests then set or read PlayerPrefsEx around
 * calls to States and compare stored values with live ones. The BlockableState test works on local
 * objects and needs no reset.
 */
#include "app/Objects/Sky/States.h"

#include "common/LocationService/Location.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "tests/common/SettingsHome.h"

#include <gtest/gtest.h>

#include <cmath>

using Morvane::PlayerPrefsEx;
using Morvane::Noctilo::BlockableState;
using Morvane::Noctilo::States;

namespace {

// The order of construction matters here: `home` is a member, so it exists before the constructor
// body resets States and is destroyed only after the destructor body has reset it again. Both
// resets thus run with the test's settings home in place.
struct FreshStates {
    FreshStates() { States::ResetForTests(); }
    ~FreshStates() { States::ResetForTests(); }
    TestSupport::SettingsHome home;
};

TEST(States, AFreshInstallStoresEveryKeyWithItsDefault) {
    FreshStates fresh;
    States::Load();
    struct Key {
        const char* key;
        int value;
    };
    // "ShowTutorialCustom" is stored false: the ordinary tutorial comes first.
    const Key bools[] = {{"NightMode", 0},
                         {"TelRad", 0},
                         {"SmartAim", 0},
                         {"ConstellationLine", 1},
                         {"ConstellationImage", 1},
                         {"Eclipctic", 1},
                         {"OrreryMode", 1},
                         {"SpectrumBar", 0},
                         {"Sounds", 1},
                         {"Music", 1},
                         {"ShowTutorialRED", 1},
                         {"ShowTutorialCustom", 0},
                         {"NotificationPermissionRequestLaunchCount", 0},
                         {"NotificationPermissionRequestCount", 0},
                         {"Captions", 1},
                         {"PrivacyAccepted", 0},
                         {"Imperial", 0},
                         {"Fahrenheit", 0},
                         {"SiriDovUzevavaShortcut", 0},
                         {"SiriDovUzevavaShortcutSuggested", 0},
                         {"SiriDovUzevavaShortcutDialogShown", 0},
                         {"OndrikConstellations", 1},
                         {"ARKitAllowedInSpotter", 1},
                         {"ARKitAllowedInSpotterAlertShown", 0},
                         {"AskedSaveToGallery", 0},
                         {"AgreeSaveToGallery", 0},
                         {"Atmosphere", 1},
                         {"Water", 1},
                         {"Horizon", 1},
                         {"ConstellationBlink", 1},
                         {"Meteors", 1}};
    for (const Key& k : bools) {
        EXPECT_TRUE(PlayerPrefsEx::HasKey(k.key)) << k.key;
        // The fallback -7 is no key's default, so a missing key cannot pass for a stored 0 or 1.
        EXPECT_EQ(PlayerPrefsEx::GetInt(k.key, -7), k.value) << k.key;
    }
    EXPECT_FLOAT_EQ(PlayerPrefsEx::GetFloat("Magnitude", -1), 0.5f);
    EXPECT_FALSE(States::isSpectrumBarVisible);
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_TRUE(States::Meteors);
    EXPECT_TRUE(States::Meteors->IsOn());
}

TEST(States, NightModeHoldsTheViewLayersOffButKeepsTheUsersSwitches) {
    FreshStates fresh;
    // The preferences are written before Load, so the test starts as a user's second run would,
    // with values already stored.
    PlayerPrefsEx::SetBool("NightMode", true);
    PlayerPrefsEx::SetBool("Water", false);
    States::Load();
    EXPECT_TRUE(States::IsNightMode());
    // Water is left out of this loop because its user switch is off as well.
    for (auto* s : {&States::Atmosphere, &States::Horizon}) {
        EXPECT_FALSE((*s)->IsOn());
        EXPECT_TRUE((*s)->IsUserOn());
    }
    EXPECT_TRUE(States::ConstellationBlink->IsOn()); // not a view layer
    // Save must write the user's switch and not the effective state: Atmosphere is held off at
    // this point, yet is stored as true.
    States::Save();
    EXPECT_TRUE(PlayerPrefsEx::GetBool("Atmosphere"));
    EXPECT_FALSE(PlayerPrefsEx::GetBool("Water"));
    States::SetIsNightMode(false);
    EXPECT_TRUE(States::Atmosphere->IsOn());
    EXPECT_FALSE(States::Water->IsOn());
}

TEST(BlockableState, ChangedOnlyWhenTheEffectiveStateChanges) {
    BlockableState off(false), on(true);
    int offChanged = 0, onChanged = 0;
    off.Changed.Add([&] { ++offChanged; });
    on.Changed.Add([&] { ++onChanged; });
    off.UpdateBlock("night", true); // the user had it off already
    EXPECT_EQ(offChanged, 0);
    on.UpdateBlock("night", true);
    on.UpdateBlock("reality", true); // a second block
    on.UpdateBlock("night", true);   // listed once
    EXPECT_EQ(onChanged, 1);
    // "reality" still blocks, so the effective state stays off and nothing is raised.
    on.UpdateBlock("night", false);
    EXPECT_EQ(onChanged, 1);
    on.UpdateBlock("reality", false); // the last block goes
    EXPECT_EQ(onChanged, 2);
    EXPECT_TRUE(on.IsOn());
    // The switch was on already, so setting it again raises nothing.
    on.SetIsUserOn(true);
    EXPECT_EQ(onChanged, 2);
}

// The latitude just far enough (at least 1000 m) north of `from`, as the store keeps it.
float FirstLatitudeAtAKilometre(float from, float longitude) {
    using Morvane::LocationService::Location;
    // Climbs one float at a time. Near 51 degrees a step is about 0.0000038 degrees, or 0.4 m, so
    // a kilometre takes some 2400 steps. `from` must lie more than a kilometre south of the pole,
    // because the climb stops at 90.
    float lat = from;
    while (Location::Distance(Location(from, longitude, 0), Location(lat, longitude, 0)) < 1000.0)
        lat = std::nextafter(lat, 90.0f);
    return lat;
}

TEST(States, WidgetLocationIsWrittenOnlyWhenItIsNew) {
    FreshStates fresh;
    const float lat = 51.4769f, lon = -0.0005f;
    EXPECT_TRUE(States::SaveLocationToUserDefaults(false, lat, lon)); // nothing stored yet
    EXPECT_FALSE(States::SaveLocationToUserDefaults(false, lat, lon));
    const float far = FirstLatitudeAtAKilometre(lat, lon), near = std::nextafter(far, 0.0f);
    EXPECT_FALSE(States::SaveLocationToUserDefaults(false, near, lon)); // under 1000 m
    // This also shows that the refused call stored nothing: `far` is only one float step from
    // `near`, so it counts as new only when measured from the first latitude.
    EXPECT_TRUE(States::SaveLocationToUserDefaults(false, far, lon));
    EXPECT_FLOAT_EQ(PlayerPrefsEx::GetFloat("WidgetLastLocationLatitude", 0, States::ContainerName), far);
    EXPECT_TRUE(States::SaveLocationToUserDefaults(true, far, lon)); // the current flag changed
    EXPECT_TRUE(PlayerPrefsEx::GetBool("WidgetLastLocationIsCurrent", false, States::ContainerName));
    EXPECT_FALSE(PlayerPrefsEx::GetString("WidgetLastLocationTimeZone", "", States::ContainerName).empty());
    // On the equator a stored place cannot be told from nothing stored: written every time.
    EXPECT_TRUE(States::SaveLocationToUserDefaults(true, 0.00005f, 10.0f));
    // At latitude 51.4769 the same repeated call returned false; at 0.00005 it returns true again.
    EXPECT_TRUE(States::SaveLocationToUserDefaults(true, 0.00005f, 10.0f));
}

} // namespace
