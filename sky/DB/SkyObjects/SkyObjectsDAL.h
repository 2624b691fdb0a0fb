#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "common/SQLite/Orm/TableMapping.h"
#include "sky/Data/SkyObjectType.h"

namespace Morvane::Sky {

// One row structure per table of the sky-object file, named like its table,
// members in column order and named like the columns (SkyObjectsSchema.sql).
struct SkyObjectsDAL {
    template <class T>
    using Mapping = SQLite::Orm::TableMapping<T>;

    struct star {
        std::int32_t id = 0;
        std::string name;
        double ra = 0;
        double dec = 0;
        double magnitude = 0;
        double bv = 0;
        std::optional<double> distance;
        std::string spectralType;
        std::string hr;
        std::string hd;
        std::string hip;
        std::string tycho2;
        std::string gaia;
        std::string l10nTag;

        static Mapping<star> DescribeTable() {
            return Mapping<star>("star")
                .PrimaryKey("id", &star::id)
                .Column("name", &star::name)
                .Column("ra", &star::ra)
                .Column("dec", &star::dec)
                .Column("magnitude", &star::magnitude)
                .Column("bv", &star::bv)
                .Column("distance", &star::distance)
                .Column("spectralType", &star::spectralType)
                .Column("hr", &star::hr)
                .Column("hd", &star::hd)
                .Column("hip", &star::hip)
                .Column("tycho2", &star::tycho2)
                .Column("gaia", &star::gaia)
                .Column("l10nTag", &star::l10nTag);
        }
    };

    struct constellation {
        std::int32_t id = 0;
        std::string name;
        double ra = 0;
        double dec = 0;
        double magnitude = 0;
        std::string latinName;
        std::int32_t numberOfStars = 0;
        std::int32_t constellationType = 0;
        std::optional<double> imageScale;
        std::optional<double> imageRa;
        std::optional<double> imageDec;
        std::optional<double> imageAngle;
        std::string model;
        std::string l10nTag;

        static Mapping<constellation> DescribeTable() {
            return Mapping<constellation>("constellation")
                .PrimaryKey("id", &constellation::id)
                .Column("name", &constellation::name)
                .Column("ra", &constellation::ra)
                .Column("dec", &constellation::dec)
                .Column("magnitude", &constellation::magnitude)
                .Column("latinName", &constellation::latinName)
                .Column("numberOfStars", &constellation::numberOfStars)
                .Column("constellationType", &constellation::constellationType)
                .Column("imageScale", &constellation::imageScale)
                .Column("imageRa", &constellation::imageRa)
                .Column("imageDec", &constellation::imageDec)
                .Column("imageAngle", &constellation::imageAngle)
                .Column("model", &constellation::model)
                .Column("l10nTag", &constellation::l10nTag);
        }
    };

    struct stars_in_constellation {
        std::int32_t starId = 0;
        std::int32_t constellationId = 0;

        static Mapping<stars_in_constellation> DescribeTable() {
            return Mapping<stars_in_constellation>("stars_in_constellation")
                .Column("starId", &stars_in_constellation::starId)
                .Column("constellationId", &stars_in_constellation::constellationId);
        }
    };

    struct star_pair {
        std::int32_t constellationId = 0;
        std::int32_t star1Id = 0;
        std::int32_t star2Id = 0;

        static Mapping<star_pair> DescribeTable() {
            return Mapping<star_pair>("star_pair")
                .Column("constellationId", &star_pair::constellationId)
                .Column("star1Id", &star_pair::star1Id)
                .Column("star2Id", &star_pair::star2Id);
        }
    };

    struct meteor {
        std::int32_t id = 0;
        std::string name;
        double ra = 0;
        double dec = 0;
        std::optional<std::int32_t> constellationId;
        double speed = 0;
        std::int32_t rating = 0;
        double solarLongitude = 0;
        std::int32_t zhr = 0;
        double populationIndex = 0;
        std::int32_t startDay = 0;
        std::int32_t finishDay = 0;
        std::int32_t peakDay = 0;
        std::string l10nTag;

        static Mapping<meteor> DescribeTable() {
            return Mapping<meteor>("meteor")
                .PrimaryKey("id", &meteor::id)
                .Column("name", &meteor::name)
                .Column("ra", &meteor::ra)
                .Column("dec", &meteor::dec)
                .Column("constellationId", &meteor::constellationId)
                .Column("speed", &meteor::speed)
                .Column("rating", &meteor::rating)
                .Column("solarLongitude", &meteor::solarLongitude)
                .Column("zhr", &meteor::zhr)
                .Column("populationIndex", &meteor::populationIndex)
                .Column("startDay", &meteor::startDay)
                .Column("finishDay", &meteor::finishDay)
                .Column("peakDay", &meteor::peakDay)
                .Column("l10nTag", &meteor::l10nTag);
        }
    };

