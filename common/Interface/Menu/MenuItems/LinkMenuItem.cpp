/*
 * Resolves the texts of a link row in the constructor and joins them into one rich-text line. Init
 * shows that line, and Update builds it again only when the style colour of the link moves. A tap
 * anywhere on the row uses the one stored address.
 */
#include "common/Interface/Menu/MenuItems/LinkMenuItem.h"

#include "common/Identifiers/ProductNameIdentifier.h"
#include "common/Interface/Menu/MenuItems/ColorText.h"
#include "common/Interface/Menu/MenuItems/MenuText.h"
#include "common/Interface/Styles.h"
#include "common/Localization/Localization.h"
#include "common/Versions.h"

namespace Morvane::Interface::Menu {

namespace {
std::string LocalizedOrEmpty(const std::optional<std::string>& key) {
    return key && !key->empty() ? Localization::Localize(*key) : std::string();
}
} // namespace

std::string LinkMenuItem::VersionLine() {
    // The line break belongs to the inserted value, so it lands where the placeholder stands in
    // the localized text.
    std::string version = Versions::Version().ToString() + " " + Versions::GitHash() + "\n";
    return MenuText::ReplaceAll(Localization::Localize("COMMON_VERSION", "common"), "%{RT_VERSION}", version);
}

LinkMenuItem::LinkMenuItem(const Texts& texts, std::string templateName)
    : MenuItem(std::move(templateName)), name_(texts.name.value_or("")) {
    beforeLink_ = LocalizedOrEmpty(texts.beforeLink);
    // The test is on the key, not the translated text. This label gets the version line in front
    // of it; other texts get one only at their placeholder.
    if (texts.beforeLink && *texts.beforeLink == "HELP_CREDITS_MORVANE_LABEL1")
        beforeLink_ = VersionLine() + beforeLink_;
    else if (beforeLink_.find("%{RT_COMMON_VERSION}") != std::string::npos)
        beforeLink_ = MenuText::ReplaceAll(beforeLink_, "%{RT_COMMON_VERSION}", VersionLine());
    link_ = texts.link ? Localization::Localize(*texts.link) : "";
    afterLink_ = LocalizedOrEmpty(texts.afterLink);
    if (!afterLink_.empty())
        afterLink_ = MenuText::ReplaceAll(ProductNameIdentifier::ReplaceAppName(afterLink_), "%{RT_YEAR}",
                                          MenuText::CurrentYear());
    url_ = texts.url.value_or("");
    linkColorTag_ = texts.linkColorTag.value_or("MainInterface");
}

// Spaces go only between parts that are present: "See" and "site" with black give "See
// <color=#000000>site</color>", while an empty beforeLink_ leaves no leading space.
std::string LinkMenuItem::Line() const {
    std::string line = beforeLink_;
    if (!link_.empty()) {
        if (!line.empty()) line += " ";
        line += "<color=#" + ColorText::Hex(color_, false) + ">" + link_ + "</color>";
    }
    if (!afterLink_.empty()) {
        if (!line.empty()) line += " ";
        line += afterLink_;
    }
    return line;
}

void LinkMenuItem::Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) {
    MenuItem::Init(controller, builder, parent);
    if (auto* cell = MakeCell(builder, TemplatePath(), parent)) {
        cell->Title(Line());
        SubscribeRowTap();
    }
    HideCell();
}

void LinkMenuItem::Update(IMenuController*, Engine::SceneObject*) {
    Engine::Color now = Styles::Instance().ColorByKey(linkColorTag_);
    // color_ starts as transparent black, so even opaque black counts as moved at the first call,
    // through its alpha.
    if (!ColorText::Moved(now, color_)) return;
    // Stored before the title is set, because Line reads color_.
    color_ = now;
    if (auto* cell = Control()) cell->Title(Line());
}

} // namespace Morvane::Interface::Menu
