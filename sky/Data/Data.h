/*
 * Declares the in-memory records for stars, planets, small bodies, satellites and deep-sky
 * objects. The Record template sits between a concrete class and its base and supplies the runtime
 * type, the matching compile-time constant and the JSON stubs. Dwarf planets, asteroids and comets
 * also implement two interfaces, so code can change their size, model source or orbital elements
 * without knowing which of the three it holds. Fields are public and unguarded, so a change made
 * through one SkyObjectPtr is seen through every other pointer to the same record.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Utils/JsonHelper.h"
#include "sky/Data/DeepSpaceCatalogCollection.h"
#include "sky/Data/Ephemeris.h"
#include "sky/Data/SkyObjectType.h"

namespace Morvane::Sky {

// Small bodies that carry orbital elements.
class IHasEphemeris {
public:
    virtual ~IHasEphemeris() = default;
    // Gives access to the record's own optional, so a caller can fill, replace or reset the
    // elements in place; the reference must not outlive the record.
    virtual std::optional<Sky::Ephemeris>& EphemerisRef() = 0;
};

// Plain catalogue records, shared by reference between the caches that hold
// them. They carry data only; every computation on them lives elsewhere.
namespace Data {

using IdList = std::optional<std::vector<std::int32_t>>;

class ISkyObject {
public:
    virtual ~ISkyObject() = default;
    virtual SkyObjectType Type() const = 0;
};

// Still abstract, because Type() is left to Record; only the concrete classes below can be
// created.
class SkyObject : public ISkyObject {
public:
    // Identifies a record only together with Type(): a Star 5 and a Planet 5 can both exist.
    std::int32_t Id = 0;
    std::string Name;
    std::optional<double> AbsoluteMagnitude;
    std::string L10nTag;
};

using SkyObjectPtr = std::shared_ptr<SkyObject>;

// The common face of dwarf planets, asteroids and comets.
class IEllipticalObject {
public:
    virtual ~IEllipticalObject() = default;
    virtual std::optional<double> GetRadius() const = 0;
    // An empty value is accepted here, but what is read back depends on the class:
    // OptionalSizeBody keeps it empty, Dwarf does not.
    virtual void SetRadius(std::optional<double> value) = 0;
    virtual std::optional<double> GetAlbedo() const = 0;
    virtual void SetAlbedo(std::optional<double> value) = 0;
    virtual std::optional<SourceType> GetModelType() const = 0;
    virtual void SetModelType(std::optional<SourceType> value) = 0;
    virtual std::optional<SourceType> GetTextureType() const = 0;
    virtual void SetTextureType(std::optional<SourceType> value) = 0;
    virtual std::optional<double> GetSlope() const = 0;
    virtual void SetSlope(std::optional<double> value) = 0;
};

// Records have no JSON form of their own; these say so in the log.
std::optional<Json> NotImplementedToJson(const char* className);
void LogNotImplementedParse(const char* className);

// The type constant, the class name and the two JSON stubs of one record class.
template <class Self, SkyObjectType Kind, class Base = SkyObject>
class Record : public Base {
public:
    // Lets templates name the kind without an instance; Type() returns the same template argument,
    // so the two cannot disagree.
    static constexpr SkyObjectType kType = Kind;
    SkyObjectType Type() const override { return Kind; }
    // Self is incomplete while this base is being defined; kClassName is looked up only when the
    // body is instantiated, so a record class lacking it fails to compile at the first use. The
    // method is not virtual and SkyObject has none, so it cannot be called through a SkyObjectPtr.
    std::optional<Json> ToJson() const { return NotImplementedToJson(Self::kClassName); }
    // The argument is ignored and the result is null for any input.
    static std::shared_ptr<Self> Parse(const Json*) {
        LogNotImplementedParse(Self::kClassName);
        return nullptr;
    }
};

class Star : public Record<Star, SkyObjectType::Star> {
public:
    static constexpr const char* kClassName = "Star";
    double Ra = 0, Dec = 0, Magnitude = 0, Bv = 0;
    std::optional<double> Distance;
    std::string SpectralType, Hr, Hd, Hip, Tycho2, Gaia;
    // Links to other records are ids, not pointers, so records do not own each other. No value and
    // an empty vector are different states.
    IdList ConstellationIds;
};

class Constellation : public Record<Constellation, SkyObjectType::Constellation> {
public:
    static constexpr const char* kClassName = "Constellation";
    double Ra = 0, Dec = 0, Magnitude = 0;
    std::string LatinName;
    std::int32_t NumberOfStars = 0;
    // The enum is written with Sky:: because the member of the same name hides it inside the
    // class.
    Sky::ConstellationType ConstellationType = Sky::ConstellationType::Regular;
    std::optional<double> ImageScale, ImageRa, ImageDec, ImageAngle;
    std::string Model;
    IdList StarIds;
    std::optional<std::vector<std::pair<std::int32_t, std::int32_t>>> StarPairs;
};

class MeteorShower : public Record<MeteorShower, SkyObjectType::MeteorShower> {
public:
    static constexpr const char* kClassName = "MeteorShower";
    double Ra = 0, Dec = 0;
    std::optional<std::int32_t> ConstellationId;
    double Speed = 0;
    std::int32_t Rating = 0;
    double SolarLongitude = 0;
    std::int32_t Zhr = 0;
    double PopulationIndex = 0;
    std::int32_t StartDay = 0, FinishDay = 0, PeakDay = 0;
};

// Equality covers the optional dates too: equal lines with a different MinJd make two unequal
// sets.
struct Tle {
    std::string Line1, Line2;
    std::optional<double> MinJd, MaxJd;
    bool operator==(const Tle&) const = default;
};

class Satellite : public Record<Satellite, SkyObjectType::Satellite> {
public:
    static constexpr const char* kClassName = "Satellite";
    std::string NoradId, CosparId;
    std::optional<double> IntrinsicMagnitude, MaximumMagnitude;
    std::string Model;
    std::optional<Data::Tle> Tle;
    IdList SatelliteGroupIds;
};

class Planet : public Record<Planet, SkyObjectType::Planet> {
public:
    static constexpr const char* kClassName = "Planet";
    std::optional<std::int32_t> ParentId;
    // Plain values that start at 0. Planet does not implement IEllipticalObject, so the size
    // setters of that interface do not reach it.
    double Radius = 0, Albedo = 0;
    bool Selectable = false, HasMissions = false;
    // Three states: no value is distinct from false.
    std::optional<bool> HasModel;
    std::string Config;
};

// What dwarf planets, asteroids and comets share besides their size.
class EllipticalBody : public SkyObject, public IEllipticalObject, public IHasEphemeris {
public:
    std::optional<double> Slope;
    std::optional<SourceType> ModelType, TextureType;
    std::optional<Sky::Ephemeris> Ephemeris;

    std::optional<SourceType> GetModelType() const override { return ModelType; }
    void SetModelType(std::optional<SourceType> v) override { ModelType = v; }
    std::optional<SourceType> GetTextureType() const override { return TextureType; }
    void SetTextureType(std::optional<SourceType> v) override { TextureType = v; }
    std::optional<double> GetSlope() const override { return Slope; }
    void SetSlope(std::optional<double> v) override { Slope = v; }
    std::optional<Sky::Ephemeris>& EphemerisRef() override { return Ephemeris; }
};

// Elliptical bodies whose radius and albedo may be absent.
class OptionalSizeBody : public EllipticalBody {
public:
    std::optional<double> Radius, Albedo;

    std::optional<double> GetRadius() const override { return Radius; }
    void SetRadius(std::optional<double> v) override { Radius = v; }
    std::optional<double> GetAlbedo() const override { return Albedo; }
    void SetAlbedo(std::optional<double> v) override { Albedo = v; }
};

// A dwarf planet always has a radius and an albedo; an absent value set
// through the interface is stored as 0.
class Dwarf : public Record<Dwarf, SkyObjectType::Dwarf, EllipticalBody> {
public:
    static constexpr const char* kClassName = "Dwarf";
    double Radius = 0, Albedo = 0;

    // The plain double converts to a filled optional, so a caller never sees an empty radius here,
    // at the least a 0.
    std::optional<double> GetRadius() const override { return Radius; }
    void SetRadius(std::optional<double> v) override { Radius = v.value_or(0); }
    std::optional<double> GetAlbedo() const override { return Albedo; }
    void SetAlbedo(std::optional<double> v) override { Albedo = v.value_or(0); }
};

// Adds only its kind and name; size comes from OptionalSizeBody and the orbit from EllipticalBody.
class Asteroid : public Record<Asteroid, SkyObjectType::Asteroid, OptionalSizeBody> {
public:
    static constexpr const char* kClassName = "Asteroid";
};

class Comet : public Record<Comet, SkyObjectType::Comet, OptionalSizeBody> {
public:
    static constexpr const char* kClassName = "Comet";
    std::optional<double> ObservationJd, AngularComaDiameter, ComaMagnitude;
};

class DeepSpace : public Record<DeepSpace, SkyObjectType::DeepSpace> {
public:
    static constexpr const char* kClassName = "DeepSpace";
    double Ra = 0, Dec = 0, Magnitude = 0;
    std::optional<double> Distance;
    Sky::DeepSpaceType DeepSpaceType = Sky::DeepSpaceType::Galaxy;
    std::optional<std::int32_t> ConstellationId;
    std::optional<double> MajorSize, MinorSize, OrientationAngle;
    DeepSpaceCatalogCollection Catalogs;
};

class SatelliteGroup : public Record<SatelliteGroup, SkyObjectType::SatelliteGroup> {
public:
    static constexpr const char* kClassName = "SatelliteGroup";
    IdList SatelliteIds;
};

} // namespace Data
} // namespace Morvane::Sky
