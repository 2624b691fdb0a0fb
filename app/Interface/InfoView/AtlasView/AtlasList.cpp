/*
 * Fills a scrolling list with headers and rows read from the atlas provider of the owning
 * AtlasView. The provider is looked up through the view on each call, so the list counts no
 * sections until both are set. CreateItem gets a row through the cache and notes its section and
 * index under the row's pointer; a click finds them there and raises the view's event with the
 * feature's data. WillItemDestroy decides whether a row that leaves goes back to the cache.
 */
#include "app/Interface/InfoView/AtlasView/AtlasList.h"

#include <algorithm>

#include "app/Interface/InfoView/AtlasView/AtlasView.h"
#include "app/Interface/InfoView/Rows/InfoListRows.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Menu/MenuItems/MenuItem.h"
#include "common/Localization/Localization.h"
#include "common/Utils.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Solar/Atlas/AtlasProvider.h"

namespace Morvane::Noctilo::InfoView {

void AtlasList::RegisterComponentType() {
    Engine::ComponentRegistry::Register<AtlasList>("Morvane.Noctilo.InfoView.AtlasList")
        .Inherit<Interface::ListControl>();
}

void AtlasList::Awake() {
    ListControl::Awake();
    // A view that was already assigned is kept; otherwise the parent object's AtlasView component
    // is taken, if it has one.
    if (!atlasView)
        if (auto* parent = sceneObject()->transform()->parent())
            atlasView = parent->sceneObject()->GetComponent<AtlasView>();
}

Sky::AtlasProvider* AtlasList::atlasProvider() const { return atlasView ? atlasView->atlasProvider : nullptr; }

// Only the spaces of the category are removed, the planet is used as given: "Mars" with "Albedo
// Feature" gives "Atlas_Mars_AlbedoFeature".
std::string AtlasList::HeaderKey(const std::string& planet, const std::string& category) {
    std::string joined = category;
    joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
    return "Atlas_" + planet + "_" + joined;
}

int AtlasList::SectionCount() { return atlasProvider() ? atlasProvider()->GetSectionsCount() : 0; }

int AtlasList::ItemCount(int section) { return atlasProvider() ? atlasProvider()->GetItemsCount(section) : 0; }

// Search hits form one section without a header, so its header takes no height.
float AtlasList::GetHeaderSpace(int) { return atlasProvider() && atlasProvider()->SearchMode() ? 0 : kHeaderHeight; }

float AtlasList::GetItemSpace(int, int) { return kRowHeight; }

Interface::Control* AtlasList::CreateHeader(int section) {
    Sky::AtlasProvider* provider = atlasProvider();
    if (!provider) return nullptr;
    auto original = Engine::Template::Load(kHeaderTemplate);
    Engine::SceneObject* node = original ? Engine::Instantiate(original, sceneObject()->transform()) : nullptr;
    auto* header = node ? node->GetComponent<Interface::Control>() : nullptr;
    if (!header) {
        Engine::Debug::LogError(std::string("AtlasList: no header in ") + kHeaderTemplate);
        // The caller gets null and could not release the node, so a node without a control is
        // destroyed here.
        if (node) Engine::Object::Destroy(node);
        return nullptr;
    }
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, 0));
    const std::string key =
        HeaderKey(atlasView ? atlasView->planetTag : std::string(), provider->GetAtlasSection(section).Title);
    if (auto* title = node->Find("Title"))
        if (auto* text = title->GetComponent<Interface::SpriteText>()) text->Text(Localization::Localize(key, "info"));
    // The comment uses the title's key with "_exp" appended, so a category needs both texts in the
    // "info" table.
    if (auto* comment = node->Find("Comment"))
        if (auto* text = comment->GetComponent<Interface::SpriteText>())
            text->Text(Localization::Localize(key + "_exp", "info"));
    Interface::Menu::MenuItem::Restyle(node);
    // The same height the list reserves for the header, so the two cannot drift apart.
    header->DesignSize.y = GetHeaderSpace(section);
    return header;
}

Interface::Control* AtlasList::CreateItem(int section, int index) {
    Sky::AtlasProvider* provider = atlasProvider();
    if (!provider) return nullptr;
    // The click handler holds a Ref and tests it, so a click that comes after the list has gone
    // does nothing.
    Engine::Ref<AtlasList> self(this);
    Interface::ListItem* row =
        InfoListRows::Take(itemCache, kRowTemplate, "AtlasList", [self](Interface::ListItem& made) {
            made.OnButtonClick.Subscribe([self](Interface::Button* b) {
                if (!self) return;
                // The position is looked up at the time of the click and not captured, because a
                // reused row may by then stand for another item.
                if (auto it = self->rowIndices_.find(b); it != self->rowIndices_.end())
                    self->OnItemClick(it->second.first, it->second.second);
            });
        });
    if (!row) return nullptr;
    // Overwrites what a reused row pointed at before.
    rowIndices_[row] = {section, index};
    InfoListRows::Place(*row, sceneObject()->transform(), IsLastItemInSection(section, index), kRowHeight,
                        [&](Interface::ListItem& r) {
                            r.Title(provider->GetAtlasItem(section, index).Title);
                            r.Comment("");
                        });
    return row;
}

bool AtlasList::WillItemDestroy(Interface::Control* ctrl, int, int) {
    const bool destroy = InfoListRows::Release(itemCache, kMaxCachedRows, ctrl);
    // A row kept in the cache keeps its entry until CreateItem replaces it. The entry of a
    // destroyed row must go, or the map would hold a dangling pointer as key.
    if (destroy) rowIndices_.erase(ctrl);
    return destroy;
}

void AtlasList::OnItemClick(int section, int index) {
    Sky::AtlasProvider* provider = atlasProvider();
    if (!provider || !atlasView) return;
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    atlasView->CloseKeyboard();
    atlasView->OnAtlasItemSelected.Raise(provider->GetFeatureData(section, index));
}

} // namespace Morvane::Noctilo::InfoView
