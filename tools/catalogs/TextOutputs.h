#pragma once
#include "tools/catalogs/Catalogue.h"
#include "tools/catalogs/InputLayout.h"

#include <map>
#include <string>
#include <vector>

namespace Noctilo::Catalogs {

// The English "name" table: the generated entries merged with the hand file
// (a hand entry wins over a generated one with the same key) and the entries
// of `more` where neither has the key, sorted by key.
std::string NameTableText(const Catalogue& catalogue, const std::string& handStrings,
                          const std::map<std::string, std::string>& more = {});
// A translated "name" table: each English entry's text translated by the
// given messages (source text to translation), constellation names by
// abbreviation where given; entries without a translation are left out, so
// the English table answers for them. `language` names the table in its header.
// `ownStrings`, our own translations of hand entries in the strings format,
// win over all of that.
std::string TranslatedNameTableText(const std::string& language, const Catalogue& catalogue,
                                    const std::string& handStrings, const std::map<std::string, std::string>& messages,
                                    const std::map<std::string, std::string>& constellationNames,
                                    const std::string& ownStrings = {});
// "catalogs/DSOInfo.json": the four arrays the deep-sky layer reads, "nebulae" empty.
std::string DsoInfoText(const Catalogue& catalogue);
struct Mission {
    int id = 0;
    std::string name;
    std::string json; // its object in "catalogs/Missions.json"
};
// The spacecraft sites of the planetarium package's location list as landings
// (ids from 1001, by body then name), then the orbiters of our table (ids from
// 2001, in table order).
std::vector<Mission> ReadMissions(const InputLayout& layout);
// "catalogs/Missions.json" of those missions.
std::string MissionsText(const std::vector<Mission>& missions);
// The missions' "name_<id>" entries of the name table.
std::map<std::string, std::string> MissionNames(const std::vector<Mission>& missions);
// Credits of every input: its licence line and its own copyright notes; with
// the sky pictures' manifest (tools/catalogs/art), the constellation artist
// and every deep-sky picture's own credit.
std::string CreditsText(const InputLayout& layout, const std::string& picturesManifest = "");
// Drops the model records of the objects the manifest gives a picture.
void LeaveToPictures(Catalogue& catalogue, const std::string& picturesManifest);

} // namespace Noctilo::Catalogs
