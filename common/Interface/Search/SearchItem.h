#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/Interface/Search/SearchText.h"
#include "common/Interface/Search/SearchWordPriority.h"

namespace Engine {
class Texture2D;
}

namespace Morvane::Interface {

class SearchTab;
class SearchItem;
using SearchItemPtr = std::shared_ptr<SearchItem>;
using SearchItemList = std::vector<SearchItemPtr>;
using SearchTextPtr = std::shared_ptr<SearchText>;

// Something a search can find: its names, its normalised search texts (kept
// sorted by orderedPriority) and, optionally, the tab opened below it. Items
// are shared by the tabs, the engine and the index; identity is the object.
// Built and changed on the main thread; the index reads it under its lock.
class SearchItem : public std::enable_shared_from_this<SearchItem> {
public:
    static constexpr int32_t MaxWordOrder = 16;

    SearchItem() = default;
    virtual ~SearchItem() = default;

    virtual int32_t Priority() const { return priority_; }
    virtual void Priority(int32_t value) { priority_ = value; }
    virtual const std::u16string& name() const { return name_; }
    virtual void name(std::u16string value) { name_ = std::move(value); }
    virtual const std::u16string& displayName() const { return displayName_; }
    virtual void displayName(std::u16string value) { displayName_ = std::move(value); }
    virtual const std::u16string& original() const { return original_; }
    virtual void original(std::u16string value) { original_ = std::move(value); }
    virtual const std::u16string& comment() const { return comment_; }
    virtual void comment(std::u16string value) { comment_ = std::move(value); }
    virtual std::shared_ptr<Engine::Texture2D> itemImage() const { return itemImage_; }
    virtual void itemImage(std::shared_ptr<Engine::Texture2D> value) { itemImage_ = std::move(value); }
    virtual bool isAccessible() const { return isAccessible_; }
    virtual void isAccessible(bool value) { isAccessible_ = value; }
    virtual bool isSelectable() const { return isSelectable_; }
    virtual void isSelectable(bool value) { isSelectable_ = value; }
    virtual bool isSearchable() const { return isSearchable_; }
    virtual void isSearchable(bool value) { isSearchable_ = value; }
    // Subclasses add their search texts here; the index calls it before indexing.
    virtual void Initialize() { Initialized = true; }
    // Lower: a smaller Priority, or the same one and a display name that sorts
    // after the other's in the current culture.
    virtual bool IsLowerThan(const SearchItem& other) const;

    bool Initialized = false;

    const std::shared_ptr<SearchTab>& Children() const { return children_; }
    bool HasChildren() const { return children_ != nullptr; }
    // Attaches the tab below this item; parent is where its back button leads.
    std::shared_ptr<SearchTab> AddChildren(std::shared_ptr<SearchTab> children, SearchTab* parent);
    // This item, then every item below it, depth first.
    SearchItemList ThisAndChildren();

    const std::vector<SearchTextPtr>& searchTexts() const { return searchTexts_; }
    // The string a search text was made from, or empty.
    std::u16string OriginalOf(const SearchText& text) const;

    // Normalises the text and adds it (with subwords, its later words too),
    // merging it with texts it starts or that start it.
    void AddSearchString(const std::u16string& text, SearchWordPriority priority, bool subwords = false);
    // Adds the prepared parts without merging prefixes; an equal text keeps the more important kind.
    void TryAddSearchString(const std::u16string& text, SearchWordPriority priority, bool shouldSplit);
    void RemoveDateSearchTexts();

private:
    void InsertOrdered(SearchTextPtr text, const std::u16string& original);
    void RemoveText(size_t index);

    int32_t priority_ = 0;
    std::u16string name_;
    std::u16string displayName_;
    std::u16string original_;
    std::u16string comment_;
    std::vector<SearchTextPtr> searchTexts_;
    std::unordered_map<const SearchText*, std::u16string> originalSearchTexts_;
    std::shared_ptr<Engine::Texture2D> itemImage_;
    bool isAccessible_ = true;
    bool isSelectable_ = true;
    bool isSearchable_ = true;
    std::shared_ptr<SearchTab> children_;
};

} // namespace Morvane::Interface
