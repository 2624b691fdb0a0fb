#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::Sky {
class Satellite;
}

namespace Morvane::Sky::Satellites {

// A satellite category of the satellite service as far as it has been
// loaded: its pages of satellites (keyed by sky-object id), the server's
// count and the paging cursor; a master category holds sub-categories.
// Main thread.
class Category {
public:
    using SatellitePtr = std::shared_ptr<Sky::Satellite>;
    using CategoryPtr = std::shared_ptr<Category>;

    explicit Category(std::string identifier);
    Category(std::string identifier, std::optional<std::string> name, std::int32_t totalCount,
             std::int32_t invalidCount, std::optional<std::string> cursor = std::nullopt,
             std::vector<CategoryPtr> subCategories = {});

    std::int32_t Count() const { return static_cast<std::int32_t>(satellites_.size()); }
    // In the order of their ids.
    std::vector<SatellitePtr> Satellites() const;
    bool IsLoaded() const { return Count() == TotalCount - InvalidCount; }
    // Takes another page of the same category: name, cursor and total, and adds its invalid count.
    void Fill(const Category& other);
    void RemoveAll();
    bool Equals(const Category* other) const { return other && other->Identifier == Identifier; }
    bool Contains(std::int32_t id) const { return satellites_.count(id) != 0; }
    void AddOrReplace(SatellitePtr satellite);
    SatellitePtr Satellite(std::int32_t id) const;

    std::string Identifier;
    std::optional<std::string> Name;
    std::int32_t TotalCount = -1;
    std::int32_t InvalidCount = 0;
    std::optional<std::string> Cursor;
    std::vector<CategoryPtr> SubCategories;

private:
    std::map<std::int32_t, SatellitePtr> satellites_;
};

} // namespace Morvane::Sky::Satellites
