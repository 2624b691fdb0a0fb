/*
 * Shows a question and answer as the title and comment of one cell and turns a tap into a scroll
 * request. The texts are set as given, without localizing them here, so the caller passes finished
 * text.
 */
#pragma once
#include "common/Interface/Menu/MenuItems/MenuItem.h"

namespace Morvane::Interface::Menu {

// A question (and its answer, for the answer rows); a tap scrolls the page to its target row.
class FAQMenuItem : public MenuItem {
public:
    FAQMenuItem(std::string name, std::string question, std::string answer, int targetRow,
                std::string templateName = "ListItemFAQ")
        : MenuItem(std::move(templateName)), name_(std::move(name)), question_(std::move(question)),
          answer_(std::move(answer)), targetRow_(targetRow) {}
    // Rows without a name share the name "Credits", so Name is not a unique key.
    std::string Name() const override { return name_.empty() ? "Credits" : name_; }
    float Space() override { return SpaceOfCell(0); }
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override {
        MenuItem::Init(controller, builder, parent);
        if (auto* cell = MakeCell(builder, TemplatePath(), parent)) {
            cell->Title(question_);
            cell->Comment(answer_);
            // Subscribed only when the cell exists; a row without one takes no taps.
            SubscribeRowTap();
        }
        HideCell();
    }

protected:
    // The action's parameter is text: target row 7 is sent as "7". No range check happens here.
    void OnTap() override { Perform("ScrollToRow", std::to_string(targetRow_)); }

private:
    std::string name_, question_, answer_;
    int targetRow_;
};

} // namespace Morvane::Interface::Menu
