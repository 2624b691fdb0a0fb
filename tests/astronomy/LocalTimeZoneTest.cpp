/*
 * Checks how AstronomyTimeZoneInfo::Local picks a zone: first the device's zone id, then a guess
 * looked up in the time zone database, and last the platform's own zone. The fixture replaces the
 * clock, the sources and the crash reporter, and gathers the log lines, so each test can follow
 * which steps ran and what they reported. The chosen zone is kept in shared state, so a test must
 * set the device id and sources before its first call to Local.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/CrashReportHook.h"
#include "astronomy/TimeUtils.h"
#include "astronomy/TimeZoneNotFoundException.h"
#include "platform/Core/Debug.h"
#include "platform/Time/Clock.h"

using namespace Morvane::Astronomy;

namespace {

// Keeps what it receives in order of arrival; nonFatals[i] and causes[i] belong to the same
// report.
struct FakeReporter : CrashReportHook::Reporter {
    std::vector<std::string> logs;
    std::vector<std::string> nonFatals;
    std::vector<std::exception_ptr> causes;
    void Log(const std::string& message) override { logs.push_back(message); }
    void RecordNonFatal(const std::string& message, std::exception_ptr cause) override {
        nonFatals.push_back(message);
        causes.push_back(cause);
    }
};

// Stands in for the machine's zone, with offsets in seconds: -16200 is -04:30 and -18000 is
// -05:00. The two limits differ so that a report mixing them up would show.
class FakePlatformZone : public PlatformLocalZone {
public:
    std::string Id() const override { return "Local/Fake"; }
    std::string DisplayName() const override { return "FST"; }
    int32_t OffsetSecondsAt(int64_t) const override { return -16200; }
    int32_t MinOffsetSeconds() const override { return -18000; }
    int32_t MaxOffsetSeconds() const override { return -16200; }
};

struct LogLine {
    std::string message;
    Engine::LogType type;
};

class LocalTimeZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Clock::Reset();
        Engine::Clock::SetUtcNowMs(1720000000000);
        reporter = std::make_shared<FakeReporter>();
        CrashReportHook::Set(reporter);
        // Drops a zone kept by an earlier test; otherwise Local would return it without looking at
        // this test's settings.
        AstronomyTimeZoneInfo::ResetLocal();
        listener = Engine::Debug::AddListener([this](const std::string& m, const std::string&, Engine::LogType t) {
            // Comparing at position 0 makes this a prefix test, so log lines from other code do
            // not disturb the exact counts below.
            if (m.rfind("AstronomyTimeZoneInfo.", 0) == 0) lines.push_back({m, t});
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture is destroyed.
        Engine::Debug::RemoveListener(listener);
        CrashReportHook::Set(nullptr);
        // The real sources go back before the kept zone is dropped, so the next lookup outside
        // this fixture cannot reach the fakes.
        AstronomyTimeZoneInfo::SetLocalSources(AstronomyTimeZoneInfo::DefaultLocalSources());
        AstronomyTimeZoneInfo::ResetLocal();
        Engine::Clock::Reset();
    }

    // Only the guess varies between tests; the platform zone is the fake one, which keeps results
    // independent of the machine.
    void UseSources(std::function<std::string()> guess) {
        AstronomyTimeZoneInfo::LocalSources sources;
        sources.databaseGuess = std::move(guess);
        sources.platformZone = [] { return std::make_shared<FakePlatformZone>(); };
        AstronomyTimeZoneInfo::SetLocalSources(sources);
    }

    std::shared_ptr<FakeReporter> reporter;
    std::vector<LogLine> lines;
    int listener = 0;
};

} // namespace

TEST_F(LocalTimeZoneTest, KnownDeviceZoneIsUsedWithoutReports) {
    Engine::Clock::SetLocalZoneId("Asia/Kathmandu");
    // If the guess were asked for, this exception would be reported and the platform zone chosen,
    // failing the checks below.
    UseSources([]() -> std::string { throw std::logic_error("must not be asked"); });
    const auto& local = AstronomyTimeZoneInfo::Local();
    EXPECT_EQ(local.Id(), "Asia/Kathmandu");
    // Comparing addresses shows that Local hands out the database's own entry, not a copy.
    EXPECT_EQ(&local, &AstronomyTimeZoneInfo::FindSystemTimeZoneById("Asia/Kathmandu"));
    EXPECT_TRUE(reporter->logs.empty());
    EXPECT_TRUE(reporter->nonFatals.empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].message, "AstronomyTimeZoneInfo.Local: Asia/Kathmandu");
    EXPECT_EQ(lines[0].type, Engine::LogType::Log);
}

TEST_F(LocalTimeZoneTest, UnknownDeviceZoneFallsBackToTheDatabaseGuessWithOneReport) {
    Engine::Clock::SetLocalZoneId("Nowhere/Atlantis");
    int guesses = 0;
    UseSources([&guesses] {
        ++guesses;
        return std::string("Europe/Moscow");
    });
    const auto& local = AstronomyTimeZoneInfo::Local();
    EXPECT_EQ(local.Id(), "Europe/Moscow");
    EXPECT_EQ(reporter->logs, std::vector<std::string>{"Unknown timezone name"});
    ASSERT_EQ(reporter->nonFatals.size(), 1u);
    EXPECT_EQ(reporter->nonFatals[0],
              "TimeZoneNotFoundException, message: Nowhere/Atlantis not found in timezone database");
    // Rethrowing the stored cause proves that the reporter gets the original exception type, not
    // just its text.
    EXPECT_THROW(std::rethrow_exception(reporter->causes[0]), TimeZoneNotFoundException);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].message, "AstronomyTimeZoneInfo.Local: Unknown timezone name, exception: Nowhere/Atlantis not "
                                "found in timezone database");
    EXPECT_EQ(lines[0].type, Engine::LogType::Error);
    EXPECT_EQ(lines[1].message, "AstronomyTimeZoneInfo.Local: Europe/Moscow");
    EXPECT_EQ(lines[1].type, Engine::LogType::Log);

    // Kept: later requests neither look again nor log.
    EXPECT_EQ(&AstronomyTimeZoneInfo::Local(), &local);
    EXPECT_EQ(&AstronomyTimeZoneInfo::Local(), &local);
    EXPECT_EQ(guesses, 1);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(reporter->nonFatals.size(), 1u);
}

TEST_F(LocalTimeZoneTest, WithoutADatabaseZoneThePlatformZoneIsKept) {
    Engine::Clock::SetLocalZoneId("Nowhere/Atlantis");
    UseSources([]() -> std::string { throw std::runtime_error("no zone guessed"); });
    const auto& local = AstronomyTimeZoneInfo::Local();
    EXPECT_EQ(local.Id(), "Local/Fake");
    EXPECT_EQ(local.ToString(), "FST");
    // -16200 s / 3600 gives -4.5 hours, so the fallback zone also works in ordinary time
    // calculations.
    EXPECT_FLOAT_EQ(TimeUtils::LocalZoneHour(2460000.0, local), -4.5f);
    // Both failed steps leave a message, the device id first. The second describes the platform
    // zone, with its limits written as signed hours, minutes and seconds.
    EXPECT_EQ(reporter->logs, (std::vector<std::string>{
                                  "Unknown timezone name",
                                  "Unknown timezone in TZDB: Local/Fake, name: FST, min: -05:00:00, max: -04:30:00"}));
    ASSERT_EQ(reporter->nonFatals.size(), 2u);
    EXPECT_EQ(reporter->nonFatals[1], "runtime_error, message: no zone guessed");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].message,
              "AstronomyTimeZoneInfo.Local: Unknown timezone in TZDB: Local/Fake, name: FST, min: -05:00:00, max: "
              "-04:30:00, exception: no zone guessed");
    // The closing line carries the zone's ToString text, FST, rather than its id Local/Fake.
    EXPECT_EQ(lines[2].message, "AstronomyTimeZoneInfo.Local: FST");
    EXPECT_EQ(&AstronomyTimeZoneInfo::Local(), &local);
    EXPECT_EQ(lines.size(), 3u);
}

// Here the guess succeeds but its name is not in the database; the lookup's exception leads to the
// same fallback as a guess that throws.
TEST_F(LocalTimeZoneTest, AGuessTheDatabaseLacksAlsoFallsThrough) {
    Engine::Clock::SetLocalZoneId("Nowhere/Atlantis");
    UseSources([] { return std::string("Nowhere/Else"); });
    EXPECT_EQ(AstronomyTimeZoneInfo::Local().Id(), "Local/Fake");
    ASSERT_EQ(reporter->nonFatals.size(), 2u);
    EXPECT_EQ(reporter->nonFatals[1],
              "TimeZoneNotFoundException, message: Nowhere/Else not found in timezone database");
}

// The unknown device id forces the reporting path, which must cope with having no reporter and
// still go on to the guess.
TEST_F(LocalTimeZoneTest, WithoutAReporterNothingFails) {
    CrashReportHook::Set(nullptr);
    Engine::Clock::SetLocalZoneId("Nowhere/Atlantis");
    UseSources([] { return std::string("America/St_Johns"); });
    EXPECT_EQ(AstronomyTimeZoneInfo::Local().Id(), "America/St_Johns");
}

// This asks the machine's real zone, so only limits that hold anywhere can be checked.
TEST_F(LocalTimeZoneTest, TheSystemPlatformZoneAnswers) {
    auto zone = PlatformLocalZone::CreateSystem();
    EXPECT_FALSE(zone->Id().empty());
    EXPECT_FALSE(zone->DisplayName().empty());
    EXPECT_LE(zone->MinOffsetSeconds(), zone->MaxOffsetSeconds());
    // The argument is in seconds, unlike the clock's milliseconds; it is the same moment that
    // SetUp sets.
    int32_t now = zone->OffsetSecondsAt(1720000000);
    EXPECT_GE(now, -14 * 3600);
    EXPECT_LE(now, 14 * 3600);
    (void)zone->OffsetSecondsAt(INT64_MAX);
    (void)zone->OffsetSecondsAt(INT64_MIN);
}
