#pragma once
#include <memory>
#include <string>

#include "common/Interface/Controls/ListControl.h"
#include "common/Interface/Menu/Core/IMenuBuilder.h"
#include "common/Interface/Menu/Core/IMenuController.h"
#include "common/Interface/Menu/Core/ListDescription.h"
#include "common/Interface/Menu/Core/MenuControllerRef.h"

namespace Morvane::Interface::Menu {

// One menu page's list: sections with headers, one cell per item for the
// page's life (rows that scroll away are hidden, never destroyed), separators
// decided by the controller, a bottom inset that follows the safe area, and
// a refresh of every item every frame while the page is shown. A negative item
// space is a filler that takes the page's free height when the page fits.
// Main thread only.
class NewMenuList : public ListControl {
public:
    static constexpr float HEADER_HEIGHT = 28;

    ~NewMenuList() override;
    // Sections from the description's array; none builds an empty page. False when the list is malformed.
    bool Init(const std::string& listName, const nlohmann::ordered_json* sections, IMenuController* controller,
              IMenuBuilder* builder);
    // Sections made by the caller (the question and how-to lists).
    void Init(std::unique_ptr<ListDescription> description, IMenuController* controller, IMenuBuilder* builder);
    void Open();
    void Close();
    IMenuItem* GetMenuItem(int section, int index) const;
    ListDescription* Description() const { return description_.get(); }
    float Height();
    float SpaceLeft();
    bool FitsInHeight() { return SpaceLeft() >= 0; }
    float HeaderHeight() const { return headerHeight_; }
    void HeaderHeight(float value) { headerHeight_ = value; }

    int SectionCount() override;
    int ItemCount(int section) override;
    Interface::Control* CreateHeader(int section) override;
    Interface::Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Interface::Control* ctrl, int section, int index) override;
    float GetHeaderSpace(int section) override;
    float GetItemSpace(int section, int index) override { return ItemSpace(section, index, true); }
    bool IsFirstItemInSection(int section, int index) override;
    bool IsLastItemInSection(int section, int index) override;
    void OnEnableImplMorvane() override;
    void Start() override;
    void Update() override;

protected:
    virtual void ApplySafeZoneToItem(ListItem*) {}
    virtual void ApplySafeZoneToSectionHeader(Interface::Control*) {}

private:
    void Bind(IMenuController* controller, IMenuBuilder* builder, const std::string& listName);
    float ItemSpace(int section, int index, bool considerLeftover);
    bool IsSectionVisible(int section);
    IMenuItem* NearestVisible(int section, int index, int step);
    void OnOrientationChanged();
    void RefreshItems();

    bool needResetContent_ = false;
    MenuControllerRef controller_;
    IMenuBuilder* builder_ = nullptr;
    std::unique_ptr<ListDescription> description_;
    float headerHeight_ = HEADER_HEIGHT;
    int controllerSubscription_ = 0;
    int orientationSubscription_ = 0;
};

} // namespace Morvane::Interface::Menu
