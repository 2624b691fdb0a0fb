/*
 * Lays out a search row whose title, comment and information line share a fixed height. Changed
 * times or a changed size lead OnLayout to restyle the row and set the horizontal borders, then
 * the vertical ones. That order matters, because the text widths used for the vertical step come
 * from the horizontal borders. Values and colours are passed on to _info, and a row without one
 * reports no information and dates of 0.
 */
#include "app/Interface/SearchView/ListItemSearch.h"

#include "app/Interface/SearchView/ListItemSearchInfo.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "platform/Scene/SceneObject.h"

#include <algorithm>

namespace Morvane::Noctilo {

void ListItemSearch::SetInfoText(const std::string& altitude, std::optional<double> rise, std::optional<double> set,
                                 const Astronomy::AstronomyTimeZoneInfo& zone) {
    if (_info) _info->SetValues(altitude, rise, set, zone);
    // New values can show or hide parts of the line, which moves the texts even when the row's
    // size stays the same.
    _needLayout = true;
}

void ListItemSearch::SetInfoColor(const std::string& tag) {
    if (_info) _info->SetInfoColor(tag);
}

double ListItemSearch::RiseJD() const { return _info ? _info->RiseJD() : 0; }

double ListItemSearch::SetJD() const { return _info ? _info->SetJD() : 0; }

bool ListItemSearch::HasInfo() const { return _info && _info->IsActive(); }

void ListItemSearch::OnLayout() {
    const Engine::Vector2 now = get_size(true);
    // A size change shorter than 1e-5 counts as none, so rounding noise does not trigger a new
    // layout.
    if (!_needLayout && (now - _prevSize).sqrMagnitude() < 1e-10f) return;
    _prevSize = now;
    const Interface::Styles& styles = Interface::Styles::Instance();
    Interface::UIUtils::ChangeStyleRecursively(
        sceneObject(), [&](const std::string& key) { return styles.ColorByKey(key); },
        [&](const std::string& key) { return styles.FontSizeByKey(key); });
    UpdateBordersX();
    UpdateBordersY();
}

void ListItemSearch::UpdateBordersX() {
    // The base goes first, so the title borders read below are the ones it leaves.
    ListItem::UpdateBordersX();
    if (!_info) return;
    // The line starts and ends where the texts do, beside the side controls.
    const auto shown = [](Interface::Control* c) { return c && c->sceneObject()->activeSelf(); };
    // Without a title, a shown left control 40 wide with border 8 and spacing 6 starts the line at
    // 54; a hidden or absent one gives the default border.
    const float left =
        _title ? _title->BorderMin.x
               : (shown(_left) ? _left->DesignSize.x + _left->BorderMin.x + _leftControlSpace : _defaultBorder);
    const float right =
        _title ? _title->BorderMax.x
               : (shown(_right) ? _right->DesignSize.x + _right->BorderMax.x + _rightControlSpace : _defaultBorder);
    _info->SetLeftBorder(left);
    _info->SetRightBorder(right);
}

void ListItemSearch::UpdateBordersY() {
    // Leaving here keeps _needLayout raised, so the next OnLayout tries again once there is a
    // height and a parent.
    if (_customHeight == 0 || !get_parent()) return;
    _needLayout = false;
    PrepareLayout();
    const float W = ParentWidth();
    const float H = _customHeight;
    const bool info = HasInfo();
    const bool comment = HasComment();
    const float infoH = info ? _info->DesignSize.y : 0;
    if (_title) {
        // Beside an information line the texts give up multiline. Mode and width are set before
        // the heights are read below, since a text's height depends on both.
        _title->multiline = !info;
        _title->SetExpectedWidth(W - _title->BorderMin.x - _title->BorderMax.x);
    }
    if (comment) {
        _comment->multiline = !info;
        _comment->SetExpectedWidth(W - _comment->BorderMin.x - _comment->BorderMax.x);
    }
    const float T = _title ? _title->DesignSize.y : 0;
    const float C = comment ? _comment->DesignSize.y : 0;
    // With H 64, T 20, C 16 and infoH 12, 16 is left and each gap is 4: the comment starts 4 * 2 +
    // 20 = 28 below the top and ends at 44, and the line fills 48 to 60. Contents taller than the
    // row give a gap of 0, yet the line keeps _minBorder below it.
    if (comment && info) {
        // Title, comment and the line, with equal gaps between them.
        const float gap = WholePixel(std::max(0.0f, (H - T - C - infoH) / 4));
        _title->Anchor[1] = MAX_SIDE;
        _title->BorderMax.y = gap;
        _comment->Anchor[1] = MAX_SIDE;
        _comment->BorderMax.y = WholePixel(gap * 2 + T);
        _info->Anchor[1] = MIN_SIDE;
        _info->BorderMin.y = std::max(gap, _minBorder);
    } else if (info) {
        // With H 50, T 20 and infoH 12 the gap is 6, so the title's area begins 12 + 6 = 18 above
        // the bottom, clear of the line.
        const float gap = WholePixel(std::max(0.0f, (H - T - infoH) / 3));
        _info->Anchor[1] = MIN_SIDE;
        _info->BorderMin.y = std::max(gap, _minBorder);
        if (_title) {
            _title->Anchor[1] = BOTH_SIDE;
            _title->BorderMax.y = 0;
            _title->BorderMin.y = infoH + _info->BorderMin.y;
        }
    } else if (comment) {
        const float gap = WholePixel(std::max(0.0f, (H - T - C) / 3));
        _title->Anchor[1] = MAX_SIDE;
        _title->BorderMax.y = gap;
        _comment->Anchor[1] = MIN_SIDE;
        _comment->BorderMin.y = gap;
    } else if (_title) {
        _title->Anchor[1] = BOTH_SIDE;
        _title->BorderMin.y = _title->BorderMax.y = 0;
    }
}

} // namespace Morvane::Noctilo
