-- The shipped sky-object catalogue. Column order follows the row structures
-- the store maps by name; booleans are 0/1, enumerations their integer value,
-- optional columns hold NULL. Units: ra in hours, dec and angles in degrees,
-- distances in parsecs, deep-sky axes in arcminutes, planet radii in km.

CREATE TABLE star (
  id INTEGER NOT NULL PRIMARY KEY,
  name TEXT,
  ra REAL NOT NULL,
  dec REAL NOT NULL,
  magnitude REAL NOT NULL,
  bv REAL NOT NULL,
  distance REAL,
  spectralType TEXT,
  hr TEXT,
  hd TEXT,
  hip TEXT,
  tycho2 TEXT,
  gaia TEXT,
  l10nTag TEXT
);

CREATE TABLE constellation (
  id INTEGER NOT NULL PRIMARY KEY,
  name TEXT NOT NULL,
  ra REAL NOT NULL,
  dec REAL NOT NULL,
  magnitude REAL NOT NULL,
  latinName TEXT NOT NULL,
  numberOfStars INTEGER NOT NULL,
  constellationType INTEGER NOT NULL,
  imageScale REAL,
  imageRa REAL,
  imageDec REAL,
  imageAngle REAL,
  model TEXT,
  l10nTag TEXT
);

CREATE TABLE stars_in_constellation (
  starId INTEGER NOT NULL,
  constellationId INTEGER NOT NULL
);

CREATE TABLE star_pair (
  constellationId INTEGER NOT NULL,
  star1Id INTEGER NOT NULL,
  star2Id INTEGER NOT NULL
);

CREATE TABLE meteor (
  id INTEGER NOT NULL PRIMARY KEY,
  name TEXT NOT NULL,
  ra REAL NOT NULL,
  dec REAL NOT NULL,
  constellationId INTEGER,
  speed REAL NOT NULL,
  rating INTEGER NOT NULL,
  solarLongitude REAL NOT NULL,
  zhr INTEGER NOT NULL,
  populationIndex REAL NOT NULL,
  startDay INTEGER NOT NULL,
  finishDay INTEGER NOT NULL,
  peakDay INTEGER NOT NULL,
  l10nTag TEXT
);

CREATE TABLE satellite (
  id INTEGER NOT NULL PRIMARY KEY,
  name TEXT NOT NULL,
  noradId TEXT,
  cosparId TEXT,
  intrinsicMagnitude REAL,
  maximumMagnitude REAL,
  model TEXT,
  l10nTag TEXT
);

CREATE TABLE planet (
  id INTEGER NOT NULL PRIMARY KEY,
  name TEXT NOT NULL,
  parentId INTEGER,
  radius REAL NOT NULL,
  albedo REAL NOT NULL,
  selectable INTEGER NOT NULL,
  hasMissions INTEGER NOT NULL,
  hasModel INTEGER,
  absoluteMagnitude REAL,
  l10nTag TEXT,
  config TEXT
);

CREATE TABLE dwarf (
  id INTEGER NOT NULL PRIMARY KEY,
  name TEXT NOT NULL,
  radius REAL NOT NULL,
  albedo REAL NOT NULL,
  slope REAL,
  modelType INTEGER,
  textureType INTEGER,
  absoluteMagnitude REAL,
  l10nTag TEXT
);

CREATE TABLE asteroid (
  id INTEGER NOT NULL PRIMARY KEY,
  name TEXT NOT NULL,
  radius REAL,
  albedo REAL,
  slope REAL,
  modelType INTEGER,
  textureType INTEGER,
  absoluteMagnitude REAL,
  l10nTag TEXT
);

CREATE TABLE comet (
  id INTEGER NOT NULL PRIMARY KEY,
  name TEXT NOT NULL,
  radius REAL,
  albedo REAL,
  modelType INTEGER,
  textureType INTEGER,
  observationJd REAL,
  absoluteMagnitude REAL,
  slope REAL,
  angularComaDiameter REAL,
  comaMagnitude REAL,
  l10nTag TEXT
);

CREATE TABLE deepSpace (
  id INTEGER NOT NULL PRIMARY KEY,
  name TEXT,
  ra REAL NOT NULL,
  dec REAL NOT NULL,
  magnitude REAL NOT NULL,
  distance REAL,
  constellationId INTEGER,
  deepSpaceType INTEGER NOT NULL,
  majorSize REAL,
  minorSize REAL,
  orientationAngle REAL,
  deepSpaceCatalogs TEXT NOT NULL,
  l10nTag TEXT
);

CREATE TABLE satelliteGroup (
  id INTEGER NOT NULL PRIMARY KEY,
  name TEXT NOT NULL,
  l10nTag TEXT
);

CREATE TABLE satellites_in_satelliteGroup (
  satelliteId INTEGER NOT NULL,
  satelliteGroupId INTEGER NOT NULL
);

CREATE TABLE tle (
  satelliteId INTEGER NOT NULL PRIMARY KEY,
  line1 TEXT NOT NULL,
  line2 TEXT NOT NULL,
  minjd REAL,
  maxjd REAL
);

CREATE TABLE ephemeris (
  objectType INTEGER NOT NULL,
  objectId INTEGER NOT NULL,
  JD REAL NOT NULL,
  EC REAL NOT NULL,
  QR REAL NOT NULL,
  INC REAL NOT NULL,
  OM REAL NOT NULL,
  W REAL NOT NULL,
  Tp REAL NOT NULL,
  N REAL NOT NULL,
  MA REAL NOT NULL,
  TA REAL NOT NULL,
  A REAL NOT NULL,
  AD REAL NOT NULL,
  PR REAL NOT NULL,
  UNIQUE (objectType, objectId)
);

CREATE TABLE feed_cursors (
  name TEXT NOT NULL PRIMARY KEY,
  cursor TEXT
);

CREATE INDEX stars_in_constellation_starId ON stars_in_constellation (starId);
CREATE INDEX stars_in_constellation_constellationId ON stars_in_constellation (constellationId);
CREATE INDEX star_pair_constellationId ON star_pair (constellationId);
CREATE INDEX star_pair_star1Id ON star_pair (star1Id);
CREATE INDEX star_pair_star2Id ON star_pair (star2Id);
CREATE INDEX satellites_in_satelliteGroup_satelliteId ON satellites_in_satelliteGroup (satelliteId);
CREATE INDEX satellites_in_satelliteGroup_satelliteGroupId ON satellites_in_satelliteGroup (satelliteGroupId);
CREATE INDEX meteor_constellationId ON meteor (constellationId);
CREATE INDEX deepSpace_constellationId ON deepSpace (constellationId);
CREATE INDEX planet_parentId ON planet (parentId);
CREATE INDEX star_hip ON star (hip);
CREATE INDEX star_magnitude ON star (magnitude);
CREATE INDEX star_l10nTag ON star (l10nTag);

-- The stars the sky keeps as live objects: every proper-named star, every
-- star of a constellation figure and every star down to magnitude 6.5. The
-- ids come from the indexes, so the view never scans the whole star table.
CREATE VIEW main_star AS
  SELECT * FROM star
  WHERE id IN (SELECT id FROM star WHERE l10nTag IS NOT NULL
               UNION SELECT id FROM star WHERE magnitude <= 6.5
               UNION SELECT star1Id FROM star_pair
               UNION SELECT star2Id FROM star_pair)
  ORDER BY id;

INSERT INTO feed_cursors (name, cursor) VALUES ('sky_objects', NULL);
