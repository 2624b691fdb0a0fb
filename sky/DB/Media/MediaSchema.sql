CREATE TABLE image (id TEXT NOT NULL, langCode TEXT NOT NULL, name TEXT, description TEXT, sourceUrl TEXT,
  downloadUrl TEXT, shareUrl TEXT, copyrights TEXT, thumbnails TEXT, UNIQUE (id, langCode));
CREATE TABLE object_media (objectType INTEGER NOT NULL, objectId INTEGER NOT NULL, mediaType INTEGER NOT NULL,
  mediaId TEXT NOT NULL, UNIQUE (mediaId, mediaType, objectType, objectId));
CREATE INDEX object_media_by_object ON object_media(objectType, objectId);
CREATE TABLE event_media (eventId TEXT NOT NULL, mediaType INTEGER NOT NULL, mediaId TEXT NOT NULL,
  UNIQUE (mediaId, mediaType, eventId));
CREATE INDEX event_media_by_event ON event_media(eventId);