    struct satellite {
        std::int32_t id = 0;
        std::string name;
        std::string noradId;
        std::string cosparId;
        std::optional<double> intrinsicMagnitude;
        std::optional<double> maximumMagnitude;
        std::string model;
        std::string l10nTag;

        static Mapping<satellite> DescribeTable() {
            return Mapping<satellite>("satellite")
                .PrimaryKey("id", &satellite::id)
                .Column("name", &satellite::name)
                .Column("noradId", &satellite::noradId)
                .Column("cosparId", &satellite::cosparId)
                .Column("intrinsicMagnitude", &satellite::intrinsicMagnitude)
                .Column("maximumMagnitude", &satellite::maximumMagnitude)
                .Column("model", &satellite::model)
                .Column("l10nTag", &satellite::l10nTag);
        }
    };

    struct planet {
        std::int32_t id = 0;
        std::string name;
        std::optional<std::int32_t> parentId;
        double radius = 0;
        double albedo = 0;
        bool selectable = false;
        bool hasMissions = false;
        std::optional<bool> hasModel;
        std::optional<double> absoluteMagnitude;
        std::string l10nTag;
        std::string config;

        static Mapping<planet> DescribeTable() {
            return Mapping<planet>("planet")
                .PrimaryKey("id", &planet::id)
                .Column("name", &planet::name)
                .Column("parentId", &planet::parentId)
                .Column("radius", &planet::radius)
                .Column("albedo", &planet::albedo)
                .Column("selectable", &planet::selectable)
                .Column("hasMissions", &planet::hasMissions)
                .Column("hasModel", &planet::hasModel)
                .Column("absoluteMagnitude", &planet::absoluteMagnitude)
                .Column("l10nTag", &planet::l10nTag)
                .Column("config", &planet::config);
        }
    };

    struct dwarf {
        std::int32_t id = 0;
        std::string name;
        double radius = 0;
        double albedo = 0;
        std::optional<double> slope;
        std::optional<std::int32_t> modelType;
        std::optional<std::int32_t> textureType;
        std::optional<double> absoluteMagnitude;
        std::string l10nTag;

        static Mapping<dwarf> DescribeTable() {
            return Mapping<dwarf>("dwarf")
                .PrimaryKey("id", &dwarf::id)
                .Column("name", &dwarf::name)
                .Column("radius", &dwarf::radius)
                .Column("albedo", &dwarf::albedo)
                .Column("slope", &dwarf::slope)
                .Column("modelType", &dwarf::modelType)
                .Column("textureType", &dwarf::textureType)
                .Column("absoluteMagnitude", &dwarf::absoluteMagnitude)
                .Column("l10nTag", &dwarf::l10nTag);
        }
    };

    struct asteroid {
        std::int32_t id = 0;
        std::string name;
        std::optional<double> radius;
        std::optional<double> albedo;
        std::optional<double> slope;
        std::optional<std::int32_t> modelType;
        std::optional<std::int32_t> textureType;
        std::optional<double> absoluteMagnitude;
        std::string l10nTag;

        static Mapping<asteroid> DescribeTable() {
            return Mapping<asteroid>("asteroid")
                .PrimaryKey("id", &asteroid::id)
                .Column("name", &asteroid::name)
                .Column("radius", &asteroid::radius)
                .Column("albedo", &asteroid::albedo)
                .Column("slope", &asteroid::slope)
                .Column("modelType", &asteroid::modelType)
                .Column("textureType", &asteroid::textureType)
                .Column("absoluteMagnitude", &asteroid::absoluteMagnitude)
                .Column("l10nTag", &asteroid::l10nTag);
        }
    };

    struct comet {
        std::int32_t id = 0;
        std::string name;
        std::optional<double> radius;
        std::optional<double> albedo;
        std::optional<std::int32_t> modelType;
        std::optional<std::int32_t> textureType;
        std::optional<double> observationJd;
        std::optional<double> absoluteMagnitude;
        std::optional<double> slope;
        std::optional<double> angularComaDiameter;
        std::optional<double> comaMagnitude;
        std::string l10nTag;

        static Mapping<comet> DescribeTable() {
            return Mapping<comet>("comet")
                .PrimaryKey("id", &comet::id)
                .Column("name", &comet::name)
                .Column("radius", &comet::radius)
                .Column("albedo", &comet::albedo)
                .Column("modelType", &comet::modelType)
                .Column("textureType", &comet::textureType)
                .Column("observationJd", &comet::observationJd)
                .Column("absoluteMagnitude", &comet::absoluteMagnitude)
                .Column("slope", &comet::slope)
                .Column("angularComaDiameter", &comet::angularComaDiameter)
                .Column("comaMagnitude", &comet::comaMagnitude)
                .Column("l10nTag", &comet::l10nTag);
        }
    };

