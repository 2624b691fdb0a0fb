/*
 * Writes a fresh SQLite file with four places for tests that search or sort cities. Three places
 * are linked by id to a row of names and a row of sort ranks, one column per language, while the
 * fourth has neither.
 */
#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace TestSupport {

// A small cities database in the shipped layout: Paris and Tokyo with
// translations, Suva near the antimeridian, and Nowhere, which is missing from
// both translation tables.
inline void WriteCitiesFixture(const std::filesystem::path& file) {
    // The script creates its tables without a check for existing ones, so on an old file it would
    // stop at the first statement.
    std::filesystem::remove(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // Ranks differ by language, so a test can tell which column was used: Paris, Suva, Tokyo in
    // German, Tokyo, Suva, Paris in Japanese, and Paris, Tokyo, Suva in Chinese. Suffixes such as
    // Paris-de do the same for names.
    const char* sql = R"(
CREATE TABLE Location (id integer primary key, Name text, Search text, TimeZone text, Country text,
  Latitude real, Longitude real, Altitude real, Population integer, AirportType integer);
CREATE TABLE LocationTranslations (id integer primary key, de text, es text, fr text, it text, ja text, ko text,
  nl text, ru text, zh_CN text, zh_TW text, pt text, ar text);
CREATE TABLE LocationTranslationsSortIds (id integer primary key, de integer, es integer, fr integer, it integer,
  ja integer, ko integer, nl integer, ru integer, zh_CN integer, zh_TW integer, pt integer, ar integer);
INSERT INTO Location VALUES (2988507, 'Paris', 'Paris', 'Europe/Paris', 'FR', 48.85341, 2.3488, 42, 2138551, 1);
INSERT INTO Location VALUES (1850147, 'Tokyo', 'Tokyo', 'Asia/Tokyo', 'JP', 35.6895, 139.69171, 40, 8336599, 2);
INSERT INTO Location VALUES (2198148, 'Suva', 'Suva', 'Pacific/Fiji', 'FJ', -18.14161, 178.44149, 0, 77366, 0);
INSERT INTO Location VALUES (1, 'Nowhere', 'Nowhere', 'UTC', 'ZZ', 10, 10, 0, 1, 0);
INSERT INTO LocationTranslations VALUES (2988507, 'Paris-de', 'Paris-es', 'Paris-fr', 'Parigi', 'パリ', '파리',
  'Parijs', 'Париж', '巴黎-CN', '巴黎-TW', 'Paris-pt', 'باريس');
INSERT INTO LocationTranslations VALUES (1850147, 'Tokio', 'Tokio', 'Tokyo', 'Tokyo', '東京', '도쿄', 'Tokio', 'Токио',
  '东京', '東京', 'Tóquio', 'طوكيو');
INSERT INTO LocationTranslations VALUES (2198148, 'Suva', 'Suva', 'Suva', 'Suva', 'スバ', '수바', 'Suva', 'Сува',
  '苏瓦', '蘇瓦', 'Suva', 'سوفا');
INSERT INTO LocationTranslationsSortIds VALUES (2988507, 1, 1, 1, 1, 3, 3, 1, 1, 1, 1, 1, 1);
INSERT INTO LocationTranslationsSortIds VALUES (1850147, 3, 3, 3, 3, 1, 1, 3, 3, 2, 2, 3, 3);
INSERT INTO LocationTranslationsSortIds VALUES (2198148, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 2, 2);
)";
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    // Closing releases the file before the code under test opens it.
    sqlite3_close(db);
}

} // namespace TestSupport
