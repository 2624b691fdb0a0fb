// The documents of the sky-object operations, built once from text pieces.
#include "sky/Data/SkyObjectsDataDownloader.h"

#include <initializer_list>
#include <mutex>
#include <string_view>

namespace Morvane::Sky {
namespace {

// One line of a selection: its text and its depth below the enclosing field.
struct Line {
    // Each level becomes two spaces. The depth must not be negative, since the cast to size_t in
    // Lines would turn it into a huge count and append would throw.
    int depth;
    std::string_view text;
};

// Line feeds go between lines and not after the last, so callers add their own before a closing
// brace or another piece. For example {0, "elements {"} and {1, "tle1"} give "elements {", a line
// feed, two spaces and "tle1". An empty list gives an empty string.
std::string Lines(std::initializer_list<Line> lines) {
    std::string out;
    for (const auto& line : lines) {
        if (!out.empty()) out += '\n';
        out.append(static_cast<std::size_t>(line.depth) * 2, ' ');
        out += line.text;
    }
    return out;
}

// Only the header and braces are added here; the body goes in unchanged, so its lines must already
// start at depth 1 to sit inside them.
std::string Fragment(std::string_view name, std::string_view type, const std::string& body) {
    return "fragment " + std::string(name) + " on " + std::string(type) + " {\n" + body + "\n}";
}

// Replaces every occurrence of the placeholder's characters; the fill keeps
// its own line feeds and its later lines are not indented.
std::string Fill(std::string text, std::string_view placeholder, std::string_view fill) {
    // The search goes on behind the inserted text, so a fill that contains its own placeholder
    // cannot loop, and placeholders brought in by a fill wait for a later call. The placeholder
    // must not be empty, because find would match at each position and the loop would not end.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + fill.size()))
        text.replace(at, placeholder.size(), fill);
    return text;
}

// Five complete request documents and satelliteFields, a bare list of fields with no query or
// fragment around it. Only satelliteFields can be written again after Build.
struct Documents {
    std::string feed, tleAndEphemeris, search, getOne, getMany, satelliteFields;
};

// Texts are first written with %NAME% markers, which are then filled from the outside in. Fill
// does not look inside what it has inserted, so a piece that holds markers has to go in before
// those markers are filled. Swapping such steps leaves raw markers in a request, and nothing here
// would report it.
Documents Build() {
    // Written at depth 0 because only the first line takes over the indent of its marker. In the
    // feed, at depth 4, __typename gets eight spaces while id, name and l10nTag start at column
    // zero; GraphQL ignores such white space.
    const std::string commonFields = Lines({{0, "__typename"}, {0, "id"}, {0, "name"}, {0, "l10nTag"}});
    // Serves both the satelliteFields fragment and the stand-alone field list. Its last two
    // entries are markers, so each text that takes it in needs both of them filled or blanked
    // afterwards.
    const std::string satelliteUniqueFields = Lines({{0, "noradId"},
                                                     {0, "cosparId"},
                                                     {0, "intrinsicMagnitude"},
                                                     {0, "maximumMagnitude"},
                                                     {0, "modelId"},
                                                     {0, "%SATELLITEGROUP_IDS%"},
                                                     {0, "%TLE%"}});
    const std::string tleQueryPart =
        Lines({{0, "elements {"}, {1, "tle1"}, {1, "tle2"}, {1, "min"}, {1, "max"}, {0, "}"}});
    // GraphQL wants a fragment defined once in each document that spreads it, and rejects one that
    // is defined but not spread. This text therefore has to come and go together with the
    // "...ephemerisField" spreads.
    const std::string ephemerisFragment = Fragment("ephemerisField", "SkyObjectWithEphemerisElements",
                                                   Lines({{1, "ephemerisElements {"},
                                                          {2, "JD"},
                                                          {2, "EC"},
                                                          {2, "QR"},
                                                          {2, "IN"},
                                                          {2, "OM"},
                                                          {2, "W"},
                                                          {2, "Tp"},
                                                          {2, "N"},
                                                          {2, "MA"},
                                                          {2, "TA"},
                                                          {2, "A"},
                                                          {2, "AD"},
                                                          {2, "PR"},
                                                          {1, "}"}}));
    const std::string constellationIds = Lines({{0, "constellations {"}, {1, "id"}, {0, "}"}});
    const std::string satelliteGroupIds = Lines({{0, "satelliteGroups {"}, {1, "id"}, {0, "}"}});
    // Each spread needs a fragment of the same name in the fragments text below, and each of those
    // fragments needs its spread here. Adding a type means changing both, otherwise the feed,
    // search and get documents are invalid GraphQL.
    std::string skyObjectFields = Lines({{0, "%SKY_OBJECT_COMMON_FIELDS%"},
                                         {0, "...starFields"},
                                         {0, "...constellationFields"},
                                         {0, "...meteorShowerFields"},
                                         {0, "...satelliteFields"},
                                         {0, "...radiusAndAlbedoFields"},
                                         {0, "...planetFields"},
                                         {0, "...dwarfFields"},
                                         {0, "...asteroidFields"},
                                         {0, "...cometFields"},
                                         {0, "...deepSpaceFields"},
                                         {0, "...satelliteGroupFields"}});
    std::string satelliteFields = Lines({{0, "%SKY_OBJECT_COMMON_FIELDS%"}, {0, "%SATELLITE_UNIQUE_FIELDS%"}});

    // The complete body of both the Dwarf and the Asteroid fragment. Comet writes out its own
    // list, so a field added here does not reach comets.
    const std::string smallBodyHead = Lines({{1, "modelType"},
                                             {1, "textureType"},
                                             {1, "absoluteMagnitude"},
                                             {1, "slopeParameter"},
                                             {1, "%EPHEMERIS_FIELD%"}});
    // One template for two versions: a lean one for the feed and a full one for search, getOne and
    // getMany. Fragment returns no final line feed, hence the "\n" between pieces. The last line
    // is a marker so that the ephemeris definition can be added or dropped along with its spreads.
    std::string fragments =
        Fragment("starFields", "Star",
                 Lines({{1, "starCatalogs {"},
                        {2, "HIP"},
                        {2, "HR"},
                        {2, "HD"},
                        {2, "Tycho2"},
                        {1, "}"},
                        {1, "ra"},
                        {1, "dec"},
                        {1, "magnitude"},
                        {1, "bv"},
                        {1, "distance"},
                        {1, "spectralType"},
                        {1, "%CONSTELLATION_IDS%"}})) +
        "\n" + Fragment("constellationFields", "Constellation", Lines({{1, "latinName"},   {1, "constellationType"},
                                                                       {1, "ra"},          {1, "dec"},
                                                                       {1, "magnitude"},   {1, "imageScale"},
                                                                       {1, "imageRa"},     {1, "imageDec"},
                                                                       {1, "imageAngle"},  {1, "modelId"},
                                                                       {1, "starPairs {"}, {2, "fromStar {"},
                                                                       {3, "id"},          {2, "}"},
                                                                       {2, "toStar {"},    {3, "id"},
                                                                       {2, "}"},           {1, "}"},
                                                                       {1, "stars {"},     {2, "id"},
                                                                       {1, "}"},           {1, "numberOfStars"}})) +
        "\n" +
        Fragment("meteorShowerFields", "MeteorShower",
                 Lines({{1, "ra"},
                        {1, "dec"},
                        {1, "speed"},
                        {1, "rating"},
                        {1, "startDay"},
                        {1, "finishDay"},
                        {1, "peakDay"},
                        {1, "solarLongitude"},
                        {1, "zhr"},
                        {1, "populationIndex"},
                        {1, "constellation {"},
                        {2, "id"},
                        {1, "}"}})) +
        "\n" + Fragment("satelliteFields", "Satellite", Lines({{1, "%SATELLITE_UNIQUE_FIELDS%"}})) + "\n" +
        Fragment("radiusAndAlbedoFields", "SkyObjectWithRadiusAndAlbedo", Lines({{1, "radius"}, {1, "albedo"}})) +
        "\n" +
        Fragment("planetFields", "Planet",
                 Lines({{1, "parent {"},
                        {2, "id"},
                        {1, "}"},
                        {1, "selectable"},
                        {1, "hasMissions"},
                        {1, "hasModel"},
                        {1, "absoluteMagnitude"},
                        {1, "config"}})) +
        "\n" + Fragment("dwarfFields", "Dwarf", smallBodyHead) + "\n" +
        Fragment("asteroidFields", "Asteroid", smallBodyHead) + "\n" +
        Fragment("cometFields", "Comet",
                 Lines({{1, "modelType"},
                        {1, "textureType"},
                        {1, "observationJd"},
                        {1, "absoluteMagnitude"},
                        {1, "slopeParameter"},
                        {1, "angularComaDiameter"},
                        {1, "comaMagnitude"},
                        {1, "%EPHEMERIS_FIELD%"}})) +
        "\n" +
        Fragment("deepSpaceFields", "DeepSpace",
                 Lines({{1, "deepSpaceType"},
                        {1, "deepSpaceCatalogs {"},
                        {2, "NGC"},
                        {2, "IC"},
                        {2, "M"},
                        {2, "C"},
                        {2, "B"},
                        {2, "Sh2"},
                        {2, "VdB"},
                        {2, "RCW"},
                        {2, "LDN"},
                        {2, "LBN"},
                        {2, "Cr"},
                        {2, "Mel"},
                        {2, "PGC"},
                        {2, "UGC"},
                        {2, "Ced"},
                        {2, "Arp"},
                        {2, "VV"},
                        {2, "PK"},
                        {2, "PN"},
                        {2, "SNR"},
                        {2, "ACO"},
                        {2, "HCG"},
                        {2, "ESO"},
                        {2, "VdBH"},
                        {2, "DWB"},
                        {2, "Tr"},
                        {2, "St"},
                        {2, "Ru"},
                        {2, "VdBHa"},
                        {1, "}"},
                        {1, "ra"},
                        {1, "dec"},
                        {1, "magnitude"},
                        {1, "distance"},
                        {1, "majorSize"},
                        {1, "minorSize"},
                        {1, "orientationAngle"},
                        {1, "constellation {"},
                        {2, "id"},
                        {1, "}"}})) +
        "\n" + Fragment("satelliteGroupFields", "SatelliteGroup", Lines({{1, "satellites {"}, {2, "id"}, {1, "}"}})) +
        "\n%EPHEMERIS_FRAGMENT%";

    std::string feed =
        Lines({{0, "query GetSkyObjectsChangesFeed($first: Int!, $after: SkyObjectsChangesFeedCursor) {"},
               {1, "%QUERY_NAME%(first: $first, after: $after) {"},
               {2, "totalCount"},
               {2, "offset"},
               {2, "edges {"},
               {3, "cursor"},
               {3, "removed"},
               {3, "node {"},
               {4, "%SKY_OBJECT_FIELDS%"},
               {3, "}"},
               {2, "}"},
               {1, "}"},
               {0, "}"},
               {0, "%SKY_OBJECT_FIELD_FRAGMENTS%"}});
    // The root field name is taken from the class constant instead of being spelled out in the
    // text, so the request follows if the constant changes. The operation name
    // GetSkyObjectsChangesFeed stays fixed.
    feed = Fill(feed, "%QUERY_NAME%", SkyObjectsDataDownloader::SkyObjectsChangesFeed_QueryRootObject);
    // Takes no variables and asks four lists for just the id and element data of each entry. Three
    // of them spread ephemerisField, yet the definition marker stands once, as GraphQL forbids two
    // fragments of one name.
    std::string tleAndEphemeris = Lines({{0, "query GetTleAndEphemeris {"},
                                         {1, "satellites {"},
                                         {2, "id"},
                                         {2, "%TLE%"},
                                         {1, "}"},
                                         {1, "dwarfs {"},
                                         {2, "id"},
                                         {2, "...ephemerisField"},
                                         {1, "}"},
                                         {1, "asteroids {"},
                                         {2, "id"},
                                         {2, "...ephemerisField"},
                                         {1, "}"},
                                         {1, "comets {"},
                                         {2, "id"},
                                         {2, "...ephemerisField"},
                                         {1, "}"},
                                         {0, "}"},
                                         {0, "%EPHEMERIS_FRAGMENT%"}});
    std::string search =
        Lines({{0, "query SearchSkyObjects($key: SkyObjectSearchKey!, $first: Int!, $after: SkyObjectSearchBookmark, "
                   "$langCode: LangCode) {"},
               {1, "searchSkyObjects(key: $key, first: $first, after: $after, langCode: $langCode) {"},
               {2, "bookmark"},
               {2, "nodes {"},
               {3, "%SKY_OBJECT_FIELDS%"},
               {2, "}"},
               {1, "}"},
               {0, "}"},
               {0, "%SKY_OBJECT_FIELD_FRAGMENTS%"}});
    std::string getOne = Lines({{0, "query GetSkyObject($type: SkyObjectTypename!, $id: SkyObjectID!) {"},
                                {1, "skyObject(typename:$type, id:$id) {"},
                                {2, "%SKY_OBJECT_FIELDS%"},
                                {1, "}"},
                                {0, "}"},
                                {0, "%SKY_OBJECT_FIELD_FRAGMENTS%"}});
    std::string getMany = Lines({{0, "query GetSkyObjects($connections: [SkyObjectConnectionInput!]!) {"},
                                 {1, "skyObjects(connections:$connections) {"},
                                 {2, "%SKY_OBJECT_FIELDS%"},
                                 {1, "}"},
                                 {0, "}"},
                                 {0, "%SKY_OBJECT_FIELD_FRAGMENTS%"}});

    // 1, 2
    skyObjectFields = Fill(skyObjectFields, "%SKY_OBJECT_COMMON_FIELDS%", commonFields);
    // Has to run before the lean and full versions are derived, because the inserted text brings
    // in %SATELLITEGROUP_IDS% and %TLE%. Done later, the steps that blank or fill those two would
    // find nothing and the markers would stay.
    fragments = Fill(fragments, "%SATELLITE_UNIQUE_FIELDS%", satelliteUniqueFields);
    // 3: the feed carries no membership lists, element sets or elements.
    std::string lean = fragments;
    // Blanking leaves lines of spaces, which GraphQL skips. The Satellite fragment keeps its five
    // plain fields, noradId to modelId, so its selection does not become empty. The stars of
    // constellationFields and the satellites of satelliteGroupFields have no marker and stay in
    // the feed.
    for (auto placeholder :
         {"%CONSTELLATION_IDS%", "%SATELLITEGROUP_IDS%", "%TLE%", "%EPHEMERIS_FIELD%", "%EPHEMERIS_FRAGMENT%"})
        lean = Fill(lean, placeholder, "");
    // 4, 5
    feed = Fill(Fill(feed, "%SKY_OBJECT_FIELDS%", skyObjectFields), "%SKY_OBJECT_FIELD_FRAGMENTS%", lean);
    tleAndEphemeris = Fill(Fill(tleAndEphemeris, "%TLE%", tleQueryPart), "%EPHEMERIS_FRAGMENT%", ephemerisFragment);
    // 6
    std::string full = Fill(fragments, "%CONSTELLATION_IDS%", constellationIds);
    full = Fill(full, "%SATELLITEGROUP_IDS%", satelliteGroupIds);
    full = Fill(full, "%TLE%", tleQueryPart);
    // Reaches three places, the Dwarf, Asteroid and Comet fragments; the next step adds the single
    // definition they refer to.
    full = Fill(full, "%EPHEMERIS_FIELD%", "...ephemerisField");
    full = Fill(full, "%EPHEMERIS_FRAGMENT%", ephemerisFragment);
    // 7
    for (std::string* doc : {&search, &getOne, &getMany})
        *doc = Fill(Fill(*doc, "%SKY_OBJECT_FIELDS%", skyObjectFields), "%SKY_OBJECT_FIELD_FRAGMENTS%", full);
    // 8
    satelliteFields = Fill(satelliteFields, "%SKY_OBJECT_COMMON_FIELDS%", commonFields);
    // Must precede the next two fills, because it is what brings their markers in.
    satelliteFields = Fill(satelliteFields, "%SATELLITE_UNIQUE_FIELDS%", satelliteUniqueFields);
    satelliteFields = Fill(satelliteFields, "%SATELLITEGROUP_IDS%", satelliteGroupIds);
    // The finished part has 18 lines: 4 common fields, 5 plain satellite fields, 3 for
    // satelliteGroups and 6 for elements. It holds no spread, so it can stand in a selection
    // without a fragment definition.
    satelliteFields = Fill(satelliteFields, "%TLE%", tleQueryPart);
    // Aggregate initialisation goes by position. The six members are all std::string, so an order
    // that differs from Documents would still compile and hand out the wrong text.
    return {feed, tleAndEphemeris, search, getOne, getMany, satelliteFields};
}

// Meant for satelliteFields, the one member written after Build. The getters of the other five
// documents take no lock, as their text no longer changes.
std::mutex& DocumentsMutex() {
    static std::mutex mutex;
    return mutex;
}

// Build runs on the first call; threads that arrive meanwhile wait for it, as C++ guarantees for
// local statics. The reference is non-const because the satellite setter writes through it.
Documents& Docs() {
    static Documents docs = Build();
    return docs;
}

} // namespace

const std::string& SkyObjectsDataDownloader::SkyObjectsChangesFeed_Query() { return Docs().feed; }
const std::string& SkyObjectsDataDownloader::TleAndEphemeris_Query() { return Docs().tleAndEphemeris; }
const std::string& SkyObjectsDataDownloader::SearchSkyObjects_Query() { return Docs().search; }
const std::string& SkyObjectsDataDownloader::GetSkyObject_Query() { return Docs().getOne; }
const std::string& SkyObjectsDataDownloader::GetSkyObjects_Query() { return Docs().getMany; }

const std::string& SkyObjectsDataDownloader::SatelliteFields_QueryPart() {
    std::lock_guard lock(DocumentsMutex());
    return Docs().satelliteFields;
}

// Changes only this part. The five documents were put together from their own pieces and do not
// refer to this string, so the satellite fields in search, getOne and getMany stay as Build made
// them.
void SkyObjectsDataDownloader::SatelliteFields_QueryPart(std::string value) {
    std::lock_guard lock(DocumentsMutex());
    Docs().satelliteFields = std::move(value);
}

} // namespace Morvane::Sky