    struct deepSpace {
        std::int32_t id = 0;
        std::string name;
        double ra = 0;
        double dec = 0;
        double magnitude = 0;
        std::optional<double> distance;
        std::optional<std::int32_t> constellationId;
        std::int32_t deepSpaceType = 0;
        std::optional<double> majorSize;
        std::optional<double> minorSize;
        std::optional<double> orientationAngle;
        std::string deepSpaceCatalogs;
        std::string l10nTag;

        static Mapping<deepSpace> DescribeTable() {
            return Mapping<deepSpace>("deepSpace")
                .PrimaryKey("id", &deepSpace::id)
                .Column("name", &deepSpace::name)
                .Column("ra", &deepSpace::ra)
                .Column("dec", &deepSpace::dec)
                .Column("magnitude", &deepSpace::magnitude)
                .Column("distance", &deepSpace::distance)
                .Column("constellationId", &deepSpace::constellationId)
                .Column("deepSpaceType", &deepSpace::deepSpaceType)
                .Column("majorSize", &deepSpace::majorSize)
                .Column("minorSize", &deepSpace::minorSize)
                .Column("orientationAngle", &deepSpace::orientationAngle)
                .Column("deepSpaceCatalogs", &deepSpace::deepSpaceCatalogs)
                .Column("l10nTag", &deepSpace::l10nTag);
        }
    };

    struct satelliteGroup {
        std::int32_t id = 0;
        std::string name;
        std::string l10nTag;

        static Mapping<satelliteGroup> DescribeTable() {
            return Mapping<satelliteGroup>("satelliteGroup")
                .PrimaryKey("id", &satelliteGroup::id)
                .Column("name", &satelliteGroup::name)
                .Column("l10nTag", &satelliteGroup::l10nTag);
        }
    };

    struct satellites_in_satelliteGroup {
        std::int32_t satelliteId = 0;
        std::int32_t satelliteGroupId = 0;

        static Mapping<satellites_in_satelliteGroup> DescribeTable() {
            return Mapping<satellites_in_satelliteGroup>("satellites_in_satelliteGroup")
                .Column("satelliteId", &satellites_in_satelliteGroup::satelliteId)
                .Column("satelliteGroupId", &satellites_in_satelliteGroup::satelliteGroupId);
        }
    };

    struct tle {
        std::int32_t satelliteId = 0;
        std::string line1;
        std::string line2;
        std::optional<double> minjd;
        std::optional<double> maxjd;

        static Mapping<tle> DescribeTable() {
            return Mapping<tle>("tle")
                .PrimaryKey("satelliteId", &tle::satelliteId)
                .Column("line1", &tle::line1)
                .Column("line2", &tle::line2)
                .Column("minjd", &tle::minjd)
                .Column("maxjd", &tle::maxjd);
        }
    };

    struct ephemeris {
        SkyObjectType objectType = SkyObjectType::None;
        std::int32_t objectId = 0;
        double JD = 0;
        double EC = 0;
        double QR = 0;
        double INC = 0;
        double OM = 0;
        double W = 0;
        double Tp = 0;
        double N = 0;
        double MA = 0;
        double TA = 0;
        double A = 0;
        double AD = 0;
        double PR = 0;

        static Mapping<ephemeris> DescribeTable() {
            return Mapping<ephemeris>("ephemeris")
                .Column("objectType", &ephemeris::objectType)
                .Column("objectId", &ephemeris::objectId)
                .Column("JD", &ephemeris::JD)
                .Column("EC", &ephemeris::EC)
                .Column("QR", &ephemeris::QR)
                .Column("INC", &ephemeris::INC)
                .Column("OM", &ephemeris::OM)
                .Column("W", &ephemeris::W)
                .Column("Tp", &ephemeris::Tp)
                .Column("N", &ephemeris::N)
                .Column("MA", &ephemeris::MA)
                .Column("TA", &ephemeris::TA)
                .Column("A", &ephemeris::A)
                .Column("AD", &ephemeris::AD)
                .Column("PR", &ephemeris::PR);
        }
    };

    struct feed_cursors {
        std::string name;
        std::optional<std::string> cursor;

        static Mapping<feed_cursors> DescribeTable() {
            return Mapping<feed_cursors>("feed_cursors")
                .PrimaryKey("name", &feed_cursors::name)
                .Column("cursor", &feed_cursors::cursor);
        }
    };

    struct Id {
        std::int32_t id = 0;

        static Mapping<Id> DescribeTable() { return Mapping<Id>("Id").PrimaryKey("id", &Id::id); }
    };
};

} // namespace Morvane::Sky
