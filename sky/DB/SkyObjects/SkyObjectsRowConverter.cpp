/*
 * Copies sky-object database rows into records and back, field by field, without keeping state or
 * touching the database. Templates first fill the id, name and l10nTag that most kinds share, and
 * a second pair of templates adds what dwarfs, asteroids and comets have in common; each Convert
 * or ToRow then sets the columns of its own kind. Enums travel as integers and the deep-space
 * catalogs as JSON text. A new column has to be added in both directions, or it is lost when a
 * record is written back.
 */
#include "sky/DB/SkyObjects/SkyObjectsRowConverter.h"

namespace Morvane::Sky::SkyObjectsRowConverter {
namespace {

// The reverse of ConvertToSourceType: none stays none, and a set source becomes its enumerator's
// number.
std::optional<std::int32_t> SourceValue(std::optional<SourceType> t) {
    if (!t) return std::nullopt;
    return static_cast<std::int32_t>(*t);
}

// Rec cannot be deduced from the argument, so callers name it, as in Base<Data::Star>(row), while
// Row is deduced.
template <class Rec, class Row>
std::shared_ptr<Rec> Base(const Row& row) {
    auto r = std::make_shared<Rec>();
    r->Id = row.id;
    r->Name = row.name;
    r->L10nTag = row.l10nTag;
    return r;
}

// Here Row is the type that callers name, since it appears only in the result. Just the three
// shared columns are set; the caller must fill the rest before the row is used.
template <class Row, class Rec>
Row BaseRow(const Rec& r) {
    Row row;
    row.id = r.Id;
    row.name = r.Name;
    row.l10nTag = r.L10nTag;
    return row;
}

// The columns every small body shares.
template <class Rec, class Row>
std::shared_ptr<Rec> SmallBody(const Row& row) {
    auto r = Base<Rec>(row);
    r->Radius = row.radius;
    r->Albedo = row.albedo;
    r->Slope = row.slope;
    // An integer without a matching source becomes none here, so writing the record back through
    // SourceValue gives an empty column, not the old integer.
    r->ModelType = ConvertToSourceType(row.modelType);
    r->TextureType = ConvertToSourceType(row.textureType);
    r->AbsoluteMagnitude = row.absoluteMagnitude;
    return r;
}

// Must set the same columns that SmallBody reads, since dwarfs and asteroids add nothing to it
// afterwards.
template <class Row, class Rec>
Row SmallBodyRow(const Rec& r) {
    auto row = BaseRow<Row>(r);
    row.radius = r.Radius;
    row.albedo = r.Albedo;
    row.slope = r.Slope;
    row.modelType = SourceValue(r.ModelType);
    row.textureType = SourceValue(r.TextureType);
    row.absoluteMagnitude = r.AbsoluteMagnitude;
    return row;
}

} // namespace

// Compares with the named enumerators instead of casting, so a source added to SourceType reads as
// none until it gets a branch here.
std::optional<SourceType> ConvertToSourceType(std::optional<std::int32_t> value) {
    if (!value) return std::nullopt;
    if (*value == static_cast<int>(SourceType::Local)) return SourceType::Local;
    if (*value == static_cast<int>(SourceType::Server)) return SourceType::Server;
    return std::nullopt;
}

// The right overload is picked by the row type, so adding a record kind means adding a function,
// not changing a switch.
std::shared_ptr<Data::Star> Convert(const DAL::star& row) {
    auto r = Base<Data::Star>(row);
    r->Ra = row.ra, r->Dec = row.dec, r->Magnitude = row.magnitude, r->Bv = row.bv, r->Distance = row.distance;
    r->SpectralType = row.spectralType, r->Hr = row.hr, r->Hd = row.hd, r->Hip = row.hip;
    r->Tycho2 = row.tycho2, r->Gaia = row.gaia;
    return r;
}

DAL::star ToRow(const Data::Star& r) {
    auto row = BaseRow<DAL::star>(r);
    row.ra = r.Ra, row.dec = r.Dec, row.magnitude = r.Magnitude, row.bv = r.Bv, row.distance = r.Distance;
    row.spectralType = r.SpectralType, row.hr = r.Hr, row.hd = r.Hd, row.hip = r.Hip;
    row.tycho2 = r.Tycho2, row.gaia = r.Gaia;
    return row;
}

std::shared_ptr<Data::Constellation> Convert(const DAL::constellation& row) {
    auto r = Base<Data::Constellation>(row);
    r->Ra = row.ra, r->Dec = row.dec, r->Magnitude = row.magnitude, r->LatinName = row.latinName;
    r->NumberOfStars = row.numberOfStars;
    // A plain cast: unlike ConvertToSourceType, it does not turn a number without an enumerator
    // into none.
    r->ConstellationType = static_cast<ConstellationType>(row.constellationType);
    r->ImageScale = row.imageScale, r->ImageRa = row.imageRa, r->ImageDec = row.imageDec;
    r->ImageAngle = row.imageAngle, r->Model = row.model;
    return r;
}

DAL::constellation ToRow(const Data::Constellation& r) {
    auto row = BaseRow<DAL::constellation>(r);
    row.ra = r.Ra, row.dec = r.Dec, row.magnitude = r.Magnitude, row.latinName = r.LatinName;
    row.numberOfStars = r.NumberOfStars;
    row.constellationType = static_cast<std::int32_t>(r.ConstellationType);
    row.imageScale = r.ImageScale, row.imageRa = r.ImageRa, row.imageDec = r.ImageDec;
    row.imageAngle = r.ImageAngle, row.model = r.Model;
    return row;
}

std::shared_ptr<Data::MeteorShower> Convert(const DAL::meteor& row) {
    auto r = Base<Data::MeteorShower>(row);
    // Only the id of the constellation is copied; no constellation record is looked up here.
    r->Ra = row.ra, r->Dec = row.dec, r->ConstellationId = row.constellationId, r->Speed = row.speed;
    r->Rating = row.rating, r->SolarLongitude = row.solarLongitude, r->Zhr = row.zhr;
    r->PopulationIndex = row.populationIndex, r->StartDay = row.startDay, r->FinishDay = row.finishDay;
    r->PeakDay = row.peakDay;
    return r;
}

DAL::meteor ToRow(const Data::MeteorShower& r) {
    auto row = BaseRow<DAL::meteor>(r);
    row.ra = r.Ra, row.dec = r.Dec, row.constellationId = r.ConstellationId, row.speed = r.Speed;
    row.rating = r.Rating, row.solarLongitude = r.SolarLongitude, row.zhr = r.Zhr;
    row.populationIndex = r.PopulationIndex, row.startDay = r.StartDay, row.finishDay = r.FinishDay;
    row.peakDay = r.PeakDay;
    return row;
}

std::shared_ptr<Data::Satellite> Convert(const DAL::satellite& row) {
    auto r = Base<Data::Satellite>(row);
    r->NoradId = row.noradId, r->CosparId = row.cosparId, r->IntrinsicMagnitude = row.intrinsicMagnitude;
    r->MaximumMagnitude = row.maximumMagnitude, r->Model = row.model;
    return r;
}

DAL::satellite ToRow(const Data::Satellite& r) {
    auto row = BaseRow<DAL::satellite>(r);
    row.noradId = r.NoradId, row.cosparId = r.CosparId, row.intrinsicMagnitude = r.IntrinsicMagnitude;
    row.maximumMagnitude = r.MaximumMagnitude, row.model = r.Model;
    return row;
}

std::shared_ptr<Data::Planet> Convert(const DAL::planet& row) {
    auto r = Base<Data::Planet>(row);
    r->ParentId = row.parentId, r->Radius = row.radius, r->Albedo = row.albedo, r->Selectable = row.selectable;
    r->HasMissions = row.hasMissions, r->HasModel = row.hasModel, r->AbsoluteMagnitude = row.absoluteMagnitude;
    // Config is carried over as it is stored; nothing here parses it, in contrast to the
    // deep-space catalogs.
    r->Config = row.config;
    return r;
}

DAL::planet ToRow(const Data::Planet& r) {
    auto row = BaseRow<DAL::planet>(r);
    row.parentId = r.ParentId, row.radius = r.Radius, row.albedo = r.Albedo, row.selectable = r.Selectable;
    row.hasMissions = r.HasMissions, row.hasModel = r.HasModel, row.absoluteMagnitude = r.AbsoluteMagnitude;
    row.config = r.Config;
    return row;
}

// Dwarfs have no columns beyond the small-body ones, so the template result is already complete.
std::shared_ptr<Data::Dwarf> Convert(const DAL::dwarf& row) { return SmallBody<Data::Dwarf>(row); }
DAL::dwarf ToRow(const Data::Dwarf& r) { return SmallBodyRow<DAL::dwarf>(r); }

std::shared_ptr<Data::Asteroid> Convert(const DAL::asteroid& row) { return SmallBody<Data::Asteroid>(row); }
DAL::asteroid ToRow(const Data::Asteroid& r) { return SmallBodyRow<DAL::asteroid>(r); }

// A comet is a small body with three more columns, added on top of what SmallBody has filled.
std::shared_ptr<Data::Comet> Convert(const DAL::comet& row) {
    auto r = SmallBody<Data::Comet>(row);
    r->ObservationJd = row.observationJd, r->AngularComaDiameter = row.angularComaDiameter;
    r->ComaMagnitude = row.comaMagnitude;
    return r;
}

DAL::comet ToRow(const Data::Comet& r) {
    auto row = SmallBodyRow<DAL::comet>(r);
    row.observationJd = r.ObservationJd, row.angularComaDiameter = r.AngularComaDiameter;
    row.comaMagnitude = r.ComaMagnitude;
    return row;
}

std::shared_ptr<Data::DeepSpace> Convert(const DAL::deepSpace& row) {
    auto r = Base<Data::DeepSpace>(row);
    r->Ra = row.ra, r->Dec = row.dec, r->Magnitude = row.magnitude, r->Distance = row.distance;
    r->ConstellationId = row.constellationId, r->DeepSpaceType = static_cast<DeepSpaceType>(row.deepSpaceType);
    r->MajorSize = row.majorSize, r->MinorSize = row.minorSize, r->OrientationAngle = row.orientationAngle;
    // Catalog text that does not parse gives an empty collection, so the object itself is still
    // read. Writing that record back stores the JSON of the empty collection in place of the
    // former text.
    r->Catalogs = DeepSpaceCatalogCollection::ParseJson(row.deepSpaceCatalogs).value_or(DeepSpaceCatalogCollection{});
    return r;
}

DAL::deepSpace ToRow(const Data::DeepSpace& r) {
    auto row = BaseRow<DAL::deepSpace>(r);
    row.ra = r.Ra, row.dec = r.Dec, row.magnitude = r.Magnitude, row.distance = r.Distance;
    row.constellationId = r.ConstellationId, row.deepSpaceType = static_cast<std::int32_t>(r.DeepSpaceType);
    row.majorSize = r.MajorSize, row.minorSize = r.MinorSize, row.orientationAngle = r.OrientationAngle;
    // Called without an indent, dump gives compact JSON, which Convert reads back through
    // ParseJson.
    row.deepSpaceCatalogs = r.Catalogs.ToJson().dump();
    return row;
}

// A group row carries only the shared columns, and the satellites that belong to it are not part
// of this conversion.
std::shared_ptr<Data::SatelliteGroup> Convert(const DAL::satelliteGroup& row) {
    return Base<Data::SatelliteGroup>(row);
}
DAL::satelliteGroup ToRow(const Data::SatelliteGroup& r) { return BaseRow<DAL::satelliteGroup>(r); }

// The values are matched by position, so their order must follow the members of Tle; swapping two
// of the same type would still compile. The satellite id of the row is left out.
Data::Tle Convert(const DAL::tle& row) { return Data::Tle{row.line1, row.line2, row.minjd, row.maxjd}; }

DAL::tle ToRow(std::int32_t satelliteId, const Data::Tle& tle) {
    return DAL::tle{satelliteId, tle.Line1, tle.Line2, tle.MinJd, tle.MaxJd};
}

// Also filled by position. The row's INC lands in the member that ToRow reads as IN, and the
// object key of the row is not kept.
Ephemeris Convert(const DAL::ephemeris& row) {
    return Ephemeris{row.JD, row.EC, row.QR, row.INC, row.OM, row.W, row.Tp,
                     row.N,  row.MA, row.TA, row.A,   row.AD, row.PR};
}

// The two halves of the key become the first two columns, followed by the thirteen elements in the
// same order in which Convert reads them.
DAL::ephemeris ToRow(const SkyObjectKey& key, const Ephemeris& e) {
    return DAL::ephemeris{key.first, key.second, e.JD, e.EC, e.QR, e.IN, e.OM, e.W,
                          e.Tp,      e.N,        e.MA, e.TA, e.A,  e.AD, e.PR};
}

} // namespace Morvane::Sky::SkyObjectsRowConverter
