/*
 * Arranges a list row made of a title, comment, description, side controls and separators, whose
 * parts may be absent. Setters that change the content or its margins only mark the layout as
 * pending; the layout pass, or a height query on a floating row, does the work. Horizontal borders
 * are settled before vertical ones, because the width left for a label decides how its text wraps
 * and so how tall it is. Height is either fixed, with the texts fitted into it, or floating, with
 * the row sized to its texts.
 */
#include "common/Interface/Controls/ListItem.h"

#include <algorithm>

#include "common/Interface/Controls/Colored.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Interface {

// Gives null for a missing control as well as for one that is not Colored, which lets the tag
// accessors below work on rows without that part.
Colored* ListItem::ColoredOf(Control* control) { return dynamic_cast<Colored*>(control); }

// No value means there is no coloured part, which differs from a part whose tag is empty.
std::optional<std::string> ListItem::TagOf(const Colored* colored) {
    if (!colored) return std::nullopt;
    return colored->colorTag;
}

void ListItem::SetTagOf(Colored* colored, const std::string& tag) {
    if (colored) colored->colorTag = tag;
}

std::optional<std::string> ListItem::TextColorTag() const { return TagOf(ColoredOf(_title)); }
void ListItem::TextColorTag(const std::string& tag) { SetTagOf(ColoredOf(_title), tag); }
std::optional<std::string> ListItem::CommentColorTag() const { return TagOf(ColoredOf(_comment)); }
void ListItem::CommentColorTag(const std::string& tag) { SetTagOf(ColoredOf(_comment), tag); }
std::optional<std::string> ListItem::NormalColorTag() const { return TagOf(ColoredOf(normalControl)); }
void ListItem::NormalColorTag(const std::string& tag) { SetTagOf(ColoredOf(normalControl), tag); }
std::optional<std::string> ListItem::PressedColorTag() const { return TagOf(ColoredOf(pressedControl)); }
void ListItem::PressedColorTag(const std::string& tag) { SetTagOf(ColoredOf(pressedControl), tag); }
std::optional<std::string> ListItem::SeparatorTopColorTag() const { return TagOf(ColoredOf(_separatorTop)); }
void ListItem::SeparatorTopColorTag(const std::string& tag) { SetTagOf(ColoredOf(_separatorTop), tag); }
std::optional<std::string> ListItem::SeparatorBottomColorTag() const { return TagOf(ColoredOf(_separatorBottom)); }
void ListItem::SeparatorBottomColorTag(const std::string& tag) { SetTagOf(ColoredOf(_separatorBottom), tag); }

// A label hidden by others counts as absent even when it holds text, so it takes no room in the
// layout.
bool ListItem::Has(const SpriteText* text) {
    return text && !text->Text().empty() && text->sceneObject()->activeSelf();
}

bool ListItem::HasTitle() const { return Has(_title); }
bool ListItem::HasComment() const { return Has(_comment); }
bool ListItem::HasDescription() const { return Has(_description); }

std::string ListItem::Title() const { return _title ? _title->Text() : std::string(); }
std::string ListItem::Comment() const { return _comment ? _comment->Text() : std::string(); }

// An unchanged text returns early, so visibility is not touched either and a label hidden
// elsewhere stays hidden. The title passes false for showWhenNotEmpty and keeps its active state
// even when emptied.
void ListItem::SetTextOf(SpriteText* label, const std::string& value, bool showWhenNotEmpty, bool& needLayout) {
    if (!label || label->Text() == value) return;
    if (showWhenNotEmpty) label->sceneObject()->SetActive(!value.empty());
    label->Text(value);
    needLayout = true;
}

void ListItem::Title(const std::string& value) { SetTextOf(_title, value, false, _needLayout); }
void ListItem::Comment(const std::string& value) { SetTextOf(_comment, value, true, _needLayout); }
void ListItem::Description(const std::string& value) { SetTextOf(_description, value, true, _needLayout); }

