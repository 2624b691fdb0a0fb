#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "common/Interface/Controls/Button.h"

namespace Morvane::Interface {

class Colored;
class SpriteText;

// The cell of the toolkit's lists: a button with a title, an optional comment
// under it, an optional description block under the cell row, optional side
// controls and separator lines. Fixed height (given by the list) or floating
// height (from its texts, read with GetHeight). Lengths are points. A change
// of texts, side controls or height is laid out once at the next layout pass.
// Main thread only.
class ListItem : public Button {
public:
    enum SeparatorState { None = 0, Bordered = 1, LeftBorder = 2, RightBorder = 3, Full = 4 };

    Control* _cellContainer = nullptr;
    Control* _descriptionContainer = nullptr;
    SpriteText* _title = nullptr;
    SpriteText* _comment = nullptr;
    SpriteText* _description = nullptr;
    Control* _separatorTop = nullptr;
    Control* _separatorBottom = nullptr;
    float _defaultBorder = 0;
    float _leftControlSpace = 0, _rightControlSpace = 0;
    float _spaceBeforeTitle = 0, _spaceAfterTitle = 0, _spaceAfterComment = 0;
    float _spaceBeforeDescription = 0, _spaceAfterDescription = 0;
    bool _floatingItemHeight = false;
    bool _minCellHeight = false;
    bool _ignoreHorizontalLayout = false, _ignoreVerticalLayout = false;
    Control* _left = nullptr;
    Control* _right = nullptr;
    bool _isContentLeftSafeZoneOffsetOn = false, _isContentRightSafeZoneOffsetOn = false;
    bool _needLayout = true;
    Engine::Vector2 _prevSize;
    float _customHeight = 0;

    virtual Control* Left() const { return _left; }
    virtual void Left(Control* value);
    virtual Control* Right() const { return _right; }
    virtual void Right(Control* value);
    virtual std::string Title() const;
    virtual void Title(const std::string& value);
    virtual std::string Comment() const;
    virtual void Comment(const std::string& value);
    virtual float GetHeight();
    virtual void UpdateHeight(float height);
    virtual void UpdateBordersX();
    virtual void UpdateBordersY();
    virtual void PrepareLayout();
    virtual void FloatingHeightLayout();
    void OnLayout() override;

    void Description(const std::string& value);
    bool HasTitle() const;
    bool HasComment() const;
    bool HasDescription() const;
    bool IsContentLeftSafeZoneOffsetOn() const { return _isContentLeftSafeZoneOffsetOn; }
    void IsContentLeftSafeZoneOffsetOn(bool value);
    bool IsContentRightSafeZoneOffsetOn() const { return _isContentRightSafeZoneOffsetOn; }
    void IsContentRightSafeZoneOffsetOn(bool value);
    // Colour tags of the title, the comment, the normal and pressed looks and the two separators;
    // none, and writing does nothing, where that part is missing or not a coloured control.
    std::optional<std::string> TextColorTag() const;
    void TextColorTag(const std::string& tag);
    std::optional<std::string> CommentColorTag() const;
    void CommentColorTag(const std::string& tag);
    std::optional<std::string> NormalColorTag() const;
    void NormalColorTag(const std::string& tag);
    std::optional<std::string> PressedColorTag() const;
    void PressedColorTag(const std::string& tag);
    std::optional<std::string> SeparatorTopColorTag() const;
    void SeparatorTopColorTag(const std::string& tag);
    std::optional<std::string> SeparatorBottomColorTag() const;
    void SeparatorBottomColorTag(const std::string& tag);
    void UpdateTopSeparator(SeparatorState state) { ApplySeparator(_separatorTop, state); }
    void UpdateBottomSeparator(SeparatorState state) { ApplySeparator(_separatorBottom, state); }

protected:
    // The width of the item's parent in points; 0 without a parent.
    float ParentWidth();
    // The vertical layout of a fixed height.
    void FixedHeightLayout();

private:
    static Colored* ColoredOf(Control* control);
    static std::optional<std::string> TagOf(const Colored* colored);
    static void SetTagOf(Colored* colored, const std::string& tag);
    void ApplySeparator(Control* separator, SeparatorState state);
    void SetSide(Control*& slot, Control* value, const char* name, int anchor);
    static bool Has(const SpriteText* text);
    static void SetTextOf(SpriteText* label, const std::string& value, bool showWhenNotEmpty, bool& needLayout);
};

// Shows the detail control of one type and hides the others.
class ListItemDetails : public Control {
public:
    enum ItemDetailsType { None = 0, Group = 1, SelectableGroup = 2 };
    ItemDetailsType _currentType = None;
    std::array<Control*, 3> detailsControls{};

    ItemDetailsType CurrentType() const { return _currentType; }
    void CurrentType(ItemDetailsType type);
    void OnDetailClick(std::function<void()> handler);
};

} // namespace Morvane::Interface
