/*
 * Maps a Markdown record to the path of its view template and loads it. TemplateName picks the
 * file name from the record's dynamic type, TemplatePrefix picks the folder from the screen kind,
 * and TemplatePath joins them for Template to load. The names and folders must agree with the
 * paths that BlockTemplates registers.
 */
#include "common/Interface/NewsFeedView/Blocks/BlockProvider.h"

#include "common/Markdown/Blocks/HeaderBlock.h"
#include "common/Markdown/Blocks/OrderedListBlock.h"
#include "common/Markdown/Blocks/SeparatorBlock.h"
#include "common/Markdown/Blocks/TextBannerBlock.h"
#include "common/Markdown/Blocks/TextBlock.h"
#include "common/Markdown/Blocks/TextImageBlock.h"
#include "common/Markdown/Blocks/UnorderedListBlock.h"
#include "platform/Core/Debug.h"

namespace Morvane::Interface::NewsFeed {

std::optional<std::string> BlockProvider::TemplateName(const Markdown::IBlock* record) {
    using namespace Markdown;
    if (!record) return std::nullopt;
    if (dynamic_cast<const TextBlock*>(record)) return "TextBlock";
    // Each level has a template of its own: level 2 gives "HeaderBlock2". BlockTemplates registers
    // levels 1 to 6.
    if (auto* h = dynamic_cast<const HeaderBlock*>(record)) return "HeaderBlock" + std::to_string(h->Level);
    if (dynamic_cast<const OrderedListBlock*>(record)) return "OrderedListBlock";
    if (dynamic_cast<const UnorderedListBlock*>(record)) return "UnorderedListBlock";
    if (dynamic_cast<const TextImageBlock*>(record)) return "TextImageBlock";
    if (dynamic_cast<const TextBannerBlock*>(record)) return "TextBannerBlock";
    if (dynamic_cast<const SeparatorBlock*>(record)) return "SeparatorBlock";
    // A new record type needs a branch above, or it ends here and Template logs an error.
    return std::nullopt;
}

std::string BlockProvider::TemplatePrefix(TemplateType kind) {
    switch (kind) {
    case TemplateType::Calendar: return "Templates/Interface/Calendar/Blocks";
    case TemplateType::InfoCard: return "Templates/Interface/InfoCard/Blocks";
    case TemplateType::Quizzes: return "Templates/Interface/Quizzes/Blocks";
    default: return "Templates/Interface/NewsFeed/Blocks";
    }
}

std::optional<std::string> BlockProvider::TemplatePath(const Markdown::IBlock* record, TemplateType kind) {
    auto name = TemplateName(record);
    if (!name || name->empty()) return std::nullopt;
    // A text record for Quizzes gives "Templates/Interface/Quizzes/Blocks/TextBlock".
    return TemplatePrefix(kind) + "/" + *name;
}

std::shared_ptr<const Engine::Template> BlockProvider::Template(const Markdown::IBlock* record, TemplateType kind) {
    auto path = TemplatePath(record, kind);
    // Covers a null record as well as an unknown type, since TemplateName returns none for both.
    if (!path) {
        Engine::Debug::LogError("Unknown Markdown block type");
        return nullptr;
    }
    return Engine::Template::Load(*path);
}

} // namespace Morvane::Interface::NewsFeed
