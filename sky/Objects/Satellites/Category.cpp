/*
 * Keeps a category's satellites in a map by id, beside the paging data that Fill takes from each
 * further page; the satellites themselves come in through AddOrReplace.
 */
#include "sky/Objects/Satellites/Category.h"

#include "sky/Objects/Satellites/Satellite.h"

namespace Morvane::Sky::Satellites {

// TotalCount stays at -1, which no count equals, so a bare category is not loaded.
Category::Category(std::string identifier) : Identifier(std::move(identifier)) {}

Category::Category(std::string identifier, std::optional<std::string> name, std::int32_t totalCount,
                   std::int32_t invalidCount, std::optional<std::string> cursor, std::vector<CategoryPtr> subCategories)
    : Identifier(std::move(identifier)), Name(std::move(name)), TotalCount(totalCount), InvalidCount(invalidCount),
      Cursor(std::move(cursor)), SubCategories(std::move(subCategories)) {}

std::vector<Category::SatellitePtr> Category::Satellites() const {
    std::vector<SatellitePtr> out;
    out.reserve(satellites_.size());
    for (const auto& [id, satellite] : satellites_) out.push_back(satellite);
    return out;
}

void Category::Fill(const Category& other) {
    if (other.Identifier != Identifier) return;
    Name = other.Name;
    Cursor = other.Cursor;
    TotalCount = other.TotalCount;
    // Added up, since each page reports only its own rejects: with 100 in total, pages rejecting 2
    // and 1 are complete at 97 satellites.
    InvalidCount += other.InvalidCount;
}

void Category::RemoveAll() {
    satellites_.clear();
    // Cleared with the satellites, or a reload would count the rejects twice.
    InvalidCount = 0;
}

void Category::AddOrReplace(SatellitePtr satellite) {
    if (satellite) satellites_[satellite->id()] = std::move(satellite);
}

Category::SatellitePtr Category::Satellite(std::int32_t id) const {
    auto it = satellites_.find(id);
    return it != satellites_.end() ? it->second : nullptr;
}

} // namespace Morvane::Sky::Satellites