// Null empties the slot and leaves the former control where it is. The layout relies on the anchor
// set here, as it only writes the border on that side.
void ListItem::SetSide(Control*& slot, Control* value, const char* name, int anchor) {
    slot = value;
    if (value) {
        if (_cellContainer) value->sceneObject()->transform()->SetParent(_cellContainer->transform(), false);
        value->sceneObject()->SetName(name);
        value->Anchor[0] = anchor;
    }
    _needLayout = true;
}

void ListItem::Left(Control* value) { SetSide(_left, value, "Left", MIN_SIDE); }
void ListItem::Right(Control* value) { SetSide(_right, value, "Right", MAX_SIDE); }

void ListItem::IsContentLeftSafeZoneOffsetOn(bool value) {
    _isContentLeftSafeZoneOffsetOn = value;
    _needLayout = true;
}

void ListItem::IsContentRightSafeZoneOffsetOn(bool value) {
    _isContentRightSafeZoneOffsetOn = value;
    _needLayout = true;
}

void ListItem::ApplySeparator(Control* separator, SeparatorState state) {
    if (!separator) return;
    // For None the separator is hidden and its borders keep their last values.
    separator->sceneObject()->SetActive(state != None);
    switch (state) {
    case Bordered: separator->BorderMin.x = separator->BorderMax.x = _defaultBorder; break;
    case LeftBorder:
        separator->BorderMin.x = _defaultBorder;
        separator->BorderMax.x = 0;
        break;
    case RightBorder:
        separator->BorderMin.x = 0;
        separator->BorderMax.x = _defaultBorder;
        break;
    case Full: separator->BorderMin.x = separator->BorderMax.x = 0; break;
    default: break;
    }
}

// A floating row may be asked for its height before its layout pass, so pending borders are
// computed here. The pending flag stays set, because colours and fonts are applied only in
// OnLayout.
float ListItem::GetHeight() {
    if (!_floatingItemHeight) return _customHeight;
    if (_needLayout) {
        UpdateBordersX();
        UpdateBordersY();
    }
    float h = _cellContainer ? _cellContainer->DesignSize.y : 0;
    if (HasDescription() && _descriptionContainer) h += _descriptionContainer->DesignSize.y;
    return h;
}

// A height of 0 adopts the row's current design height as the custom one.
void ListItem::UpdateHeight(float height) {
    _customHeight = height == 0 ? DesignSize.y : height;
    _needLayout = true;
}

void ListItem::OnLayout() {
    const Engine::Vector2 now = get_size(true);
    // The squared threshold equals a size change of 0.00001 points, so float noise does not
    // trigger a full pass.
    if (!_needLayout && (now - _prevSize).sqrMagnitude() < 1e-10f) return;
    _needLayout = false;
    _prevSize = now;
    const Styles& styles = Styles::Instance();
    UIUtils::ColorizeRecursively(sceneObject(), [&](const std::string& key) { return styles.ColorByKey(key); });
    // Font sizes must be in place before UpdateBordersY reads the heights of the labels.
    UIUtils::ChangeFontRecursively(sceneObject(), [&](const std::string& key) { return styles.FontSizeByKey(key); });
    UpdateBordersX();
    UpdateBordersY();
}

