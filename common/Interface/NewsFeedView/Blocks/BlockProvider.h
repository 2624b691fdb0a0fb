#pragma once
#include <memory>
#include <optional>
#include <string>

#include "common/Markdown/Blocks/IBlock.h"
#include "platform/Scene/Template.h"

namespace Morvane::Interface::NewsFeed {

// Which view template shows a Markdown block record; each owner picks its
// own folder of templates, so the same kinds can look different per screen.
class BlockProvider {
public:
    enum class TemplateType { NewsFeed = 0, Calendar = 1, InfoCard = 2, Quizzes = 3 };

    // The template to instantiate, or none (an unknown record logs "Unknown Markdown block type").
    static std::shared_ptr<const Engine::Template> Template(const Markdown::IBlock* record, TemplateType kind);
    // The template's file name, or none for an unknown record.
    static std::optional<std::string> TemplateName(const Markdown::IBlock* record);
    // The folder of a kind; a value outside the four is the news feed's.
    static std::string TemplatePrefix(TemplateType kind);
    static std::optional<std::string> TemplatePath(const Markdown::IBlock* record, TemplateType kind);
};

} // namespace Morvane::Interface::NewsFeed
