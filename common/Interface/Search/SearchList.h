#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/Interface/Controls/ListControl.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {

class ISearchProvider;
class ListItem;
class SearchTab;
class SearchView;

// The list of one search page: headers and rows of the shown tab, made from
// templates and filled by the provider. Rows leaving the view go to a pool
// shared by every search list; the pool holds weak handles, so a row
// destroyed elsewhere is noticed instead of being handed out again.
class SearchList : public ListControl {
public:
    std::string _itemTemplate, _headerTemplate, _groupTemplate, _iconTemplate;
    std::shared_ptr<SearchTab> Tab;
    ISearchProvider* searchProvider = nullptr;
    int tabIndex = 0;
    SearchView* searchView = nullptr;

    static std::vector<Engine::Ref<Engine::SceneObject>> cacheItems;

    void Awake() override;
    void Start() override;
    void OnLayout() override;

    int SectionCount() override;
    int ItemCount(int section) override;
    Control* CreateHeader(int section) override;
    Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Control* row, int section, int index) override;
    float GetHeaderSpace(int section) override;
    float GetItemSpace(int section, int index) override;
    void OnItemClick(int section, int index) override;
    virtual void OnItemDetailButtonClick(int section, int index);

    // Destroys the pooled rows and empties the pool; for tests.
    static void ClearCacheForTests();

private:
    // Which list and place a row answers taps for; rows move between lists.
    struct Binding {
        Engine::Ref<ListItem> row;
        Engine::Ref<SearchList> list;
        Key key;
    };
    static std::unordered_map<const ListItem*, Binding> bindings_;

    bool Busy() const;
    static void PlayClick();
};

} // namespace Morvane::Interface
