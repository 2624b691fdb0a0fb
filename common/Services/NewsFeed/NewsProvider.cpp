/*
 * Takes updates from the data provider, applies stored changes to the unread list and then raises
 * its own events, so a listener of NewsFeedItemsUpdated already sees the new unread count. Changes
 * to the list are written to the file before NewItemCountChanged is raised. Building actions is a
 * separate path: the family of the running app selects either the article's plain buttons or a
 * short list that can start with an install action.
 */
#include "common/Services/NewsFeed/NewsProvider.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Localization/Localization.h"
#include "common/Services/Apps/AppIds.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"

namespace Morvane::Service::NewsFeed {
namespace {

using Family = Apps::AppInfo::AppFamily;

// The platform this build reports (the app catalogue answers Android records).
constexpr const char* kCurrentPlatform = "android";

// The lambda takes unsigned char because std::tolower is undefined for negative char values, which
// bytes of non-ASCII text can be.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

NewsProvider::NewsProvider(INewsFeedDataProvider& dataProvider, IUpdateManager* updateManager, Apps::AppIds* appIds)
    : data_(dataProvider), updates_(updateManager), apps_(appIds) {
    // Must come before the subscription and the first Refresh: loading clears unread_, so ids
    // added by an earlier update would be lost.
    LoadUnreadItems();
    dataSubscription_ = data_.NewsFeedDataUpdated.Subscribe(
        [this](bool s, bool m, bool f, const ChangedNews& c) { OnDataUpdated(s, m, f, c); });
    Refresh();
    if (updates_) {
        // The destructor builds handlers from the same object and method to unsubscribe, so the
        // two places must be changed together.
        updates_->Subscribe(UpdateEvent::HourPassed, RequestUpdateEventHandler::Of(this, &NewsProvider::Refresh));
        updates_->Subscribe(UpdateEvent::NetworkAvailable, RequestUpdateEventHandler::Of(this, &NewsProvider::Refresh));
    }
    if (apps_) appsSubscription_ = apps_->AppListUpdated.Subscribe([this] { Refresh(); });
}

NewsProvider::~NewsProvider() {
    data_.NewsFeedDataUpdated.Unsubscribe(dataSubscription_);
    // The update manager is a scene component and may already be gone at a teardown.
    if (updates_ && ServiceInitializer::Instance<IUpdateManager>() == updates_) {
        updates_->Unsubscribe(UpdateEvent::HourPassed, RequestUpdateEventHandler::Of(this, &NewsProvider::Refresh));
        updates_->Unsubscribe(UpdateEvent::NetworkAvailable,
                              RequestUpdateEventHandler::Of(this, &NewsProvider::Refresh));
    }
    if (apps_ && ServiceInitializer::Instance<Apps::AppIds>() == apps_)
        apps_->AppListUpdated.Unsubscribe(appsSubscription_);
}

void NewsProvider::Refresh() {
    data_.Update();
    NewsFeedLoadStateChanged.Raise();
}

// ---- unread items

std::string NewsProvider::UnreadFilePath() {
    return (std::filesystem::path(Paths::TemporaryCachePath()) / ReadItemIdsFileName).string();
}

void NewsProvider::LoadUnreadItems() {
    unread_.clear();
    std::ifstream in(UnreadFilePath(), std::ios::binary);
    if (!in) {
        Engine::Debug::Log("NewsProvider.LoadUnreadItems: can't load ReadItems: no file " + UnreadFilePath());
        return;
    }
    std::string line;
    while (std::getline(in, line)) {
        // Drops a trailing carriage return, blank lines and repeated ids: the lines "a", "", "a",
        // "b" load as a, b.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && std::find(unread_.begin(), unread_.end(), line) == unread_.end()) unread_.push_back(line);
    }
}

// Rewrites the whole file, and an empty list writes an empty one. When writing fails the list in
// memory stays valid for this run.
void NewsProvider::SaveUnreadItems() {
    std::string text;
    for (const auto& id : unread_) text += id + "\n";
    std::error_code ec;
    std::filesystem::create_directories(Paths::TemporaryCachePath(), ec);
    if (!Utils::WriteAllTextSafe(UnreadFilePath(), text))
        Engine::Debug::Log("NewsProvider.SaveUnreadItems: can't save ReadItems: cannot write " + UnreadFilePath());
}

// An id that is not listed counts as read, and so does an id no article has.
bool NewsProvider::IsItemRead(const std::string& itemId) const {
    return std::find(unread_.begin(), unread_.end(), itemId) == unread_.end();
}

void NewsProvider::MarkAsRead(const std::string& itemId) {
    auto it = std::find(unread_.begin(), unread_.end(), itemId);
    // An article already read causes no file write and no event.
    if (it == unread_.end()) return;
    unread_.erase(it);
    SaveUnreadItems();
    NewItemCountChanged.Raise();
}

void NewsProvider::MarkAllAsRead() {
    unread_.clear();
    SaveUnreadItems();
    NewItemCountChanged.Raise();
}

void NewsProvider::OnDataUpdated(bool saved, bool modified, bool firstDownload, const ChangedNews& changes) {
    if (saved && modified) {
        // The first download marks everything as read, so the initial feed does not show up as
        // unread news.
        if (firstDownload) {
            MarkAllAsRead();
        } else {
            // A changed article becomes unread again even if it was read before, while one already
            // listed keeps its place. With a, b unread, a removed and c changed, the list becomes
            // b, c.
            for (const auto& [id, params] : changes) {
                auto it = std::find(unread_.begin(), unread_.end(), id);
                if (!params.IsRemoved && params.IsChanged && it == unread_.end()) unread_.push_back(id);
                else if (params.IsRemoved && it != unread_.end()) unread_.erase(it);
            }
            SaveUnreadItems();
            NewItemCountChanged.Raise();
        }
    }
    // Raised for updates that stored nothing as well; listeners tell them apart by the flags.
    NewsFeedItemsUpdated.Raise(saved, modified, firstDownload, changes);
    NewsFeedLoadStateChanged.Raise();
}

// ---- actions

std::string NewsProvider::StoreIconName() {
    const std::string platform = kCurrentPlatform;
    if (platform == "android" || platform == "huawei") return "GooglePlay";
    if (platform == "ios") return "AppStore";
    return {};
}

NewsFeedAction NewsProvider::InstallAction(const std::string& marketUrl) const {
    return NewsFeedAction(Localization::Localize("COMMON_INSTALL", "common"), StoreIconName(), marketUrl);
}

std::optional<std::vector<NewsFeedAction>> NewsProvider::GetNewsFeedActions(NewsFeed::NewsFeedItem& newsItem) {
    if (!apps_) return std::nullopt;
    const auto self = apps_->SelfApp();
    // An unknown running app counts as Family::None and gets the plain buttons. A family without a
    // case here gets no actions.
    switch (self ? self->Family() : Family::None) {
    case Family::None:
    case Family::NoctiloPro: return ButtonActions(newsItem, false);
    case Family::Helioro2: return InSkyInSpaceActions(newsItem, false);
    case Family::Noctilo2: return InSkyInSpaceActions(newsItem, true);
    }
    return std::nullopt;
}

NewsFeedAction NewsProvider::ButtonAction(const NewsFeedButton& button, bool trySelfOpen) {
    std::string url = button.Url;
    if (trySelfOpen && (button.ActionType == "Quiz" || button.ActionType == "Infographics") && !button.ActionId.empty())
        url = "self://" + Lower(button.ActionType) + "/" + button.ActionId;
    return NewsFeedAction(button.Title, button.IconName, url);
}

// Keeps the difference between no button list (none) and an empty one (an empty list), and sets no
// limit on the count.
std::optional<std::vector<NewsFeedAction>> NewsProvider::ButtonActions(NewsFeed::NewsFeedItem& item, bool trySelfOpen) {
    const auto& buttons = item.Buttons();
    if (!buttons) return std::nullopt;
    std::vector<NewsFeedAction> actions;
    for (const auto& b : *buttons) actions.push_back(ButtonAction(b, trySelfOpen));
    return actions;
}

std::optional<std::vector<NewsFeedAction>> NewsProvider::InSkyInSpaceActions(NewsFeed::NewsFeedItem& item,
                                                                             bool trySelfOpen) {
    // Uses apps_ unchecked; GetNewsFeedActions has already returned when it is null.
    const auto self = apps_->SelfApp();
    const Family selfFamily = self ? self->Family() : Family::None;
    std::optional<NewsFeedAction> appAction;
    // Takes the first promoted app that the catalogue knows, that is not installed and that
    // belongs to another family than the running app.
    if (const auto& promos = item.PromoApps()) {
        for (const auto& promo : *promos) {
            const auto app = apps_->AppById(promo.Id);
            if (!app) {
                Engine::Debug::Log("NewsProvider: there is no appInfo for application id " + promo.Id);
                continue;
            }
            if (!app->IsInstalled() && app->Family() != selfFamily) {
                appAction = InstallAction(promo.MarketUrl);
                break;
            }
        }
    }
    std::vector<NewsFeedAction> actions;
    // Counts the pending install action as well, because it is inserted only at the end. With an
    // install action and buttons A and B, A brings the count to 2 and B is left out.
    const auto count = [&] { return static_cast<int>(actions.size()) + (appAction ? 1 : 0); };
    if (const auto& buttons = item.Buttons())
        for (const auto& b : *buttons) {
            if (count() >= MaxInSkyInSpaceActions) break;
            actions.push_back(ButtonAction(b, trySelfOpen));
        }
    if (const auto& family = item.ButtonsNX())
        for (const auto& b : *family) {
            if (count() >= MaxInSkyInSpaceActions) break;
            // A link into the running app needs no search for an installed app.
            if (Apps::AppIds::IsSelfScheme(b.Url)) {
                actions.emplace_back(b.Title, b.IconName, b.Url);
                continue;
            }
            const auto scheme = Apps::AppIds::SchemeByURL(b.Url);
            if (!scheme || scheme->empty()) {
                Engine::Debug::Log("NewsProvider: there is no base scheme for " + b.Url);
                continue;
            }
            const auto apps = apps_->AppsByURLBaseScheme(*scheme);
            // One installed app that answers the scheme is enough to offer the link. Otherwise the
            // button's market link becomes the install action, unless one was chosen before.
            const bool installed =
                std::any_of(apps.begin(), apps.end(), [](const Apps::AppInfo& a) { return a.IsInstalled(); });
            if (installed) actions.emplace_back(b.Title, b.IconName, b.Url);
            else if (!appAction) appAction = InstallAction(b.MarketUrl);
        }
    // The install action goes first, ahead of the buttons collected earlier.
    if (appAction) actions.insert(actions.begin(), *appAction);
    // Here an empty result becomes none, unlike in ButtonActions.
    if (actions.empty()) return std::nullopt;
    return actions;
}

} // namespace Morvane::Service::NewsFeed
