/*
 * Builds an ad's button from a JSON node and refuses a node without a usable id or title.
 */
#include "common/Services/AdCore/AdAction.h"

#include "common/Services/AdCore/AdFormatException.h"
#include "common/Services/AdCore/Utils/AdJson.h"

namespace Morvane::Service::AdCore {

AdAction::AdAction(const Json& node) {
    // The id is checked before the title, so a node lacking both reports the id.
    auto id = Utils::AdJson::NonEmptyText(node, "id");
    if (!id) throw AdFormatException("Id is null");
    auto title = Utils::AdJson::NonEmptyText(node, "title");
    if (!title) throw AdFormatException("Title is null");
    Id = *id;
    Title = *title;
    // Read without the non-empty check, since an action may have no link.
    TargetURL = Utils::AdJson::Text(node, "targetUrl");
}

std::string AdAction::ToString() const { return "Id: " + Id + "\nTitle: " + Title + "\nTargetURL: " + TargetURL; }

} // namespace Morvane::Service::AdCore
