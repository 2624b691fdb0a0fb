#include "sky/DB/SQLiteLogHelper.h"

#include "common/Analytics/CrashReportHelper.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "common/Versions.h"
#include "platform/Core/Debug.h"
#include "platform/Text/DotNetFormat.h"

namespace Morvane::Sky::DB {

void SQLiteLogHelper::CheckAndSaveAppVersionOnDbFileCopy(const std::string& logTitle, const std::string& key,
                                                         bool shouldBeOnNewVersion) {
    bool isNew = Versions::IsNewVersionLaunch();
    std::string current = Versions::Version().ToString();
    bool hasSaved = PlayerPrefsEx::HasKey(key);
    std::string saved = hasSaved ? PlayerPrefsEx::GetString(key) : std::string();
    if ((shouldBeOnNewVersion && !isNew) || (hasSaved && saved == current)) {
        std::string message = Engine::DotNetFormat::Format(
            "{0}: Strange DB file copy: isNewVerLaunch: {1} | App Version: {2} Saved App Version: {3}", logTitle,
            isNew ? "True" : "False", current.empty() ? "NULL" : current, hasSaved ? saved : "NULL");
        Engine::Debug::Log(message);
        Metrics::CrashReportHelper::LogException("SQLiteLogHelper", message);
    }
    if (!hasSaved || saved != current) {
        PlayerPrefsEx::SetString(key, current);
        PlayerPrefsEx::Save();
    }
}

} // namespace Morvane::Sky::DB
