#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/SQLite/Orm/TableMapping.h"

namespace Morvane::SQLite {

// What the working copy of a packaged database must pass before the app
// reads it: SQLite's quick check, and the first reads, one per expected
// table with the columns the app reads there. A copy that fails is deleted
// (with its journals) and copied anew from the package.
class WorkingCopyCheck {
public:
    WorkingCopyCheck() = default;
    explicit WorkingCopyCheck(std::vector<std::string> probes) : probes_(std::move(probes)) {}

    // One probe per row type.
    template <class... Rows>
    static WorkingCopyCheck Reading() {
        return WorkingCopyCheck({ProbeOf<Rows>()...});
    }
    // A probe of a row type's table reading every column its mapping reads.
    template <class Row>
    static std::string ProbeOf() {
        const auto mapping = Row::DescribeTable();
        std::vector<std::string> columns;
        for (const auto& c : mapping.Columns()) columns.push_back(c.name);
        return Probe(mapping.TableName(), columns);
    }
    // A probe reading just these columns of a table.
    static std::string Probe(const std::string& table, const std::vector<std::string>& columns);

    bool Empty() const { return probes_.empty(); }
    // Why the file cannot serve; none when it can.
    std::optional<std::string> Problem(const std::string& path) const;
    // Deletes a copy that fails, with a log line "<title>: ..."; true when it did.
    bool DiscardIfDamaged(const std::string& title, const std::string& path) const;

private:
    std::vector<std::string> probes_;
};

} // namespace Morvane::SQLite
