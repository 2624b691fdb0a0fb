#include "common/Network/DownloadFile.h"

#include <sys/stat.h>

#include <filesystem>

#include "common/Analytics/Analytics.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/Network/LogRedaction.h"
#include "common/Utils.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Guid.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"
#include "platform/Http/Http.h"
#include "platform/Http/HttpUrl.h"

namespace Morvane::Network {
namespace fs = std::filesystem;
using Status = DownloadFile::DownloadStatus;

namespace {

void Report(const DownloadFile::CompleteDelegate& completion, Status status) {
    if (!completion) return;
    Dispatcher::Add([completion, status] { completion(status); });
}

void RemoveQuietly(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

void LogRequestError(const std::string& url, const std::string& status) {
    Metrics::Analytics::LogEvent("RequestError", {{"URL", Engine::HttpUrl::Authority(url).value_or("")},
                                                  {"Source", LogRedaction::Address(url)},
                                                  {"Status", status}});
}

bool MoveOnto(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::remove(to, ec);
    fs::path parent = fs::path(to).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    ec.clear();
    fs::rename(from, to, ec);
    if (!ec) return true;
    // A temporary folder on another file system: copy, then drop the source.
    ec.clear();
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    RemoveQuietly(from);
    return !ec;
}

Engine::Routine LoadRoutine(std::string url, std::string path, DownloadFile::HeaderMap headers,
                            std::optional<std::string> contentType, std::optional<std::uint64_t> maxBytes,
                            DownloadFile::CompleteDelegate completion) {
    auto request = std::make_shared<Engine::HttpRequest>(url);
    if (maxBytes) request->SetMaxBodyBytes(*maxBytes);
    for (auto& [name, value] : headers) {
        if (name.empty() || request->SetRequestHeader(name, value)) continue;
        std::string message = "DownloadHeader: key: " + name + ", value: " + LogRedaction::MaskedBytes(value) +
                              ", url: " + LogRedaction::Address(url);
        Metrics::CrashReportHelper::Log(message);
        Metrics::CrashReportHelper::LogException("ArgumentException", message);
    }
    std::string temp = (fs::path(Paths::TemporaryCachePath()) / Guid::NewGuid()).string();
    {
        std::error_code ec;
        fs::create_directories(Paths::TemporaryCachePath(), ec);
    }
    if (std::FILE* probe = std::fopen(temp.c_str(), "wb")) {
        std::fclose(probe);
    } else {
        Engine::Debug::LogError("DownloadFile.LoadRoutine: cannot create " + temp);
        RemoveQuietly(temp);
        Report(completion, Status::WriteError);
        co_return;
    }
    request->SetDownloadFile(temp);
    std::shared_ptr<Engine::HttpOperation> op = Engine::Http::Send(request);
    co_await std::static_pointer_cast<Engine::AsyncOperation>(op);
    const auto& response = op->response();
    if (response.status == 304) {
        RemoveQuietly(temp);
        Report(completion, Status::NotModified);
        co_return;
    }
    if (response.Failed()) {
        RemoveQuietly(temp);
        Report(completion, Status::LoadingError);
        LogRequestError(url, std::to_string(response.networkError ? 0 : response.status));
        co_return;
    }
    if (contentType) {
        auto type = response.GetResponseHeader("Content-Type");
        if (!type || !DownloadFile::MatchesContentType(*contentType, *type)) {
            Engine::Debug::Log("DownloadFile.CheckParams: " + DownloadFile::PatternRegex(*contentType) + " " +
                               type.value_or(""));
            RemoveQuietly(temp);
            Report(completion, Status::LoadingError);
            co_return;
        }
    }
    if (!MoveOnto(temp, path)) {
        RemoveQuietly(temp);
        Report(completion, Status::WriteError);
        co_return;
    }
    auto etag = response.GetResponseHeader("Etag");
    // A validator of the previous content must not vouch for the new one.
    if (etag && !etag->empty()) DownloadFile::SaveEtagToFile(path, *etag);
    else RemoveQuietly(path + ".etag");
    Report(completion, Status::Complete);
}

std::string LastWriteHttpDate(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return "Mon, 01 Jan 1601 00:00:00 GMT"; // the platform's time of no file
    return DownloadFile::HttpDate(st.st_mtime);
}

} // namespace

void DownloadFile::Load(const std::string& url, const std::string& path, const Params& params,
                        CompleteDelegate completion) {
    std::error_code ec;
    if (params.ExistCheck && fs::exists(path, ec)) {
        Report(completion, Status::NotModified);
        return;
    }
    HeaderMap headers = params.Header.value_or(HeaderMap{});
    auto set = [&](const std::string& name, const std::string& value) {
        for (auto& h : headers) {
            if (h.first == name) {
                h.second = value;
                return;
            }
        }
        headers.emplace_back(name, value);
    };
    set("Accept-Encoding", "gzip, identity");
    if (params.DateCheck) set("If-Modified-Since", LastWriteHttpDate(path));
    if (params.EtagCheck) {
        if (auto etag = LoadEtagFromFile(path)) set("If-None-Match", *etag);
    }
    Dispatcher::Add(std::make_shared<Engine::Routine>(
        LoadRoutine(url, path, headers, params.ContentType, params.MaxBytes, completion)));
}

void DownloadFile::Load(const std::string& url, const std::string& path, CompleteDelegate completion) {
    Load(url, path, Params{}, std::move(completion));
}

void DownloadFile::LoadWithCheck(const std::string& url, const std::string& path, CompleteDelegate completion) {
    Params p;
    p.ExistCheck = true;
    Load(url, path, p, std::move(completion));
}

void DownloadFile::LoadWithEtag(const std::string& url, const std::string& path, CompleteDelegate completion) {
    Params p;
    p.EtagCheck = true;
    Load(url, path, p, std::move(completion));
}

void DownloadFile::LoadWithDate(const std::string& url, const std::string& path, CompleteDelegate completion,
                                std::optional<HeaderMap> headers) {
    Params p;
    p.DateCheck = true;
    p.Header = std::move(headers);
    Load(url, path, p, std::move(completion));
}

BackgroundWorkQueue& DownloadFile::DownloadQueue() {
    static BackgroundWorkQueue queue;
    return queue;
}

std::shared_ptr<BackgroundWork> DownloadFile::EnqueueLoad(const std::string& url, const std::string& path,
                                                          CompleteDelegate completion) {
    return DownloadQueue().EnqueueWork([=] { Load(url, path, completion); });
}

std::shared_ptr<BackgroundWork> DownloadFile::EnqueueLoadWithCheck(const std::string& url, const std::string& path,
                                                                   CompleteDelegate completion) {
    return DownloadQueue().EnqueueWork([=] { LoadWithCheck(url, path, completion); });
}

std::shared_ptr<BackgroundWork> DownloadFile::EnqueueLoadWithEtag(const std::string& url, const std::string& path,
                                                                  CompleteDelegate completion) {
    return DownloadQueue().EnqueueWork([=] { LoadWithEtag(url, path, completion); });
}

std::shared_ptr<BackgroundWork> DownloadFile::EnqueueLoadWithDate(const std::string& url, const std::string& path,
                                                                  CompleteDelegate completion) {
    return DownloadQueue().EnqueueWork([=] { LoadWithDate(url, path, completion, std::nullopt); });
}

std::optional<std::string> DownloadFile::LoadEtagFromFile(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    auto text = Utils::ReadAllTextSafe(path + ".etag");
    if (!text || text->empty()) return std::nullopt;
    if ((*text)[0] == '"' || text->rfind("W/\"", 0) == 0) return text;
    return std::nullopt;
}

void DownloadFile::SaveEtagToFile(const std::string& path, const std::string& etag) {
    if (etag.empty()) return;
    Utils::WriteAllTextSafe(path + ".etag", etag);
    Utils::SetNoBackupFlag(path + ".etag");
}

std::string DownloadFile::HttpDate(std::time_t utc) {
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm tm{};
    gmtime_r(&utc, &tm);
    char out[40];
    std::snprintf(out, sizeof out, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[tm.tm_wday], tm.tm_mday,
                  months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return out;
}

bool DownloadFile::MatchesContentType(const std::string& pattern, const std::string& type) {
    // Glob match with "*" only; every other character stands for itself.
    std::size_t p = 0, t = 0, star = std::string::npos, mark = 0;
    while (t < type.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && pattern[p] == type[t]) {
            ++p;
            ++t;
        } else if (star != std::string::npos) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::string DownloadFile::PatternRegex(const std::string& pattern) {
    std::string out = "^";
    for (char c : pattern) {
        if (c == '*') out += ".*";
        else if (std::string_view("\\^$.|?+()[]{}").find(c) != std::string_view::npos) out += std::string("\\") + c;
        else out += c;
    }
    return out + "$";
}

} // namespace Morvane::Network
