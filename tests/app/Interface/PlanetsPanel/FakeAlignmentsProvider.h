/*
 * Serves alignment years from a public vector through the provider interface, so the test decides
 * what a consumer sees and when. The getters read that vector by section and row, and In and At
 * check the indices first, so an index out of range answers a neutral value. UpdateData just
 * counts the call and sets the updating flag. The search then counts as running until the test
 * calls Finish, which stores a year, clears the flag and raises the events.
 */
#pragma once
// An alignments provider the test drives by hand: years it is given, and the
// search marked as running by UpdateData, as the real one does.
#include "app/Interface/PlanetsPanel/Providers/IPlanetaryAlignmentsProvider.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace TestSupport {

struct AlignmentRow {
    double start, end, best, angle;
    std::vector<std::int32_t> ids;
};
struct AlignmentYear {
    int year;
    std::vector<AlignmentRow> rows;
};

class FakeAlignments : public Morvane::Noctilo::PlanetsPanel::IPlanetaryAlignmentsProvider {
public:
    std::vector<AlignmentYear> years;
    bool updating = false;
    int updateCalls = 0;

    Morvane::Event<int>& DataPortionUpdated() override { return portion_; }
    Morvane::Event<>& DataUpdateEnded() override { return ended_; }
    int AlignmentSectionsCount() const override { return static_cast<int>(years.size()); }
    int GetAlignmentsCount(int s) const override { return In(s) ? static_cast<int>(years[s].rows.size()) : 0; }
    bool IsUpdating() const override { return updating; }
    void UpdateData() override {
        ++updateCalls;
        updating = true;
    }
    void Reset() override { years.clear(); }
    // The previous year is derived from the section's own: a section of 2027 answers 2026 here and
    // 2027 from GetNextYear, even when the vector holds no 2026.
    int GetPreviousYear(int s) const override { return In(s) ? years[s].year - 1 : 0; }
    int GetNextYear(int s) const override { return In(s) ? years[s].year : 0; }
    double GetAlignmentStartJd(int s, int i) const override { return At(s, i) ? At(s, i)->start : 0; }
    double GetAlignmentEndJd(int s, int i) const override { return At(s, i) ? At(s, i)->end : 0; }
    double GetAlignmentBestDateJd(int s, int i) const override { return At(s, i) ? At(s, i)->best : 0; }
    double GetAlignmentBestAngle(int s, int i) const override { return At(s, i) ? At(s, i)->angle : 0; }
    std::vector<std::int32_t> GetAlignmentPlanetIds(int s, int i) const override {
        return At(s, i) ? At(s, i)->ids : std::vector<std::int32_t>{};
    }

    // A year's search ends: its alignments are in and the events go out.
    void Finish(AlignmentYear year) {
        years.push_back(std::move(year));
        updating = false;
        // The year is stored and the flag cleared before either event, so a listener that reads
        // back sees the finished state. A year without rows raises no portion event, just the end.
        if (!years.back().rows.empty()) portion_.Raise(static_cast<int>(years.back().rows.size()));
        ended_.Raise();
    }

private:
    bool In(int s) const { return s >= 0 && s < static_cast<int>(years.size()); }
    // The pointer leads into the vectors, so it lasts until years or its rows change.
    const AlignmentRow* At(int s, int i) const {
        if (!In(s) || i < 0 || i >= static_cast<int>(years[s].rows.size())) return nullptr;
        return &years[s].rows[i];
    }
    Morvane::Event<int> portion_;
    Morvane::Event<> ended_;
};

} // namespace TestSupport
