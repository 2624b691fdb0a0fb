#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo {

struct QuizToOpenInfo;

// Openers of the panels whose screens live elsewhere; empty until their owner
// installs them. Screens open one another through these, not through the main
// screen's script, so no screen's folder needs the main screen's.
struct PanelHooks {
    std::function<void()> OpenSearch;
    // The search as a link or shortcut opens it, searching for the text unless it is empty.
    std::function<void(const std::string& text)> OpenSearchFor;
    std::function<void()> OpenMenu;
    // The info panel for an object once the view has flown to it (mission id may be empty).
    std::function<void(std::shared_ptr<Sky::SkyObject>, const std::string& missionId, std::function<void()> completion)>
        OpenInfoPanel;
    std::function<void()> OpenTimePicker;
    std::function<void()> OpenLocationList;
    // The Vuv Oved panel; `shortcut` when the home-screen shortcut asked for it.
    std::function<void(bool shortcut)> OpenVuvOved;
    // The planets panel at a UTC Julian date.
    std::function<void(double jdUtc)> OpenPlanets;
    // The night's events at the sky clock's day.
    std::function<void()> OpenDovUzevava;
    // The calendar panel, plainly (none, false) or with an event's card (id, opened from outside).
    std::function<void(const std::optional<std::string>& id, bool externalLaunch)> OpenCalendar;
    // The quiz screen with its list (null) or at a quiz, opened from outside or not.
    std::function<void(const QuizToOpenInfo* quiz, bool externalLaunch)> OpenQuizFeed;
    // The news screen with its list (none) or at an item, opened from outside or not.
    std::function<void(const std::optional<std::string>& id, bool externalLaunch)> OpenNewsFeed;
    // The infographics screen with its list (none) or at an infographic.
    std::function<void(const std::optional<std::string>& id)> OpenInfographics;
    // The first launch: the terms while they are not accepted, then the intro.
    std::function<void()> OpenTerms;
    std::function<void()> OpenIntro;
    // The date-and-time alert at a UTC Julian date within [minJd, maxJd]; answers OK or not, and the date.
    std::function<void(double jdUtc, double minJd, double maxJd, std::function<void(bool ok, double jdUtc)> answer)>
        ShowDateTimeAlert;

    // The app's one set.
    static PanelHooks& Instance();
};

} // namespace Morvane::Noctilo
