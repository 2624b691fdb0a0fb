/*
 * Runs a row of rating stars with a submit button and places both. Awake and Start subscribe to
 * the clicks and keep the ids that OnDestroy needs. The rating is not stored: a star click
 * rewrites the boxes, and Submit reads them back. OnLayout works out the positions from the
 * borders saved in Awake.
 */
#include "app/Interface/RateView.h"

#include <cmath>
#include <string>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/Controls/CheckBox.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Localization/Localization.h"
#include "platform/Core/Application.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Noctilo {
namespace {

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    // The search goes on behind the inserted text, so a replacement that itself contains `what` is
    // not replaced again.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

} // namespace

void RateView::Awake() {
    Interface::Control::Awake();
    if (submit) {
        // OnLayout overwrites these borders, so the first values are kept; otherwise the gap would
        // grow from layout to layout.
        initialSubmitBorderMax = submit->BorderMax;
        initialSubmitBorderMin = submit->BorderMin;
        submitClick_ = submit->OnButtonClick.Subscribe([this](Interface::Button*) { Submit(); });
    }
    if (submitTitle)
        submitTitle->Text(
            Replaced(Localization::Localize("HELP_RATE_INFO"), "%APP_NAME%", Engine::Application::productName()));
}

void RateView::Start() {
    for (auto& star : stars) {
        if (!star) continue;
        // All stars start lit, so submitting five stars without touching them reports 5.
        star->SetOn(true);
        starClicks_.push_back(star->OnButtonClick.Subscribe(
            [this](Interface::Button* b) { ChangeStarsState(dynamic_cast<Interface::CheckBox*>(b)); }));
    }
}

void RateView::OnDestroy() {
    if (submit) submit->OnButtonClick.Unsubscribe(submitClick_);
    std::size_t k = 0;
    // `k` moves on only for stars that exist, just as Start stored ids only for those: with the
    // second of three missing, id 1 belongs to the third.
    for (auto& star : stars)
        if (star && k < starClicks_.size()) star->OnButtonClick.Unsubscribe(starClicks_[k++]);
    Interface::Control::OnDestroy();
}

void RateView::ChangeStarsState(Interface::CheckBox* star) {
    // Stays true up to and including the clicked star: a click on the third of five leaves three
    // lit and two dark.
    bool before = true;
    for (auto& s : stars) {
        if (!s) continue;
        s->SetOn(before);
        if (s.get() == star) before = false;
    }
}

int RateView::Rating() const {
    int last = 0;
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i] && stars[i]->GetOn()) last = static_cast<int>(i) + 1;
    return last;
}

void RateView::Report(int rating) {
    if (auto* alerts = ServiceInitializer::Instance<Interface::Alerts::AlertManager>())
        alerts->RateResultWithValue(rating);
}

void RateView::Submit() {
    const int rating = Rating();
    // Without a lit star nothing is sent; 0 is the value that Close reports.
    if (rating == 0) return;
    Report(rating);
    OnSubmit.Raise();
}

void RateView::Close() { Report(0); }

void RateView::OnLayout() {
    if (!submit || !starsBox) return;
    auto* parent = get_parent();
    const float p = parent ? parent->get_size(true).x : get_size(true).x;
    float s = submit->DesignSize.x;
    if (submitTitle) {
        // The button takes its width from its caption, so a longer translation widens it and can
        // bring on the second row.
        s = EvenSize(std::round(submitTitle->RealTextWidth())) + submitTitle->BorderMin.x + submitTitle->BorderMax.x;
        submit->DesignSize.x = s;
    }
    const float b = starsBox->DesignSize.x;
    const float m = initialSubmitBorderMin.x;
    starsBox->Anchor = {MIN_SIDE, CENTER};
    submit->Anchor = {MIN_SIDE, CENTER};
    // With a parent of 400, a button of 120, stars of 200 and a gap of 20, the 340 fit: the stars
    // start at 30 and the button at 250. An exact fit already counts as too narrow. With a parent
    // of 300 there are two rows, starting at 50 and 90.
    twoRows_ = !(p > s + b + m);
    if (!twoRows_) {
        const float left = WholePixel((p - (s + b + m)) / 2);
        starsBox->BorderMin = {left, 0};
        starsBox->BorderMax.y = 0;
        submit->BorderMin = {left + b + m, initialSubmitBorderMin.y};
        submit->BorderMax.y = initialSubmitBorderMax.y;
    } else {
        // Centred anchors move by half the border difference: the stars go up and the button
        // down until they stand one above the other.
        const float raise = WholePixel((starsBox->DesignSize.y + submit->DesignSize.y) / 2);
        starsBox->BorderMin = {WholePixel((p - b) / 2), raise};
        starsBox->BorderMax.y = 0;
        submit->BorderMin = {WholePixel((p - s) / 2), 0};
        submit->BorderMax.y = submit->DesignSize.y;
    }
}

} // namespace Morvane::Noctilo
