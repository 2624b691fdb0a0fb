#include "platform/Sdk/CrashReportSdk.h"

#include "platform/Sdk/JsonLinesFile.h"

namespace Engine::Sdk {
namespace {
JsonLinesFile& File() {
    static JsonLinesFile file{"crash.jsonl"};
    return file;
}
} // namespace

void CrashReportSdk::SetCustomKey(const std::string& key, const std::string& value) {
    File().Append({{"kind", "key"}, {"key", key}, {"value", value}});
}

void CrashReportSdk::Log(const std::string& message) { File().Append({{"kind", "log"}, {"message", message}}); }

void CrashReportSdk::LogException(const std::string& type, const std::string& message) {
    File().Append({{"kind", "exception"}, {"type", type}, {"message", message}});
}

std::string CrashReportSdk::filePath() { return File().path(); }
void CrashReportSdk::SetFilePath(std::string path) { File().SetPath(std::move(path)); }

} // namespace Engine::Sdk
