/*
 * Checks that PlayerPrefsEx keeps values apart by container and across the end of a process, and
 * that the state objects built on it cache, save and announce changes. A call without a container
 * name goes to the engine store, which needs Save; a named container commits each write itself. A
 * state reads its setting once, then answers from its cache and writes through on a change. Each
 * test creates a SettingsHome before touching any setting, and RunAndCrash runs writes whose
 * unsaved part is lost.
 */
#include "common/Utils/PlayerPrefsEx.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "SettingsHome.h"
#include "common/Utils/BoolState.h"
#include "common/Utils/DateTimeState.h"
#include "common/Utils/FloatState.h"
#include "common/Utils/IntState.h"
#include "common/Utils/StringState.h"
#include "platform/Storage/KeyValueStore.h"

using Morvane::PlayerPrefsEx;
using TestSupport::SettingsHome;

namespace {

TEST(PlayerPrefsEx, BooleansAreOneAndZeroAndTrueOnlyForOne) {
    SettingsHome home;
    PlayerPrefsEx::SetBool("flag", true);
    EXPECT_EQ(PlayerPrefsEx::GetInt("flag"), 1);
    PlayerPrefsEx::SetBool("flag", false);
    // The default 7 tells a stored 0 apart from a missing key.
    EXPECT_EQ(PlayerPrefsEx::GetInt("flag", 7), 0);
    PlayerPrefsEx::SetInt("two", 2);
    // The key exists, so the default true is not used, and 2 is not 1, so the answer is false.
    EXPECT_FALSE(PlayerPrefsEx::GetBool("two", true));
    EXPECT_TRUE(PlayerPrefsEx::GetBool("absent", true));
    EXPECT_FALSE(PlayerPrefsEx::GetBool("absent"));
    EXPECT_EQ(Engine::KeyValueStore::Default().GetInt("flag", 9), 0); // the engine store itself
}

TEST(PlayerPrefsEx, ContainersAreSeparateSettings) {
    SettingsHome home;
    PlayerPrefsEx::SetString("k", "main");
    PlayerPrefsEx::SetString("k", "widget", "WidgetData");
    PlayerPrefsEx::SetString("k", "other", "Other");
    EXPECT_EQ(PlayerPrefsEx::GetString("k"), "main");
    EXPECT_EQ(PlayerPrefsEx::GetString("k", "", "WidgetData"), "widget");
    EXPECT_EQ(PlayerPrefsEx::GetString("k", "", "Other"), "other");
    // The container is not folded into the key name, so no such key appears in the main store.
    EXPECT_FALSE(PlayerPrefsEx::HasKey("k_WidgetData"));
    // Booleans in a container are the platform's booleans.
    PlayerPrefsEx::SetInt("n", 2, "WidgetData");
    // The same 2 reads as false in the engine store, where only 1 is true.
    EXPECT_TRUE(PlayerPrefsEx::GetBool("n", false, "WidgetData"));
    PlayerPrefsEx::DeleteKey("k", "WidgetData");
    EXPECT_FALSE(PlayerPrefsEx::HasKey("k", "WidgetData"));
    EXPECT_TRUE(PlayerPrefsEx::HasKey("k", "Other"));
    EXPECT_TRUE(PlayerPrefsEx::HasKey("k"));
    PlayerPrefsEx::DeleteAll("Other");
    EXPECT_FALSE(PlayerPrefsEx::HasKey("k", "Other"));
    EXPECT_TRUE(PlayerPrefsEx::HasKey("k"));
    // The empty name selects the engine store and "x" the native one. Comparing addresses shows
    // that each is a single shared object.
    EXPECT_EQ(&PlayerPrefsEx::Impl(""), &PlayerPrefsEx::DefaultImpl());
    EXPECT_EQ(&PlayerPrefsEx::Impl("x"), &PlayerPrefsEx::NativeImpl());
}

TEST(PlayerPrefsEx, ContainerWritesAreCommittedAtOnce) {
    SettingsHome home;
    ASSERT_TRUE(SettingsHome::RunAndCrash([] {
        PlayerPrefsEx::SetFloat("f", 2.5f, "WidgetData"); // no Save
        PlayerPrefsEx::SetFloat("f", 9.5f);               // engine store, no Save
    }));
    EXPECT_EQ(PlayerPrefsEx::GetFloat("f", 0, "WidgetData"), 2.5f);
    // The unsaved 9.5 is gone, so the default comes back, while the container's 2.5 survived
    // without Save.
    EXPECT_EQ(PlayerPrefsEx::GetFloat("f", -1), -1);
}

TEST(PlayerPrefsEx, ValuesSurviveARestartOfTheProcess) {
    SettingsHome home;
    ASSERT_TRUE(SettingsHome::RunAndCrash([] {
        PlayerPrefsEx::SetBool("b", true);
        PlayerPrefsEx::SetInt("i", -42);
        PlayerPrefsEx::SetString("s", "Grüße");
        // Covers the three engine-store values above; the state and the container write below need
        // no such call.
        PlayerPrefsEx::Save();
        Morvane::IntState launches(0, "Launches", "App.");
        launches.Value(3); // saves by itself
        PlayerPrefsEx::SetString("w", "widget", "WidgetData");
    }));
    EXPECT_TRUE(PlayerPrefsEx::GetBool("b"));
    EXPECT_EQ(PlayerPrefsEx::GetInt("i"), -42);
    EXPECT_EQ(PlayerPrefsEx::GetString("s"), "Grüße");
    EXPECT_EQ(PlayerPrefsEx::GetInt("App.Launches"), 3);
    EXPECT_EQ(PlayerPrefsEx::GetString("w", "", "WidgetData"), "widget");
}

TEST(States, ReadDefaultsCacheAndKeyIsPrefixPlusKey) {
    SettingsHome home;
    Morvane::IntState count(5, "Count", "Hints.");
    EXPECT_EQ(count.PrefsKey(), "Hints.Count");
    // Nothing is stored yet, so the default 5 is returned and cached. That is why the 9 written
    // next is seen only by a new state.
    EXPECT_EQ(count.Value(), 5);
    PlayerPrefsEx::SetInt("Hints.Count", 9); // written behind the state's back
    EXPECT_EQ(count.Value(), 5);
    Morvane::IntState fresh(5, "Count", "Hints.");
    EXPECT_EQ(fresh.Value(), 9);
    Morvane::StringState noPrefix("d", "Name");
    EXPECT_EQ(noPrefix.PrefsKey(), "Name");
}

TEST(States, FirstWriteSavesAndRaisesEvenWhenEqual) {
    SettingsHome home;
    PlayerPrefsEx::SetInt("Level", 4);
    PlayerPrefsEx::Save();
    Morvane::IntState level(0, "Level", "");
    int raised = 0;
    level.ValueChanged.Subscribe([&] { ++raised; });
    // The state has not been read yet, so it has nothing to compare with and treats 4 as a change
    // although 4 is already stored. The second 4 equals the cached value and stays silent.
    level.Value(4);
    EXPECT_EQ(raised, 1);
    level.Value(4);
    EXPECT_EQ(raised, 1);
    ASSERT_TRUE(SettingsHome::RunAndCrash([&] { level.Value(6); }));
    EXPECT_EQ(PlayerPrefsEx::GetInt("Level"), 6); // saved with the change, not later
}

TEST(States, FloatChangesOnlyBeyondTheTolerance) {
    SettingsHome home;
    Morvane::FloatState scale(1.0f, "Scale", "View.");
    int raised = 0;
    scale.ValueChanged.Subscribe([&] { ++raised; });
    // This read fills the cache, so the writes below are compared with 1.0: a difference of
    // 0.000005 is ignored and not stored, one of 0.0001 is saved and raised.
    EXPECT_EQ(scale.Value(), 1.0f);
    scale.Value(1.000005f);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(PlayerPrefsEx::HasKey("View.Scale"));
    scale.Value(1.0001f);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(PlayerPrefsEx::GetFloat("View.Scale"), 1.0001f);
}

TEST(States, ResetOfADefaultIsInvisibleAndOfAChangeSavesTheDefault) {
    SettingsHome home;
    Morvane::BoolState sounds(true, "Sounds", "");
    int raised = 0;
    sounds.ValueChanged.Subscribe([&] { ++raised; });
    EXPECT_TRUE(sounds.Value());
    sounds.Reset();
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(PlayerPrefsEx::HasKey("Sounds"));
    sounds.Value(false);
    EXPECT_EQ(PlayerPrefsEx::GetInt("Sounds"), 0);
    // A reset after a change writes the default, here 1, instead of deleting the key, and raises a
    // second time.
    sounds.Reset();
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(PlayerPrefsEx::GetInt("Sounds"), 1);
}

TEST(States, DateTimeStoresTicksAndLosesTheKind) {
    SettingsHome home;
    using Morvane::DateTime;
    const DateTime fallback = DateTime::FromUnixMilliseconds(0);
    // Ticks are 100-nanosecond steps counted from the start of year 1, so the Unix epoch is
    // already a large number.
    EXPECT_EQ(fallback.Ticks, 621355968000000000LL);
    Morvane::DateTimeState never(fallback, "Never", "");
    EXPECT_EQ(never.Value().Ticks, fallback.Ticks);

    Morvane::DateTimeState shown(fallback, "LastShown", "Rate.");
    DateTime when = DateTime::FromUnixMilliseconds(1'700'000'000'123LL, Morvane::DateTimeKind::Utc);
    shown.Value(when);
    // 1,700,000,000,123 ms times 10,000 is 17,000,000,001,230,000 ticks; added to the epoch's
    // 621,355,968,000,000,000 this gives the stored text. The text has no room for the kind, so
    // Utc comes back as Unspecified.
    EXPECT_EQ(PlayerPrefsEx::GetString("Rate.LastShown"), "638355968001230000");
    Morvane::DateTimeState reread(fallback, "LastShown", "Rate.");
    EXPECT_EQ(reread.Value().Ticks, when.Ticks);
    EXPECT_EQ(reread.Value().Kind, Morvane::DateTimeKind::Unspecified);

    // Text that is no tick count must yield the fallback, not an error.
    PlayerPrefsEx::SetString("Broken", "yesterday");
    Morvane::DateTimeState broken(fallback, "Broken", "");
    EXPECT_EQ(broken.Value().Ticks, fallback.Ticks);
}

TEST(States, HandlersMayBeAddedAndRemovedFromOtherThreads) {
    SettingsHome home;
    Morvane::StringState name("", "Name", "");
    std::vector<std::thread> threads;
    std::vector<int> ids(8);
    // `ids` has its full size beforehand and each thread writes only its own element, so the
    // threads share nothing but the event.
    for (int t = 0; t < 8; ++t) threads.emplace_back([&, t] { ids[t] = name.ValueChanged.Subscribe([] {}); });
    for (auto& th : threads) th.join();
    // The joined threads must go, because joining them again in the next loop would throw.
    threads.clear();
    // Removes the even ids; four empty handlers stay and must not disturb the counter added below.
    for (int t = 0; t < 8; t += 2) threads.emplace_back([&, t] { name.ValueChanged.Unsubscribe(ids[t]); });
    for (auto& th : threads) th.join();
    int raised = 0;
    name.ValueChanged.Subscribe([&] { ++raised; });
    name.Value("x");
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(name.ValueChanged.HasListeners());
}

} // namespace
