/*
 * Supplies a list control with the sections and items of a menu page, from a description that is
 * read from JSON, made by a help provider or handed in by the caller. Both Init forms go through
 * Bind first, which stores the controller and builder the later calls rely on. Counts, spaces and
 * cells are then answered from the items together with the controller's visible and enabled state.
 * An orientation change updates the bottom inset and rebuilds the content, or leaves a flag for
 * the next enable. Update refreshes the items every frame.
 */
#include "common/Interface/Menu/NewMenuList.h"

#include <cmath>
#include <exception>

#include "common/Analytics/CrashReportHelper.h"
#include "common/Identifiers/ProductNameIdentifier.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Menu/ListDescriptionReader.h"
#include "common/Interface/Menu/MenuItems/MenuItem.h"
#include "common/Interface/Orientation.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "common/Localization/FAQ/FAQProvider.h"
#include "common/Localization/Localization.h"
#include "common/Utils.h"

namespace Morvane::Interface::Menu {

NewMenuList::~NewMenuList() {
    // The model may be gone already (a scene's teardown): then so is the subscription.
    if (controller_ && controllerSubscription_) controller_->UnsubscribeOrientationChanged(controllerSubscription_);
    if (orientationSubscription_ && Orientation::HasInstance())
        Orientation::Instance()->OrientationChanged.Unsubscribe(orientationSubscription_);
}

// Expects to run once per list, because only one subscription id is kept for the destructor to
// release. The callback captures this, so it must not outlive the list.
void NewMenuList::Bind(IMenuController* controller, IMenuBuilder* builder, const std::string& listName) {
    controller_ = controller;
    builder_ = builder;
    if (controller_)
        controllerSubscription_ = controller_->SubscribeOrientationChanged([this] {
            ScrollToItem(0, 0, false);
            CalculateOffsets();
        });
    // Zero or less from the controller means no preference: 0 gives HEADER_HEIGHT, which is 28,
    // while 40 is taken as it is.
    float fromController = controller_ ? controller_->DefaultSectionHeaderHeight() : 0;
    headerHeight_ = fromController > 0 ? fromController : HEADER_HEIGHT;
    Metrics::CrashReportHelper::Log("NewMenuList.Init: " + listName);
}

bool NewMenuList::Init(const std::string& listName, const nlohmann::ordered_json* sections, IMenuController* controller,
                       IMenuBuilder* builder) {
    Bind(controller, builder, listName);
    // Stands in for a null sections pointer, so the reader gets an empty array. Being a static
    // const object, it lets the conditional below yield a reference and not a copy.
    static const nlohmann::ordered_json kNone = nlohmann::ordered_json::array();
    // The calls below dereference or pass on both pointers. Bind has already run, so a list
    // refused here still has its header height and its log entry.
    if (!controller || !builder) return false;
    // The questions and the how-to lists come from their own tables; their rows are too tall to snap to.
    if (listName == "HELP_FAQ" || CustomProvider::Supports(listName)) {
        auto made = listName == "HELP_FAQ" ? FAQProvider::CreateFAQ(controller, builder, sceneObject())
                                           : CustomProvider::CreateList(listName, controller, builder, sceneObject());
        description_ = std::make_unique<ListDescription>(listName, std::move(made));
        discreteMagnet = false;
        return true;
    }
    description_ =
        ListDescriptionReader::Read(listName, sections ? *sections : kNone, *controller, *builder, sceneObject());
    return description_ != nullptr;
}

// A null description is accepted: it is logged under an empty name and leaves SectionCount at 0.
// The name has to be read before the move, which empties the pointer.
void NewMenuList::Init(std::unique_ptr<ListDescription> description, IMenuController* controller,
                       IMenuBuilder* builder) {
    Bind(controller, builder, description ? description->Name() : std::string());
    description_ = std::move(description);
    discreteMagnet = false;
}

void NewMenuList::Open() {
    if (!description_) return;
    for (int s = 0; s < description_->SectionsCount(); ++s)
        for (int i = 0; i < description_->Sections(s)->ItemsCount(); ++i) description_->Sections(s)->Items(i)->Open();
}

void NewMenuList::Close() {
    if (!description_) return;
    for (int s = 0; s < description_->SectionsCount(); ++s)
        for (int i = 0; i < description_->Sections(s)->ItemsCount(); ++i) description_->Sections(s)->Items(i)->Close();
}

// Gives null without a description. Section and index are passed on as they are, so callers keep
// them below SectionCount and ItemCount.
IMenuItem* NewMenuList::GetMenuItem(int section, int index) const {
    return description_ ? description_->Sections(section)->Items(index) : nullptr;
}

int NewMenuList::SectionCount() { return description_ ? description_->SectionsCount() : 0; }

int NewMenuList::ItemCount(int section) { return description_ ? description_->Sections(section)->ItemsCount() : 0; }

// The section name is both the key the controller is asked about and the text key of the title, so
// an unnamed section has no header. GetHeaderSpace and CreateHeader share this test, which keeps
// the reserved space and the header in step. Needs a description.
bool NewMenuList::IsSectionVisible(int section) {
    const std::string& name = description_->Sections(section)->Name();
    return !name.empty() && controller_ && controller_->IsItemVisible(name);
}

float NewMenuList::GetHeaderSpace(int section) { return IsSectionVisible(section) ? headerHeight_ : 0; }

Interface::Control* NewMenuList::CreateHeader(int section) {
    if (!IsSectionVisible(section) || !builder_ || !controller_) return nullptr;
    auto* header = builder_->Create<Interface::Control>(controller_->GetMenuSectionHeaderPath(), nullptr, true);
    if (!header) return nullptr;
    ApplySafeZoneToSectionHeader(header);
    if (auto* node = Utils::FindChildRecursively(header->sceneObject(), "title"))
        if (auto* title = node->GetComponent<SpriteText>())
            title->Text(
                ProductNameIdentifier::ReplaceAppName(Localization::Localize(description_->Sections(section)->Name())));
    MenuItem::Restyle(header->sceneObject());
    return header;
}

// Measuring also pushes the controller's enabled and visible state into the item, before Space is
// asked, so that the answer can depend on it. Zero or more is final. A negative space selects the
// cell's initial height, plus the free height if considerLeftover is set and the page fits: a base
// of 50 with 120 left gives 170, with -30 left it stays 50.
float NewMenuList::ItemSpace(int section, int index, bool considerLeftover) {
    IMenuItem* item = GetMenuItem(section, index);
    if (!controller_) return 0;
    ApplySafeZoneToItem(item->Control());
    item->IsEnabled(controller_->IsItemEnabled(item->Name()));
    item->IsVisible(controller_->IsItemVisible(item->Name()));
    float space = item->Space();
    if (space >= 0) return space;
    float base = item->Control() ? item->Control()->InitialSize.y : 0;
    if (considerLeftover) {
        float left = SpaceLeft();
        if (left >= 0) return base + left;
    }
    return base;
}

float NewMenuList::Height() {
    float total = 0;
    for (int s = 0; s < SectionCount(); ++s) {
        total += GetHeaderSpace(s);
        // The leftover must stay out of this sum: SpaceLeft calls Height, so passing true here
        // would recurse without end as soon as an item reports a negative space.
        for (int i = 0; i < ItemCount(s); ++i) total += ItemSpace(s, i, false);
    }
    return total;
}

// The visible height is rounded down before the content is taken off: 600.7 with 580 of content
// leaves 20. A negative result means the content is taller than the page.
float NewMenuList::SpaceLeft() { return std::floor(get_size(true).y - maxInset - minInset) - Height(); }

// Walks away from index in the direction of step, skips items the controller hides and stays
// within the section. With item 1 hidden, going back from 2 finds 0, and going back from 0 finds
// null, which marks the first item.
IMenuItem* NewMenuList::NearestVisible(int section, int index, int step) {
    if (!controller_) return nullptr;
    for (int i = index + step; i >= 0 && i < ItemCount(section); i += step) {
        IMenuItem* other = GetMenuItem(section, i);
        if (controller_->IsItemVisible(other->Name())) return other;
    }
    return nullptr;
}

bool NewMenuList::IsFirstItemInSection(int section, int index) { return !NearestVisible(section, index, -1); }

bool NewMenuList::IsLastItemInSection(int section, int index) { return !NearestVisible(section, index, +1); }

Interface::Control* NewMenuList::CreateItem(int section, int index) {
    IMenuItem* item = GetMenuItem(section, index);
    if (!controller_) return nullptr;
    item->IsVisible(controller_->IsItemVisible(item->Name()));
    // Read back from the item instead of reusing the controller's answer, so an item that
    // overrides IsVisible has the last word.
    if (!item->IsVisible()) return nullptr;
    item->IsEnabled(controller_->IsItemEnabled(item->Name()));
    ListItem* cell = item->Control();
    if (!cell) return nullptr;
    ApplySafeZoneToItem(cell);
    // The cell belongs to the item and is used again, so this undoes the hiding done in
    // WillItemDestroy.
    cell->SetActive(true);
    item->Update(controller_.get(), sceneObject());
    MenuItem::Restyle(cell->sceneObject());
    // Neighbours are the nearest visible items, not index - 1 and index + 1, so separators are
    // decided as if hidden rows were absent.
    SeparatorArgs args{index, IsFirstItemInSection(section, index), IsLastItemInSection(section, index),
                       item,  NearestVisible(section, index, -1),   NearestVisible(section, index, +1)};
    cell->UpdateTopSeparator(controller_->ItemSeparatorState(SeparatorPosition::Top, args));
    cell->UpdateBottomSeparator(controller_->ItemSeparatorState(SeparatorPosition::Bottom, args));
    return cell;
}

// The item still holds this cell, so it is only switched off, and false keeps the base list from
// destroying it.
bool NewMenuList::WillItemDestroy(Interface::Control* ctrl, int, int) {
    if (ctrl) ctrl->SetActive(false);
    return false;
}

void NewMenuList::Start() {
    ListControl::Start();
    // No watcher while the application is quitting: the inset is still taken once.
    if (auto* watcher = Orientation::Instance())
        orientationSubscription_ = watcher->OrientationChanged.Subscribe([this] { OnOrientationChanged(); });
    OnOrientationChanged();
}

void NewMenuList::OnOrientationChanged() {
    float scale = PixelScale();
    // Dividing by the pixel scale brings the inset into the list's units: 68 at scale 2 gives 34.
    // A scale of zero or less counts as 1, which avoids dividing by zero.
    maxInset = SafeZones::GetInterfaceSafeZoneInsets().bottom / (scale > 0 ? scale : 1);
    if (sceneObject()->activeInHierarchy() && enabled()) ResetContent();
    else needResetContent_ = true;
}

// Catches up on a rebuild that OnOrientationChanged put off while the list was inactive or
// disabled. However many changes came in between, one rebuild covers them.
void NewMenuList::OnEnableImplMorvane() {
    ListControl::OnEnableImplMorvane();
    if (!needResetContent_) return;
    needResetContent_ = false;
    ResetContent();
}

void NewMenuList::Update() {
    ListControl::Update();
    if (description_ && controller_) RefreshItems();
}

void NewMenuList::RefreshItems() {
    // Declared outside the try so that the handler can log which section and item failed. An
    // exception ends this pass, so the items after the failing one wait for the next frame's
    // attempt.
    int s = 0, i = 0;
    try {
        for (s = 0; s < description_->SectionsCount(); ++s)
            for (i = 0; i < description_->Sections(s)->ItemsCount(); ++i)
                description_->Sections(s)->Items(i)->Update(controller_.get(), sceneObject());
    } catch (const std::exception& failure) {
        Metrics::CrashReportHelper::Log("NewMenuList.Update: desc: True, name " + description_->Name() +
                                        ", sections True i,j = " + std::to_string(s) + " " + std::to_string(i));
        Metrics::CrashReportHelper::LogException(failure);
    }
}

} // namespace Morvane::Interface::Menu
