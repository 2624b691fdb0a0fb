CREATE TABLE news (id TEXT PRIMARY KEY, date TEXT, image TEXT, share_url TEXT, tags TEXT, reading_time TEXT,
  preview TEXT, topics TEXT, title TEXT, en_title TEXT, meta_title TEXT, evergreen TEXT, description TEXT,
  text_images TEXT, text_banners TEXT, copyright TEXT, buttons TEXT, buttons_nx TEXT, promo_apps TEXT);
CREATE TABLE news_objects (news_id TEXT, object_type TEXT, object_id TEXT);
CREATE TABLE news_events (news_id TEXT, event_id TEXT);
CREATE TABLE feed_params (name TEXT PRIMARY KEY, param TEXT);
INSERT INTO feed_params VALUES ('cursor', ''), ('upload_date', ''), ('language', '');
