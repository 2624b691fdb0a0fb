#pragma once
#include "sky/SkyCalculator/CalendarEvent.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Morvane::Sky::SkyCalculator {
class Calculator;
}

namespace Morvane::Sky::Calendar {

// The events of Jupiter's four large moons (transits, shadow transits,
// occultations and eclipses) under stable ids. They are computed in blocks of
// 15 days per moon, kept in memory and saved as JSON files in
// "JupiterMoonEvents", so later runs and lookups by id find the very same
// events; an event crossing a block border is one event in both blocks. The
// folder carries a model version: files of another version are cleared.
// One thread at a time.
class JupiterMoonEventsProvider {
public:
    using CalendarEvent = SkyCalculator::CalendarEvent;
    using CalendarEventObject = SkyCalculator::CalendarEventObject;
    using EventPtr = std::shared_ptr<const CalendarEvent>;
    // The moon's computed events from jdUtc over period days; none when it cannot compute.
    using Compute = std::function<std::optional<std::vector<CalendarEvent>>(const CalendarEventObject& moon,
                                                                            double jdUtc, double period)>;
    // The lower-case name a body is written with in ids; none when unknown.
    using NameOf = std::function<std::optional<std::string>(const CalendarEventObject& object)>;

    static constexpr double JdStep = 15;
    static constexpr double ExtraPeriod = 0.25; // days computed beyond both ends of a block
    static constexpr const char* DirectoryName = "JupiterMoonEvents";
    static constexpr const char* VersionFileName = "version";
    // Raise when the moon theory or the body names change: saved blocks are then recomputed.
    static constexpr const char* ModelVersion = "1";
    static const std::vector<CalendarEventObject>& JupiterMoons();

    // Over a calculator on Earth at the default place, in UTC.
    JupiterMoonEventsProvider();
    JupiterMoonEventsProvider(Compute compute, NameOf nameOf);
    ~JupiterMoonEventsProvider();

    // The moon's events whose span touches [jdUtc, jdUtc + jdPeriod], by start then end.
    std::vector<CalendarEvent> GetEvents(const std::optional<CalendarEventObject>& moon, double jdUtc, double jdPeriod);
    // From memory or the saved blocks around the id's date; never computes.
    std::optional<CalendarEvent> GetEvent(const std::string& id);

    static double KeyJd(double jdUtc);
    static void FillTags(CalendarEvent& event);
    std::optional<std::string> CombineId(const CalendarEvent& event) const;
    static std::string CombineDirPath();
    static std::string CombineFileName(const CalendarEventObject& moon, double blockStart);
    static std::string CombineFilePath(const CalendarEventObject& moon, double blockStart);

    // For tests: whether the block is in memory.
    bool HasBlock(const CalendarEventObject& moon, double blockStart) const;

private:
    using BlockKey = std::pair<CalendarEventObject, double>;

    void Load(const CalendarEventObject& moon, double blockStart);
    void Save(const CalendarEventObject& moon, double blockStart);
    void ComputeBlock(const CalendarEventObject& moon, double blockStart);
    EventPtr FindInBlock(const CalendarEventObject& moon, double blockStart, const std::string& id) const;
    std::optional<CalendarEvent> CreateCompletedEvent(const CalendarEvent& computed) const;
    void CheckModelVersion();

    Compute compute_;
    NameOf nameOf_;
    std::shared_ptr<SkyCalculator::Calculator> calculator_;
    std::map<BlockKey, std::vector<EventPtr>> moonAndjdToEvents_;
    std::unordered_map<std::string, EventPtr> idToEvent_;
    bool versionChecked_ = false;
};

} // namespace Morvane::Sky::Calendar
