/*
 * Takes in links from the current intent, from the install referrer and from the app itself,
 * offers them to subscribers, and splits link text into a command and what follows it. An incoming
 * link is posted through Dispatcher into the single slot lastURL_, and CheckLastURL hands it over
 * once somebody subscribes. A link that no handler accepts moves to the bounded list waitingURLs_,
 * which is offered again to each new subscriber. Posted work looks the instance up again when it
 * runs, because the singleton may be gone by then. Delivery passes the link text on unparsed; the
 * parsing functions keep no state besides the shared compiled patterns.
 */
#include "common/OpenURLManager.h"

#include <algorithm>
#include <atomic>

#include "common/InstallReferrerManager.h"
#include "common/Network/LogRedaction.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/JavaHelper.h"
#include "common/Utils/UnicodeRegex.h"
#include "platform/Android/AndroidJavaClass.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"

namespace Morvane {

using Engine::Android::AndroidJavaClass;
using Engine::Android::AndroidJavaObject;

namespace {

// Atomic, so ids stay distinct when subscribers are added from several threads. The first id
// handed out is 1.
std::atomic<int> lastSubscriberId{0};

// A function-local static exists from its first use, so the factory can be installed before any
// manager is created. While it is empty, Awake makes an InstallReferrerManager itself.
OpenURLManager::InstallReferrerFactory& Factory() {
    static OpenURLManager::InstallReferrerFactory factory;
    return factory;
}

// The link grammar's patterns, compiled once for the process.
struct LinkPatterns {
    UnicodeRegex scheme{OpenURLManager::UrlSchemePattern};
    UnicodeRegex dynamic{OpenURLManager::DynamicLinkPattern};
    UnicodeRegex appSegment{OpenURLManager::AppSegmentLinkPattern};
    UnicodeRegex news{OpenURLManager::NewsPattern};
    UnicodeRegex from{OpenURLManager::FromParameterPattern};
};
// The language initialises a local static once even under concurrent first calls, and the patterns
// are const afterwards.
const LinkPatterns& Patterns() {
    static const LinkPatterns patterns;
    return patterns;
}

std::string ForLog(const std::string& link) { return Network::LogRedaction::Link(link); }

// Lower-cased, so callers can compare with plain literals: "MAILTO:x" gives "mailto". Without a
// colon the result is empty, which matches none of the schemes tested here.
std::string SchemeOf(const std::string& link) {
    auto colon = link.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = link.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

bool IsWebLink(const std::string& link) { return link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0; }

// The cast matters: isxdigit is undefined for negative values, which a plain char holds for
// non-ASCII bytes where char is signed.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

} // namespace

OpenURLManager::OpenURLManager() = default;
OpenURLManager::~OpenURLManager() = default;

void OpenURLManager::SetInstallReferrerFactory(InstallReferrerFactory factory) { Factory() = std::move(factory); }

// --- parsing -------------------------------------------------------------

bool OpenURLManager::IsAppLink(const std::string& link) {
    const std::string scheme = SchemeOf(link);
    return (scheme == "noctilo2" || scheme == "self") && link.find("://") == scheme.size();
}

// Decides which grammar ParseURL tries first. It checks the scheme's characters and then the
// escaping of the rest, but no host or path, so "a:" passes. Raw non-ASCII bytes fail, since they
// would need percent escapes.
bool OpenURLManager::IsWellFormedAbsoluteUri(const std::string& text) {
    auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        const char c = text[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    // Anything that would have to be escaped first makes it not well formed.
    for (size_t i = colon + 1; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c <= 0x20 || c >= 0x7f) return false;
        if (std::string_view("\"<>\\^`{|}").find(static_cast<char>(c)) != std::string_view::npos) return false;
        // The length test comes first so that the two digits are read only when they exist: "%41"
        // at the end passes, "%4" at the end fails.
        if (c == '%' && (i + 2 >= text.size() || !IsHex(text[i + 1]) || !IsHex(text[i + 2]))) return false;
    }
    return true;
}

OpenURLManager::ParsedURL OpenURLManager::ParseAppSegmentUrlScheme(const std::string& link) {
    // Only the path of a web link holds the "app/" command: elsewhere the
    // letters could belong to a parameter value of the app's own links.
    if (!IsWebLink(link)) return {};
    const size_t hostStart = link.find("://") + 3;
    const size_t pathStart = link.find('/', hostStart);
    if (pathStart == std::string::npos) return {};
    const size_t pathEnd = link.find_first_of("?#", pathStart);
    const std::string path =
        link.substr(pathStart, pathEnd == std::string::npos ? std::string::npos : pathEnd - pathStart);
    auto m = Patterns().appSegment.Search(path);
    if (!m.found) return {};
    return {m.Group(1), m.Group(3)};
}

// The web form goes first, and a result without a command means it did not match; only then is the
// general scheme pattern searched.
OpenURLManager::ParsedURL OpenURLManager::ParseUrlScheme(const std::string& link) {
    ParsedURL parsed = ParseAppSegmentUrlScheme(link);
    if (parsed.command) return parsed;
    auto m = Patterns().scheme.Search(link);
    if (!m.found) return {};
    return {m.Group(2), m.Group(4)};
}

OpenURLManager::ParsedURL OpenURLManager::ParseDynamicLink(const std::string& link) {
    auto m = Patterns().dynamic.Search(link);
    if (!m.found) return {};
    for (size_t g = 0; g < m.groups.size(); ++g)
        Engine::Debug::Log("url.match " + std::to_string(g) + " " + ForLog(m.Group(g)));
    return {m.Group(1), m.Group(3)};
}

OpenURLManager::ParsedURL OpenURLManager::ParseNews(const std::string& link) {
    auto m = Patterns().news.Search(link);
    if (!m.found) return {};
    return {std::string("news"), m.Group(1)};
}

// Well-formed URIs go to the scheme patterns and other text, such as a link with a space in it, to
// the dynamic-link pattern. Either way the news pattern is the fallback when no command came out.
// Exceptions end here as a logged error and an empty result, so callers only need to test for the
// command.
OpenURLManager::ParsedURL OpenURLManager::ParseURL(const std::string& link) {
    try {
        ParsedURL parsed = IsWellFormedAbsoluteUri(link) ? ParseUrlScheme(link) : ParseDynamicLink(link);
        if (!parsed.command) parsed = ParseNews(link);
        return parsed;
    } catch (const std::exception& e) {
        Engine::Debug::LogError("ParseURL: can't parse url. URL : " + ForLog(link) + "; exception: " + e.what());
        return {};
    }
}

// Returns the link without its matched parameter, together with the value; with no match the link
// comes back unchanged with no value. The work is done on a UnicodeString because the match
// offsets are applied to it: as positions in the UTF-8 bytes they would be wrong after the first
// non-ASCII character.
std::pair<std::string, std::optional<std::string>> OpenURLManager::ExtractFromParameter(const std::string& link) {
    if (link.empty()) return {link, std::nullopt};
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(link);
    auto m = Patterns().from.Search(text);
    if (!m.found) return {link, std::nullopt};
    // Keep the "&" that leads into the next parameter; remove only this span,
    // so that a value elsewhere that reads "from=..." stays as it is.
    int32_t start = m.start;
    // Moving the start by one keeps the separator in front. If the span is "?from=a&", 8 units
    // long, 7 are removed and "?" stays to lead the next parameter; without a closing "&" the
    // whole span goes, separator included.
    if (m.Group(3) == "&") ++start;
    icu::UnicodeString shortened(text);
    shortened.remove(start, m.end - start);
    std::string out;
    shortened.toUTF8String(out);
    return {out, m.Group(2)};
}

// --- subscribers ---------------------------------------------------------

int OpenURLManager::AddOpenedByURL(OpenedByURLEventHandler handler) {
    const int id = ++lastSubscriberId;
    Dispatcher::Add([id, handler = std::move(handler)]() mutable {
        if (!HasInstance()) return;
        auto* self = Instance();
        if (!self) return;
        self->subscribers_.emplace_back(id, std::move(handler));
        self->ProcessingURLsForNewSubscriber(id);
    });
    return id;
}

void OpenURLManager::RemoveOpenedByURL(int id) {
    Dispatcher::Add([id] {
        if (!HasInstance()) return;
        auto* self = Instance();
        if (!self) return;
        auto& s = self->subscribers_;
        s.erase(std::remove_if(s.begin(), s.end(), [id](const auto& e) { return e.first == id; }), s.end());
    });
}

// Offers the waiting links to the one new handler, working on copies of the handler and the list
// so that changes to the members cannot disturb the loop. Accepted links are removed by value
// afterwards: with A, B and C waiting and A and C accepted, B stays for a later subscriber.
void OpenURLManager::ProcessingURLsForNewSubscriber(int id) {
    auto it = std::find_if(subscribers_.begin(), subscribers_.end(), [id](const auto& e) { return e.first == id; });
    if (it == subscribers_.end()) return;
    const OpenedByURLEventHandler handler = it->second;
    const std::vector<std::string> snapshot = waitingURLs_;
    std::vector<std::string> accepted;
    for (const auto& link : snapshot)
        if (handler(link)) accepted.push_back(link);
    for (const auto& link : accepted) std::erase(waitingURLs_, link);
}

void OpenURLManager::ProcessingNewURL() {
    // A copy: handlers may add or remove subscribers, which only posts.
    const auto subscribers = subscribers_;
    bool accepted = false;
    // The handler call stands left of "||" on purpose: the other way round, a first acceptance
    // would keep the remaining subscribers from being called.
    for (const auto& [id, handler] : subscribers) accepted = handler(lastURL_) || accepted;
    if (!accepted) AddWaiting(lastURL_);
}

// A link already waiting keeps its place and is not added twice. At kMaxWaitingLinks the oldest
// entry makes room, so the list never grows beyond that limit.
void OpenURLManager::AddWaiting(const std::string& link) {
    if (std::find(waitingURLs_.begin(), waitingURLs_.end(), link) != waitingURLs_.end()) return;
    if (waitingURLs_.size() >= kMaxWaitingLinks) {
        Engine::Debug::LogWarning("OpenURLManager.ProcessingNewURL: dropped the oldest waiting link " +
                                  ForLog(waitingURLs_.front()));
        waitingURLs_.erase(waitingURLs_.begin());
    }
    waitingURLs_.push_back(link);
}

void OpenURLManager::CheckLastURL() {
    if (lastURL_.empty()) return;
    // Once per link: while nobody subscribes it is tried every frame.
    if (!lastURLLogged_) Engine::Debug::Log("CheckLastURL: " + ForLog(lastURL_));
    lastURLLogged_ = true;
    // Without subscribers the link stays in lastURL_ and does not enter waitingURLs_, so a newer
    // link can still replace it.
    if (subscribers_.empty()) return;
    ProcessingNewURL();
    lastURL_.clear();
}

// --- entry points ----------------------------------------------------------

bool OpenURLManager::IsOversized(const std::string& operation, const std::string& link) {
    if (link.size() <= kMaxLinkBytes) return false;
    Engine::Debug::LogError("OpenURLManager." + operation + ": link of " + std::to_string(link.size()) +
                            " bytes refused (at most " + std::to_string(kMaxLinkBytes) + ")");
    return true;
}

// Entry point for links from the intent. Web links are not offered to subscribers here but handed
// to installReferrer_, and are dropped if there is none; other links go on to OnOpenedByURL.
void OpenURLManager::OnOpenedNativeByURL(const std::string& link, const std::string& sourceApplication) {
    if (IsOversized("OnOpenedNativeByURL", link)) return;
    Engine::Debug::Log("OpenURLManager.OnOpenedNativeByURL: url: " + ForLog(link) + ", app: " + sourceApplication);
    if (link.empty()) return;
    if (IsWebLink(link)) {
        // The server knows which command a web link stands for.
        Dispatcher::Add([link] {
            if (!HasInstance()) return;
            if (auto* self = Instance(); self && self->installReferrer_)
                self->installReferrer_->RegisterAppOpenWithDeepLink(link);
        });
        return;
    }
    OnOpenedByURL(link, sourceApplication);
}

void OpenURLManager::InstallReferrerOnInstalledByURL(const std::string& link) {
    Engine::Debug::Log("OpenURLManager.InstallReferrerOnInstalledByURL: " + ForLog(link));
    OnOpenedByURL(link, {});
}

void OpenURLManager::OnOpenedByURL(const std::string& link, const std::string& sourceApplication) {
    if (IsOversized("OnOpenedByURL", link)) return;
    Engine::Debug::Log("OpenURLManager.OnOpenedByURL: url: " + ForLog(link) + ", app: " + sourceApplication);
    if (link.empty()) return;
    Dispatcher::Add([link] {
        if (!HasInstance()) return;
        auto* self = Instance();
        if (!self) return;
        if (!self->lastURL_.empty() && self->lastURL_ != link)
            Engine::Debug::LogWarning("OpenURLManager.OnOpenedByURL: replaced the link not yet offered " +
                                      ForLog(self->lastURL_));
        self->lastURL_ = link;
        // Reset with every stored link, so that CheckLastURL logs this one once even though it may
        // retry it each frame.
        self->lastURLLogged_ = false;
        self->CheckLastURL();
    });
}

// --- opening -------------------------------------------------------------

void OpenURLManager::OpenURL(const std::string& link, bool inside) {
    if (inside && OpenURLInside(link)) return;
    const std::string scheme = SchemeOf(link);
    if (scheme == "http" || scheme == "https" || scheme == "mailto") {
        Engine::Application::OpenURL(link);
    } else if (IsAppLink(link)) {
        OnOpenedByURL(link, {});
    } else {
        Engine::Debug::LogWarning("OpenURLManager.OpenURL: no handler for " + Network::LogRedaction::Address(link));
    }
}

namespace {
std::function<bool(const std::string&)>& InstalledAppQuery() {
    static std::function<bool(const std::string&)> query;
    return query;
}
} // namespace

void OpenURLManager::SetInstalledAppQuery(std::function<bool(const std::string& scheme)> query) {
    InstalledAppQuery() = std::move(query);
}

bool OpenURLManager::CanOpenURL(const std::string& link) const {
    const size_t end = link.find("://");
    if (end == std::string::npos) return false;
    const auto& query = InstalledAppQuery();
    if (!query) return false;
    try {
        return query(link.substr(0, end));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("OpenURLScript.__CanOpenURL: ") + e.what());
        return false;
    }
}

void OpenURLManager::OpenSettings() {
    Engine::Debug::Log("OpenURLManager.OpenSettings: this system has no settings page for the app");
}

// --- platform half ---------------------------------------------------------

void OpenURLManager::RegisterOpenURLCallback(OnOpenURL callback) {
    // Stored before the check, because CheckURL passes a link already in the intent to this
    // callback at once.
    nativeCallback_ = std::move(callback);
    CheckURL();
}

// Runs at registration and on each resume. Once the data is replaced by Uri.EMPTY, getDataString
// gives an empty string and the next call returns early.
void OpenURLManager::CheckURL() {
    try {
        AndroidJavaObject intent = JavaHelper::CurrentIntent();
        const std::string data = intent.Call<std::string>("getDataString");
        if (data.empty()) return;
        if (nativeCallback_) nativeCallback_(data, {});
        // Cleared, so that the next resume does not bring the same link again.
        intent.Call("setData", AndroidJavaClass("android.net.Uri").GetStatic<AndroidJavaObject>("EMPTY"));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("OpenURLScript.__CheckURL: ") + e.what());
    }
}

