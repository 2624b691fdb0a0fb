#pragma once
#include <cstdint>
#include <vector>

#include "common/Utils/Event.h"

namespace Morvane::Noctilo::PlanetsPanel {

// The planetary alignments of the current year and, on request, of each
// following one, in sections of one year. Reads, UpdateData and Reset on the
// main thread; the events of a computation come on its worker.
class IPlanetaryAlignmentsProvider {
public:
    virtual ~IPlanetaryAlignmentsProvider() = default;

    // The number of alignments a 30-day portion found (only when it found any).
    virtual Event<int>& DataPortionUpdated() = 0;
    virtual Event<>& DataUpdateEnded() = 0;
    virtual int AlignmentSectionsCount() const = 0;
    virtual int GetAlignmentsCount(int section) const = 0;
    virtual bool IsUpdating() const = 0;
    // The current year when none is held, else the next year not held yet.
    virtual void UpdateData() = 0;
    // Cancels a running computation and forgets every year.
    virtual void Reset() = 0;
    virtual int GetPreviousYear(int section) const = 0;
    virtual int GetNextYear(int section) const = 0;
    // UTC Julian dates and degrees; 0 out of range.
    virtual double GetAlignmentStartJd(int section, int index) const = 0;
    virtual double GetAlignmentEndJd(int section, int index) const = 0;
    virtual double GetAlignmentBestDateJd(int section, int index) const = 0;
    virtual double GetAlignmentBestAngle(int section, int index) const = 0;
    virtual std::vector<std::int32_t> GetAlignmentPlanetIds(int section, int index) const = 0;
};

} // namespace Morvane::Noctilo::PlanetsPanel
