#pragma once
#include <memory>
#include <string>

#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"

namespace Morvane::Interface {

class Button;
class EditText;
class ISearchProvider;
class NavigationBar;
class SearchList;
class SearchTab;
class SimpleWaitWheel;
class SpriteText;

// One page of the search screen: its query bar, navigation bar and list,
// found by child names. Two pages take turns while tabs slide. Main thread only.
class SearchTabView : public Control {
public:
    Event<> OnBackButton;
    Event<> OnCloseButton;
    Event<EditText*, std::string> OnSearchTextChanged;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnableImplMorvane() override;
    void OnDestroy() override;

    SearchList* List();
    ISearchProvider* SearchProvider() const;
    void SearchProvider(ISearchProvider* provider);
    SpriteText* Title();
    const std::shared_ptr<SearchTab>& Tab() const;
    void Tab(const std::shared_ptr<SearchTab>& tab);
    std::string SearchText() const;
    bool IsEditable() const { return editable_; }
    void IsEditable(bool value);
    // Moves the page sideways by offset points.
    void Shift(float offset);
    void SetText(const std::string& text);
    virtual void ResetContent();
    virtual void UpdateListInset(bool enabled);
    virtual void OnTabUpdated();

    Control* EditBar() const { return _editBar; }
    EditText* EditField() const { return _editText; }
    Control* NavigationBarControl() const { return _navigationBar; }
    Control* TabBar() const { return _tabBar; }
    Button* CloseButton() const { return _closeButton; }
    Button* EditBackButton() const { return _editBackButton; }
    Button* NavigationBackButton() const { return _navigationBackButton; }
    // The holder of the tab bar's boxes inside the safe area, when the layout has one.
    Control* SafeZone() const { return _safeZoneControl; }
    void SafeZone(Control* holder) { _safeZoneControl = holder; }
    // The back handler of both back buttons; sender is the button pressed.
    void BackPressed(Button* sender);

private:
    void FirstFrame();

    Control* _editBar = nullptr;
    EditText* _editText = nullptr;
    Control* _navigationBar = nullptr;
    Button* _closeButton = nullptr;
    Button* _editBackButton = nullptr;
    Button* _navigationBackButton = nullptr;
    SpriteText* _title = nullptr;
    SearchList* _list = nullptr;
    Control* _tabBar = nullptr;
    Control* _safeZoneControl = nullptr;
    SimpleWaitWheel* _wheel = nullptr;
    std::shared_ptr<SearchTab> tab_;
    bool started_ = false;
    bool editable_ = true;
    int loadedHandler_ = 0;
    int orientationHandler_ = 0;
    float baseMin_ = 0, baseMax_ = 0;
    bool baseKnown_ = false;
};

} // namespace Morvane::Interface
