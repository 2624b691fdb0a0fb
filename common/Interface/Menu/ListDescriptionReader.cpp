/*
 * Turns one named list of the menu's JSON into sections of ready items. The first Read() finds the
 * list by name and passes it to the second, which checks the shape as it goes, has the controller
 * make each item and initialises it before its section takes it over. Shape errors and exceptions
 * from the items meet in one catch, so the caller gets either a whole list or null.
 */
#include "common/Interface/Menu/ListDescriptionReader.h"

#include <exception>
#include <stdexcept>

#include "common/Interface/Menu/Core/IMenuItem.h"
#include "platform/Core/Debug.h"

namespace Morvane::Interface::Menu {

std::unique_ptr<ListDescription> ListDescriptionReader::Read(const IMenuDescription& description,
                                                             const std::string& listName, IMenuController& controller,
                                                             IMenuBuilder& builder, Engine::SceneObject* parent) {
    const auto* top = description.DJson();
    // The description told the log once why it holds nothing.
    if (!top) return nullptr;
    // On JSON that is not an object, find gives end(), so that case is also logged as a missing
    // list.
    auto found = top->find(listName);
    if (found == top->end()) {
        Engine::Debug::LogError("NewMenuList.Init: no list " + listName);
        return nullptr;
    }
    return Read(listName, *found, controller, builder, parent);
}

std::unique_ptr<ListDescription> ListDescriptionReader::Read(const std::string& listName,
                                                             const nlohmann::ordered_json& sections,
                                                             IMenuController& controller, IMenuBuilder& builder,
                                                             Engine::SceneObject* parent) {
    try {
        // Checked by hand because a range-for over JSON null runs zero times and would pass for an
        // empty list.
        if (!sections.is_array()) throw std::invalid_argument("the list is not an array");
        std::vector<std::unique_ptr<SectionDescription>> read;
        for (const auto& section : sections) {
            if (!section.is_object() || !section.contains("name") || !section.contains("items"))
                throw std::invalid_argument("a section needs \"name\" and \"items\"");
            const auto& items = section.at("items");
            if (!items.is_array()) throw std::invalid_argument("\"items\" is not an array");
            const auto& name = section.at("name");
            // A "name" that is not a string, such as null, becomes the empty key, which means no
            // header.
            auto made = std::make_unique<SectionDescription>(name.is_string() ? name.get<std::string>() : "",
                                                             std::vector<std::unique_ptr<IMenuItem>>{});
            for (const auto& element : items) {
                if (!element.is_object()) throw std::invalid_argument("an item is not an object");
                auto item = controller.CreateItem(element);
                // An item the controller cannot make is left out and the rest of the section is
                // still read.
                if (!item) continue;
                item->Init(&controller, &builder, parent);
                made->Add(std::move(item));
            }
            read.push_back(std::move(made));
        }
        return std::make_unique<ListDescription>(listName, std::move(read));
    } catch (const std::exception& failure) {
        // By now the sections read so far, and the item objects they own, have been destroyed by
        // the unwinding.
        Engine::Debug::LogError("NewMenuList.Init: " + listName + ": " + failure.what());
        return nullptr;
    }
}

} // namespace Morvane::Interface::Menu