// --- life cycle ------------------------------------------------------------

void OpenURLManager::Awake() {
    installReferrer_ = Factory() ? Factory()() : std::make_unique<InstallReferrerManager>();
    if (installReferrer_) {
        // Subscribed before Init, so that a link raised during Init is not missed. The callback
        // captures no pointer to this object, and the instance is tested again when the posted
        // part runs.
        installedSubscription_ = installReferrer_->InstalledByURL.Subscribe([](const std::string& link) {
            // May run on the request's thread; OnOpenedByURL only posts.
            if (!HasInstance()) return;
            Dispatcher::Add([link] {
                if (HasInstance())
                    if (auto* self = Instance()) self->InstallReferrerOnInstalledByURL(link);
            });
        });
        installReferrer_->Init();
    }
    // Comes after installReferrer_ is set, since registering reads the intent immediately and a
    // web link found there is meant for it.
    RegisterOpenURLCallback(
        [this](const std::string& link, const std::string& source) { OnOpenedNativeByURL(link, source); });
}

// Retries the held link each frame, which is how a link that arrived before the first subscriber
// gets delivered.
void OpenURLManager::Update() { CheckLastURL(); }

void OpenURLManager::OnApplicationPause(bool paused) {
    if (!paused) CheckURL();
}

void OpenURLManager::OnDestroy() {
    if (installReferrer_) installReferrer_->InstalledByURL.Unsubscribe(installedSubscription_);
    Singleton<OpenURLManager>::OnDestroy();
}

} // namespace Morvane
