#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Noctilo::Catalogs {

// Our committed comma-separated tables: '#' lines are comments, the first
// other line names the columns.
struct CsvTable {
    std::string file;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::size_t Column(const std::string& name) const;
    double Number(std::size_t row, const std::string& column) const;
    int Integer(std::size_t row, const std::string& column) const;
    const std::string& Text(std::size_t row, const std::string& column) const;
};

CsvTable ReadCsv(const std::filesystem::path& path);

} // namespace Noctilo::Catalogs
