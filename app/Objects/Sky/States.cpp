/*
 * Keeps the app's settings in static members and moves them to and from the key-value store. Load
 * reads each value or its default, makes fresh layer switches, puts the night and quality blocks
 * on them and ends with Save, so defaults are written on the first run too. Save writes everything
 * through the key tables below. The widget location takes a separate path into the shared
 * container and is written only when it counts as new.
 */
#include "app/Objects/Sky/States.h"

#include "app/Objects/Sky/FeatureAvailability.h"
#include "astronomy/TimeUtils.h"
#include "common/Device.h"
#include "common/Interface/Styles.h"
#include "common/LocationService/Location.h"
#include "common/Services/AdCore/StatesProvider.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "common/Versions.h"
#include "platform/Core/Debug.h"

#include <cmath>

namespace Morvane::Noctilo {

namespace {

// Prefix of the four widget keys, as in "WidgetLastLocationLatitude".
const std::string kWidget = "WidgetLastLocation";

// The stored booleans after "Magnitude", in the order Save writes them.
struct BoolKey {
    // The key is the stored name: changing one makes the next Load miss the old value and fall
    // back to the default.
    const char* key;
    bool* field;
};

std::vector<BoolKey> SavedBools() {
    // NightMode has no pointer because its member is private and out of reach here; Save puts
    // isNightMode_ in for the null. Load reads this group key by key, so a row added here needs
    // its own line there.
    return {{"NightMode", nullptr},
            {"TelRad", &States::isTelRad},
            {"SmartAim", &States::isSmartAim},
            {"ConstellationLine", &States::isConstellationLinesVisible},
            {"ConstellationImage", &States::isConstellationImageVisible},
            {"Eclipctic", &States::ShowEcliptic},
            {"OrreryMode", &States::isOrreryMode},
            {"SpectrumBar", &States::isSpectrumBarVisible},
            {"Sounds", &States::isSounds},
            {"Music", &States::isMusic},
            {"ShowTutorialRED", &States::shouldShowTutorial},
            {"ShowTutorialCustom", &States::shouldShowCustomTutorial}};
}

std::vector<BoolKey> LaterBools() {
    // Load, Save and ResetForTests all walk this table, so a new row is read, written and reset
    // without further code, and it defaults to off unless LaterDefault names it.
    return {{"Captions", &States::isCaptions},
            {"PrivacyAccepted", &States::isPrivacyAccepted},
            {"Imperial", &States::isImperial},
            {"Fahrenheit", &States::isFahrenheit},
            {"SiriDovUzevavaShortcut", &States::isSiriDovUzevavaShortcutDonated},
            {"SiriDovUzevavaShortcutSuggested", &States::isSiriDovUzevavaShortcutSuggested},
            {"SiriDovUzevavaShortcutDialogShown", &States::isSiriDovUzevavaShortcutDialogShown},
            {"OndrikConstellations", &States::isOndrikConstellationsOn},
            {"ARKitAllowedInSpotter", &States::isARKitAllowedInSpotter},
            {"ARKitAllowedInSpotterAlertShown", &States::isARKitAllowedInSpotterAlertShown},
            {"AskedSaveToGallery", &States::isAskedSaveToGallery},
            {"AgreeSaveToGallery", &States::isAgreeSaveToGallery}};
}

std::vector<std::pair<const char*, std::shared_ptr<BlockableState>*>> Switches() {
    // Points at the static slots and not at the switches, so Load can put new objects into them.
    return {{"Atmosphere", &States::Atmosphere},
            {"Water", &States::Water},
            {"Horizon", &States::Horizon},
            {"ConstellationBlink", &States::ConstellationBlink},
            {"Meteors", &States::Meteors}};
}

// Of the later booleans only these three default to on.
bool LaterDefault(const std::string& key) {
    return key == "Captions" || key == "OndrikConstellations" || key == "ARKitAllowedInSpotter";
}

bool Get(const char* key, bool fallback) { return PlayerPrefsEx::GetBool(key, fallback); }

void ApplyQuality() {
    // Water is null before Load. The block is added when water is not supported and removed when
    // it is, so the same call serves every quality change.
    if (States::Water) States::Water->UpdateBlock("quality", !FeatureAvailability::SupportWater());
}

} // namespace

const std::vector<std::string>& States::AdUnitIds() {
    static const std::vector<std::string> ids = {"info", "menu", "newsfeed", "photo", "search", "vuvoved", "tutorial"};
    return ids;
}

std::shared_ptr<Service::AdCore::StatesProvider> States::StatesProvider() {
    if (!statesProvider_) {
        // Made on first use and then shared. Setting a null provider drops it, and the next call
        // makes a new one.
        statesProvider_ = std::make_shared<Service::AdCore::StatesProvider>();
        statesProvider_->GetAdUnitIds = [] { return AdUnitIds(); };
    }
    return statesProvider_;
}

void States::StatesProvider(std::shared_ptr<Service::AdCore::StatesProvider> provider) {
    statesProvider_ = std::move(provider);
}

void States::Load() {
    Engine::Debug::Log("Load states");
    magnitude = PlayerPrefsEx::GetFloat("Magnitude", 0.5f);
    isConstellationLinesVisible = Get("ConstellationLine", true);
    isConstellationImageVisible = Get("ConstellationImage", true);
    ShowEcliptic = Get("Eclipctic", true);
    isOrreryMode = Get("OrreryMode", true);
    // Not stored: satellites come back on with every Load.
    isSatellitesVisible = true;
    // The fallback is off although the member starts as true, so a first Load with nothing stored
    // hides the bar.
    isSpectrumBarVisible = Get("SpectrumBar", false);
    isSounds = Get("Sounds", true);
    isMusic = Get("Music", true);
    shouldShowTutorial = Get("ShowTutorialRED", true);
    // The custom tutorial gives way while the other one is still due, and the Save at the end
    // stores the cleared flag.
    shouldShowCustomTutorial = Get("ShowTutorialCustom", true) && !shouldShowTutorial;
    // The switches must exist before SetIsNightMode and ApplyQuality below, which skip null slots:
    // made later, they would start without the night and quality blocks. A repeated Load replaces
    // the objects, so a pointer kept from before no longer follows the settings.
    for (auto& [key, slot] : Switches()) *slot = std::make_shared<BlockableState>(Get(key, true));
    SetIsNightMode(Get("NightMode", false));
    isTelRad = Get("TelRad", false);
    isSmartAim = Get("SmartAim", false);
    notificationPermissionRequestLaunchCount = PlayerPrefsEx::GetInt("NotificationPermissionRequestLaunchCount", 0);
    notificationPermissionRequestCount = PlayerPrefsEx::GetInt("NotificationPermissionRequestCount", 0);
    for (auto& [key, field] : LaterBools()) *field = Get(key, LaterDefault(key));
    // One subscription however often the sky scene starts.
    if (qualitySubscription_) Device::OnQualityChanged().Unsubscribe(qualitySubscription_);
    qualitySubscription_ = Device::OnQualityChanged().Subscribe(ApplyQuality);
    ApplyQuality();
    // On the first launch of a new version, a custom tutorial still due brings the other one back
    // as well. With ShowTutorialRED stored as 0 and ShowTutorialCustom as 1, both flags end up
    // true.
    if (Versions::IsNewVersionLaunch() && shouldShowCustomTutorial) shouldShowTutorial = true;
    Save();
}

void States::Save() {
    Engine::Debug::Log("Save states");
    PlayerPrefsEx::SetFloat("Magnitude", magnitude);
    // A null field stands for NightMode, the one row without a pointer.
    for (auto& [key, field] : SavedBools()) PlayerPrefsEx::SetBool(key, field ? *field : isNightMode_);
    PlayerPrefsEx::SetInt("NotificationPermissionRequestLaunchCount", notificationPermissionRequestLaunchCount);
    PlayerPrefsEx::SetInt("NotificationPermissionRequestCount", notificationPermissionRequestCount);
    for (auto& [key, field] : LaterBools()) PlayerPrefsEx::SetBool(key, *field);
    for (auto& [key, slot] : Switches())
        if (*slot) PlayerPrefsEx::SetBool(key, (*slot)->IsUserOn());
    PlayerPrefsEx::Save();
}

void States::SetIsNightMode(bool value) {
    isNightMode_ = value;
    Interface::Styles::Instance().CurrentModeTag(value ? "night" : "normal");
    // Night mode blocks the three layers under its own name, so lifting it leaves the "quality"
    // block on Water alone.
    UpdateVisualEffectsBlock("night", value);
}

void States::UpdateVisualEffectsBlock(const std::string& block, bool add) {
    for (auto* s : {&Atmosphere, &Water, &Horizon})
        if (*s) (*s)->UpdateBlock(block, add);
}

bool States::SaveLocationToUserDefaults(bool isCurrent, float latitude, float longitude) {
    const std::string c = ContainerName;
    const float oldLatitude = PlayerPrefsEx::GetFloat(kWidget + "Latitude", 0.0f, c);
    const float oldLongitude = PlayerPrefsEx::GetFloat(kWidget + "Longitude", 0.0f, c);
    const bool oldCurrent = PlayerPrefsEx::GetBool(kWidget + "IsCurrent", false, c);
    const std::string oldZone = PlayerPrefsEx::GetString(kWidget + "TimeZone", "", c);
    // A stored latitude that is not a number fails every comparison and so counts as new.
    const bool isNew =
        !(std::fabs(oldLatitude) >= 1e-4f) || oldCurrent != isCurrent || oldZone.empty() ||
        !(LocationService::Location::Distance(LocationService::Location(oldLatitude, oldLongitude, 0),
                                              LocationService::Location(latitude, longitude, 0)) < 1000.0);
    if (!isNew) return false;
    PlayerPrefsEx::SetFloat(kWidget + "Latitude", latitude, c);
    PlayerPrefsEx::SetFloat(kWidget + "Longitude", longitude, c);
    PlayerPrefsEx::SetBool(kWidget + "IsCurrent", isCurrent, c);
    PlayerPrefsEx::SetString(kWidget + "TimeZone", Astronomy::TimeUtils::CurrentTimeZoneName(), c);
    // The four values are set together and saved once, in the shared container and not in the
    // app's own store.
    PlayerPrefsEx::Save(c);
    return true;
}

void States::ResetForTests() {
    statesProvider_.reset();
    // Without this the next Load would start from a zero id and add a second subscription beside
    // the old one.
    if (qualitySubscription_) Device::OnQualityChanged().Unsubscribe(qualitySubscription_);
    qualitySubscription_ = 0;
    magnitude = 0.5f;
    // Set directly, so the interface style tag keeps its last value; the stored settings are not
    // touched either.
    isNightMode_ = false;
    isTelRad = isSmartAim = false;
    isConstellationLinesVisible = isConstellationImageVisible = isOrreryMode = true;
    isSatellitesVisible = isSpectrumBarVisible = isSounds = isMusic = true;
    shouldShowTutorial = true;
    shouldShowCustomTutorial = false;
    notificationPermissionRequestLaunchCount = notificationPermissionRequestCount = 0;
    for (auto& [key, field] : LaterBools()) *field = LaterDefault(key);
    ShowEcliptic = true;
    Water = Atmosphere = Horizon = ConstellationBlink = Meteors = nullptr;
}

} // namespace Morvane::Noctilo
