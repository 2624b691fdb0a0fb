// Builds one shipped catalogue file from the fetched inputs:
//   GenerateCatalogs <sky-objects|boundaries|dso-info|names|names-<language>|missions|credits>
//       --inputs <input cache> --data <hand tables> [--schema <sql>] --out <file>
#include "tools/catalogs/CatalogueBuilder.h"
#include "tools/catalogs/D3Reader.h"
#include "tools/catalogs/HandTables.h"
#include "tools/catalogs/InputFiles.h"
#include "tools/catalogs/OutputFile.h"
#include "tools/catalogs/QmReader.h"
#include "tools/catalogs/SkyObjectsWriter.h"
#include "tools/catalogs/TextOutputs.h"

#include <cstring>
#include <iostream>
#include <map>

using namespace Noctilo::Catalogs;

namespace {

// The app's languages, each with its sky-culture translation file and the
// language code of d3-celestial's constellation names (empty: none fits;
// d3's "zh" is written in traditional characters).
struct TranslatedLanguage {
    // Also the suffix of the "names-" kind and of the names_ strings file, and the column heading
    // in object_names.csv, so a new language needs all of these.
    const char* app;
    // File name without ".qm", the same in both translation folders. It can differ from the app's
    // code: "pt" reads pt_BR.qm.
    const char* qm;
    // Key into the local names of each D3 constellation. It must be "" and not null, since main
    // dereferences it.
    const char* d3;
};
constexpr TranslatedLanguage kTranslatedLanguages[] = {
    {"de", "de", "de"},  {"es", "es", "es"},     {"fr", "fr", "fr"},       {"it", "it", "it"},
    {"ja", "ja", "ja"},  {"ko", "ko", "ko"},     {"nl", "nl", ""},         {"ru", "ru", "ru"},
    {"pt", "pt_BR", ""}, {"zh_CN", "zh_CN", ""}, {"zh_TW", "zh_TW", "zh"},
};

// Matches the app's code exactly, so "pt" is found but "pt_BR" is not. The result points into the
// constant table and needs no freeing; null means the language is not in it.
const TranslatedLanguage* FindTranslatedLanguage(const std::string& app) {
    for (const TranslatedLanguage& l : kTranslatedLanguages)
        if (app == l.app) return &l;
    return nullptr;
}

} // namespace

// The first argument picks the output, the rest are option and value pairs. Each kind gathers its
// inputs and writes one file. The exit code is 2 for a wrong command line and 1 for an exception
// while building, so a missing --schema, which is thrown, gives 1.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: GenerateCatalogs "
                     "<sky-objects|boundaries|dso-info|names|names-<language>|missions|credits> --inputs DIR "
                     "--data DIR "
                     "[--schema FILE] --out FILE\n";
        return 2;
    }
    const std::string kind = argv[1];
    std::map<std::string, std::string> options;
    // Takes arguments two at a time, so every option needs a value. A repeated option keeps its
    // last value, and a single argument left at the end is ignored.
    for (int i = 2; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
    // Tested with count, because operator[] would add an empty entry for a missing option.
    if (!options.count("--inputs") || !options.count("--data") || !options.count("--out")) {
        std::cerr << "GenerateCatalogs: --inputs, --data and --out are required\n";
        return 2;
    }
    const InputLayout layout{options["--inputs"], options["--data"]};
    const std::filesystem::path out = options["--out"];
    try {
        if (kind == "sky-objects") {
            if (!options.count("--schema")) throw std::runtime_error("--schema is required for sky-objects");
            const Catalogue catalogue = BuildCatalogue(layout);
            WriteSkyObjects(catalogue, ReadInputFile(options["--schema"]), out);
            // Stars kept in their designation's constellation although the boundaries put them elsewhere.
            for (const std::string& m : catalogue.designationMismatches)
                std::cout << "designation differs: " << m << "\n";
        } else if (kind == "boundaries") {
            OutputFile::WriteWhole(out, BoundaryText(layout));
        } else if (kind == "dso-info") {
            // Not const, unlike in the sky-objects branch, because LeaveToPictures works on the
            // catalogue before the text is made.
            Catalogue catalogue = BuildCatalogue(layout);
            // An object with a photograph is drawn from it rather than from a procedural model.
            if (options.count("--pictures")) LeaveToPictures(catalogue, ReadInputFile(options["--pictures"]));
            OutputFile::WriteWhole(out, DsoInfoText(catalogue));
        } else if (kind == "names") {
            OutputFile::WriteWhole(out, NameTableText(BuildCatalogue(layout),
                                                      ReadInputFile(layout.handTables / "names_en.strings"),
                                                      MissionNames(ReadMissions(layout))));
        } else if (kind == "missions") {
            // Needs only the mission table, so the catalogue is not built.
            OutputFile::WriteWhole(out, MissionsText(ReadMissions(layout)));
        } else if (kind.rfind("names-", 0) == 0) {
            // Skips the six characters of "names-": "names-de" looks up "de".
            const TranslatedLanguage* language = FindTranslatedLanguage(kind.substr(6));
            if (!language) throw std::runtime_error("no translated names for " + kind.substr(6));
            // The sky cultures' star and object names first, then the program's own texts.
            std::map<std::string, std::string> messages;
            // The order sets the priority. Inserting into a map keeps the entry already there, so
            // a message found in the first file is not replaced by the second.
            for (const char* part : {"stellarium-skycultures", "stellarium"}) {
                const auto file = layout.Stellarium() / "translations" / part / (std::string(language->qm) + ".qm");
                const auto found = ReadQmMessages(ReadInputFile(file), file.string());
                messages.insert(found.begin(), found.end());
            }
            // Our own names fill what those lack.
            const CsvTable ours = ReadCsv(layout.handTables / "object_names.csv");
            // Inserted last for the same reason: a row counts only when neither translation file
            // has that name. A table without a column for this language makes Text throw.
            for (std::size_t r = 0; r < ours.rows.size(); ++r)
                messages.insert({ours.Text(r, "name"), ours.Text(r, language->app)});
            std::map<std::string, std::string> constellations;
            // With an empty code the D3 file is not read and the map stays empty. Otherwise a
            // constellation lacking this language is left out of the map.
            if (*language->d3) {
                const auto d3 = layout.D3() / "data" / "constellations.json";
                for (const D3Constellation& c : ReadD3Constellations(ReadInputFile(d3), d3.string()))
                    if (auto name = c.localNames.find(language->d3); name != c.localNames.end())
                        constellations[c.abbreviation] = name->second;
            }
            // Receives the English strings as well as the language's own, next to the two maps
            // gathered above.
            OutputFile::WriteWhole(
                out,
                TranslatedNameTableText(language->app, BuildCatalogue(layout),
                                        ReadInputFile(layout.handTables / "names_en.strings"), messages, constellations,
                                        ReadInputFile(layout.handTables / ("names_" + kind.substr(6) + ".strings"))));
        } else if (kind == "credits") {
            // The option is not required here; without it an empty text is passed on.
            const std::string pictures = options.count("--pictures") ? ReadInputFile(options["--pictures"]) : "";
            OutputFile::WriteWhole(out, CreditsText(layout, pictures));
        } else {
            // Reached only after the required options were found, so a misspelt kind with missing
            // options reports the options first.
            std::cerr << "GenerateCatalogs: unknown output kind " << kind << "\n";
            return 2;
        }
    } catch (const std::exception& e) {
        // Names the requested kind along with the error, so the output that failed can be told
        // apart when several are built.
        std::cerr << "GenerateCatalogs " << kind << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
