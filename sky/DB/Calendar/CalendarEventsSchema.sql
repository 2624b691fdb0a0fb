CREATE TABLE events (eventId TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, startDate REAL NOT NULL,
  endDate REAL, typeTag TEXT, nameTag TEXT, descriptionTag TEXT, wikiUrlTag TEXT, hintTag TEXT,
  fullnameTag TEXT, magnitude REAL);
CREATE TABLE event_objects (eventId TEXT NOT NULL, type INTEGER NOT NULL, objectId INTEGER NOT NULL);
CREATE INDEX event_objects_by_event ON event_objects(eventId);
CREATE TABLE feed_cursors (name TEXT PRIMARY KEY NOT NULL, cursor TEXT);
INSERT INTO feed_cursors VALUES ('events', NULL);
