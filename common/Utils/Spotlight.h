#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/Utils/Singleton.h"

namespace Morvane {

// The system search index; nothing is indexed on this platform.
class Spotlight : public Singleton<Spotlight> {
public:
    using OnIndexActionComplete = std::function<void(int status)>;

    // One searchable text: a localization key, or texts by language.
    struct LocalizedAttribute {
        LocalizedAttribute() = default;
        explicit LocalizedAttribute(std::string name) : Name(std::move(name)) {}
        explicit LocalizedAttribute(std::map<std::string, std::string> names) : Names(std::move(names)) {}
        std::string Name;
        std::map<std::string, std::string> Names;
        // The texts by language: the given ones, else the key translated in
        // the active language; empty when there is neither.
        std::map<std::string, std::string> Texts() const;
    };

    // One searchable entry.
    struct Item {
        Item();
        std::string Identifier;
        std::string Domain; // the application identifier + ".searchobjects" by default
        LocalizedAttribute name, description;
        std::vector<LocalizedAttribute> alternateNames, keywords;
        std::string thumbnailPath;
    };

    static bool IsIndexingAvailable() { return false; }
    bool IsBusy = false;
    void IndexItems(const std::vector<Item>& items, OnIndexActionComplete completion);
    void DeleteAllItems(OnIndexActionComplete completion);
    void DeleteItems(const std::vector<std::string>& identifiers, OnIndexActionComplete completion);
    bool CheckAvailability(OnIndexActionComplete completion);
    // Prepares the item's texts; the platform has no index to give them to.
    // Returns how many texts were prepared.
    size_t AddItem(const Item& item);
    static void OnActionComplete(int status);
    OnIndexActionComplete currentCompletion;
};

} // namespace Morvane
