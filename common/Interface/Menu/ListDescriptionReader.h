#pragma once
#include <memory>
#include <string>

#include "common/Interface/Menu/Core/IMenuBuilder.h"
#include "common/Interface/Menu/Core/IMenuController.h"
#include "common/Interface/Menu/Core/IMenuDescription.h"
#include "common/Interface/Menu/Core/ListDescription.h"

namespace Morvane::Interface::Menu {

// Reads one list of the menu description into sections of initialised items
// (cells built hidden under parent). A malformed list gives none, with one
// error line, and no page is made from it.
class ListDescriptionReader {
public:
    static std::unique_ptr<ListDescription> Read(const IMenuDescription& description, const std::string& listName,
                                                 IMenuController& controller, IMenuBuilder& builder,
                                                 Engine::SceneObject* parent);
    static std::unique_ptr<ListDescription> Read(const std::string& listName, const nlohmann::ordered_json& sections,
                                                 IMenuController& controller, IMenuBuilder& builder,
                                                 Engine::SceneObject* parent);
};

} // namespace Morvane::Interface::Menu
