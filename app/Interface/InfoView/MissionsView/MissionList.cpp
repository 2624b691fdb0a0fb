/*
 * Shows missions as list rows and reports the chosen one to the mission view. The rows come from
 * missionItems, a list of tags from which each row's title, comment and icon are derived. Rows are
 * reused through a cache, so the mission a row stands for is kept in rowIndices_ and looked up
 * when the row is clicked, not fixed when the row is made.
 */
#include "app/Interface/InfoView/MissionsView/MissionList.h"

#include "app/Interface/InfoView/MissionsView/MissionView.h"
#include "app/Interface/InfoView/Rows/InfoListRows.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Menu/MenuItems/MenuItem.h"
#include "common/Localization/Localization.h"
#include "common/Utils.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Icons/ISkyObjectIconLoader.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"
#include "sky/Objects/Info/ISkyObjectsInfoProviderExtensions.h"

namespace Morvane::Noctilo::InfoView {

void MissionList::RegisterComponentType() {
    Engine::ComponentRegistry::Register<MissionList>("Morvane.Noctilo.InfoView.MissionList")
        .Inherit<Interface::ListControl>();
}

// Looks for the view on the parent node only when none was assigned earlier. If none is found the
// list still shows, but OnItemClick does nothing.
void MissionList::Awake() {
    ListControl::Awake();
    if (!missionView)
        if (auto* parent = sceneObject()->transform()->parent())
            missionView = parent->sceneObject()->GetComponent<MissionView>();
}

// Null missionItems gives no section at all, while an empty list still gives one section with no
// rows.
int MissionList::SectionCount() { return missionItems ? 1 : 0; }

int MissionList::ItemCount(int) { return missionItems ? static_cast<int>(missionItems->size()) : 0; }

float MissionList::GetItemSpace(int, int) { return kRowHeight; }

// An assigned iconFor replaces the search altogether. Otherwise the mission objects are walked one
// by one and the first whose main tag matches supplies the icon; null when there is no match or a
// needed service is absent.
std::shared_ptr<Engine::Texture2D> MissionList::Icon(const std::string& tag) {
    if (iconFor) return iconFor(tag);
    auto* objects = ServiceInitializer::Instance<Sky::IObjects>();
    auto* info = ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>();
    auto* icons = ServiceInitializer::Instance<Sky::ISkyObjectIconLoader>();
    if (!objects || !icons) return nullptr;
    for (const auto& object : objects->SkyObjects(Sky::SkyObjectType::Mission))
        if (object && Sky::ISkyObjectsInfoProviderExtensions::GetMainTag(info, object.get()) == tag)
            return icons->Icon(object.get());
    return nullptr;
}

// Leaves the row in one of three states: left control removed when there is no icon, existing
// sprite given the new texture, or a sprite made from the template in place of whatever stood
// there.
void MissionList::PlaceIcon(Interface::ListItem& row, const std::string& tag) {
    auto icon = Icon(tag);
    Interface::Control* left = row.Left();
    if (!icon) {
        // A reused row must not keep the last mission's icon.
        if (left) {
            // The row lets go of the control before it is destroyed, so it is not left pointing at
            // a dead one.
            row.Left(nullptr);
            left->sceneObject()->transform()->SetParent(nullptr, false);
            Engine::Object::Destroy(left->sceneObject());
        }
        return;
    }
    auto* sprite = dynamic_cast<Interface::Sprite*>(left);
    if (!sprite) {
        if (left) {
            row.Left(nullptr);
            Engine::Object::Destroy(left->sceneObject());
        }
        auto original = Engine::Template::Load(kIconTemplate);
        Engine::SceneObject* node = original ? Engine::Instantiate(original, row.sceneObject()->transform()) : nullptr;
        if (node) {
            sprite = node->GetComponent<Interface::Sprite>();
            // The sprite may sit on the template's root or on a direct child; deeper levels are
            // not searched.
            for (int i = 0; !sprite && i < node->transform()->childCount(); ++i)
                sprite = node->transform()->GetChild(i)->sceneObject()->GetComponent<Interface::Sprite>();
        }
        if (!sprite) {
            Engine::Debug::LogError(std::string("MissionList: no icon sprite in ") + kIconTemplate);
            if (node) Engine::Object::Destroy(node);
            return;
        }
        row.Left(sprite);
    }
    sprite->SetTexture(icon);
    auto* t = sprite->sceneObject()->transform();
    const auto p = t->localPosition();
    t->SetLocalPosition(Engine::Vector3(p.x, p.y, 0));
}

// An index outside the list gives null, as does failing to obtain a row. Tag "abc" is titled by
// "name_abc" from the "name" table and commented by "MISSION_TYPE_TAG_VALUE_abc" from "info".
Interface::Control* MissionList::CreateItem(int section, int index) {
    if (!missionItems || index < 0 || index >= static_cast<int>(missionItems->size())) return nullptr;
    const std::string& tag = (*missionItems)[static_cast<std::size_t>(index)];
    Engine::Ref<MissionList> self(this);
    Interface::ListItem* row =
        InfoListRows::Take(itemCache, kRowTemplate, "MissionList", [self, section](Interface::ListItem& made) {
            // The handler captures the section but not the index, because the row may serve
            // another mission later. A row made for index 2 and reused for 7 reports 7.
            made.OnButtonClick.Subscribe([self, section](Interface::Button* b) {
                if (!self) return;
                if (auto it = self->rowIndices_.find(b); it != self->rowIndices_.end())
                    self->OnItemClick(section, it->second);
            });
        });
    if (!row) return nullptr;
    // Written on each use, replacing the index left from the row's earlier mission.
    rowIndices_[row] = index;
    InfoListRows::Place(*row, sceneObject()->transform(), IsLastItemInSection(section, index), kRowHeight,
                        [&](Interface::ListItem& r) {
                            r.Title(Localization::Localize("name_" + tag, "name"));
                            r.Comment(Localization::Localize("MISSION_TYPE_TAG_VALUE_" + tag, "info"));
                            PlaceIcon(r, tag);
                        });
    return row;
}

// The index entry is erased only when the row is really to be destroyed, so the map holds no key
// for a dead row. A row kept in the cache retains its entry until CreateItem overwrites it.
bool MissionList::WillItemDestroy(Interface::Control* ctrl, int, int) {
    const bool destroy = InfoListRows::Release(itemCache, kMaxCachedRows, ctrl);
    if (destroy) rowIndices_.erase(ctrl);
    return destroy;
}

// The range is checked again here because missionItems may have changed since the row was filled.
// The event carries the mission's tag, not its position.
void MissionList::OnItemClick(int, int index) {
    if (!missionItems || index < 0 || index >= static_cast<int>(missionItems->size()) || !missionView) return;
    missionView->OnMissionItemSelected.Raise((*missionItems)[static_cast<std::size_t>(index)]);
}

} // namespace Morvane::Noctilo::InfoView