void ListItem::UpdateBordersX() {
    if (_ignoreHorizontalLayout) return;
    float l = 0, r = 0;
    const float ps = PixelScale();
    // Safe zone insets are divided by the pixel scale to match borders, which are in points.
    if (_isContentLeftSafeZoneOffsetOn) l = SafeZones::GetInterfaceSafeZoneInsets().left / ps;
    if (_isContentRightSafeZoneOffsetOn) r = SafeZones::GetInterfaceSafeZoneInsets().right / ps;
    if (_left) _left->BorderMin.x = l + _defaultBorder;
    if (_right) _right->BorderMax.x = r + _defaultBorder;
    // An inactive side control does not push the texts.
    const float left = _left && _left->sceneObject()->activeSelf()
                           ? _left->DesignSize.x + _left->BorderMin.x + _leftControlSpace
                           : l + _defaultBorder;
    const float right = _right && _right->sceneObject()->activeSelf()
                            ? _right->DesignSize.x + _right->BorderMax.x + _rightControlSpace
                            : r + _defaultBorder;
    for (SpriteText* t : {_title, _comment}) {
        if (!t) continue;
        t->BorderMin.x = left;
        t->BorderMax.x = right;
    }
    // The description ignores the side controls and spans the row between its default borders.
    if (_description) {
        _description->BorderMin.x = l + _defaultBorder;
        _description->BorderMax.x = r + _defaultBorder;
    }
}

void ListItem::UpdateBordersY() {
    if (_ignoreVerticalLayout) return;
    if (_floatingItemHeight) FloatingHeightLayout();
    else FixedHeightLayout();
}

// Restores anchors, limits and wrapping on each pass, because FixedHeightLayout changes them when
// space is spare or short. A lone title stretches over the whole cell; with a comment, the title
// hangs from the top and the comment stands on the bottom.
void ListItem::PrepareLayout() {
    auto prepare = [](SpriteText* t, int anchorY) {
        t->Anchor = {BOTH_SIDE, anchorY};
        t->HasVerticalLimit = false;
        t->multiline = true;
    };
    if (HasTitle() && !HasComment()) {
        prepare(_title, BOTH_SIDE);
        _title->BorderMin.y = _title->BorderMax.y = _spaceBeforeTitle;
        _title->SetExpectedWidth(0);
    } else if (HasTitle()) {
        prepare(_title, MAX_SIDE);
        _title->BorderMax.y = _spaceBeforeTitle;
        _title->BorderMin.y = _spaceAfterTitle;
        _title->SetExpectedWidth(0);
        prepare(_comment, MIN_SIDE);
        _comment->BorderMin.y = _spaceAfterComment;
        _comment->BorderMax.y = 0;
        _comment->SetExpectedWidth(0);
    }
    if (HasDescription()) {
        prepare(_description, BOTH_SIDE);
        _description->BorderMax.y = _spaceBeforeDescription;
        _description->BorderMin.y = _spaceAfterDescription;
    }
}

float ListItem::ParentWidth() {
    Control* parent = get_parent();
    return parent ? parent->get_size(true).x : 0;
}

// Fits title and comment into the custom height. Without a height or a title nothing is changed,
// and a title alone needs no more than PrepareLayout.
void ListItem::FixedHeightLayout() {
    const float H = _customHeight;
    if (H == 0 || !HasTitle()) return;
    PrepareLayout();
    if (!HasComment() || !get_parent()) return;
    const float W = ParentWidth();
    _title->SetExpectedWidth(W - _title->BorderMin.x - _title->BorderMax.x);
    const float Wc = W - _comment->BorderMin.x - _comment->BorderMax.x;
    _comment->SetExpectedWidth(Wc);
    const float s1 = _title->BorderMax.y, s2 = _comment->BorderMin.y;
    const float T = _title->BorderMax.y + _title->DesignSize.y, C = _comment->DesignSize.y;
    // T already contains the space above the title, so only the space below the comment is added.
    const float need = T + C + s2;
    if (H > need) {
        // Both outer spaces are given, so the positions from PrepareLayout stand and the spare
        // room falls between the texts.
        if (s1 != 0 && s2 != 0) return;
        if (s2 == 0 && s1 != 0) {
            // With a space given only above the title, the comment stretches from the title's end
            // to the bottom; the next branch mirrors this for the title.
            _comment->BorderMax.y = WholePixel(T);
            _comment->Anchor[1] = BOTH_SIDE;
        } else if (s1 == 0 && s2 != 0) {
            _title->BorderMin.y = WholePixel(C + s2);
            _title->Anchor[1] = BOTH_SIDE;
        } else {
            // With no outer spaces the spare room is split evenly: height 60 with texts of 20 and
            // 16 leaves 24, so 8 go above, between and below.
            const float third = WholePixel((H - need) / 3);
            _comment->BorderMin.y = third;
            _title->BorderMax.y = third;
        }
        return;
    }
    // The content does not fit: a one-line comment under a title centred in what is left.
    _comment->multiline = false;
    // Wc was already set before wrapping was turned off, so a different width goes first to make
    // the second call a real change.
    _comment->SetExpectedWidth(Wc - 1);
    _comment->SetExpectedWidth(Wc);
    _title->Anchor[1] = CENTER;
    _title->HasVerticalLimit = true;
    _title->BorderMax.y = 0;
    // The comment's height is read only after its switch to one line. In a row of 44, a comment of
    // 16 with 4 below it reserves 20 and leaves 24 for the title.
    _title->BorderMin.y = WholePixel(_comment->DesignSize.y + _comment->BorderMin.y);
    _title->DesignSize.y = WholePixel(H - _title->BorderMin.y);
}

