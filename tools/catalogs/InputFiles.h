#pragma once
#include <filesystem>
#include <string>

namespace Noctilo::Catalogs {

// Whole-file reads that report a missing or unreadable file as an InputError.
std::string ReadInputFile(const std::filesystem::path& path);
// The decompressed contents of a gzip file.
std::string ReadGzipFile(const std::filesystem::path& path);
// The decompressed contents of gzip bytes; `file` names them in errors.
std::string Gunzip(const std::string& bytes, const std::string& file);

} // namespace Noctilo::Catalogs