// Sizes the row from its texts. Without a parent or a width the wrapping is unknown, so the
// previous heights stay.
void ListItem::FloatingHeightLayout() {
    if (!get_parent()) return;
    const float W = ParentWidth();
    if (W == 0) return;
    PrepareLayout();
    for (SpriteText* t : {_title, _comment, _description})
        if (Has(t)) t->SetExpectedWidth(W - t->BorderMin.x - t->BorderMax.x);
    const float t = HasTitle() ? _title->DesignSize.y + _title->BorderMin.y + _title->BorderMax.y : 0;
    // The comment's top border becomes the title's full height, so c already includes t and the
    // cell below takes c, not the sum. A title of 34 with its spaces and a comment of 16 with 8
    // below give 58.
    if (HasTitle() && HasComment()) _comment->BorderMax.y = t;
    const float c = HasComment() ? _comment->DesignSize.y + _comment->BorderMin.y + _comment->BorderMax.y : 0;
    const float d =
        HasDescription() ? _description->DesignSize.y + _description->BorderMin.y + _description->BorderMax.y : 0;
    float cell = HasComment() ? c : t;
    // The custom height acts as a lower limit here, not as the height itself.
    if (_minCellHeight) cell = std::max(cell, _customHeight);
    if (_cellContainer) {
        _cellContainer->DesignSize.y = cell;
        // The containers share the row by borders: the cell keeps d free below it, and the
        // description keeps the cell's height free above it.
        _cellContainer->BorderMin.y = d;
    }
    if (HasDescription() && _descriptionContainer) {
        _descriptionContainer->DesignSize.y = d;
        _descriptionContainer->BorderMax.y = cell;
    }
    DesignSize.y = d + cell;
}

// The type is used directly as an index, so every value passed, None included, needs a slot in
// detailsControls. The slot itself may be null, which gives a default size.
void ListItemDetails::CurrentType(ItemDetailsType type) {
    _currentType = type;
    for (size_t i = 0; i < detailsControls.size(); ++i)
        if (detailsControls[i]) detailsControls[i]->sceneObject()->SetActive(static_cast<int>(i) == type);
    Control* current = detailsControls[static_cast<size_t>(type)];
    DesignSize = current ? current->DesignSize : Engine::Vector2();
    sceneObject()->SetActive(type != None);
}

// Attaches to the button of the type that is current now, so CurrentType has to be set first; a
// later change of type does not carry the handler over. A slot without a control or button ignores
// the call.
void ListItemDetails::OnDetailClick(std::function<void()> handler) {
    Control* current = detailsControls[static_cast<size_t>(_currentType)];
    if (!current) return;
    if (auto* b = current->sceneObject()->GetComponent<Button>())
        b->OnButtonClick.Subscribe([h = std::move(handler)](Button*) {
            if (h) h();
        });
}

} // namespace Morvane::Interface
