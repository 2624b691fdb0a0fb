#pragma once
#include <functional>
#include <string>

#include "common/Services/Media/MediaItem.h"
#include "common/Utils/DateTime.h"

namespace Engine {
class SceneObject;
class Transform;
} // namespace Engine

namespace Morvane::Interface {
class Control;
class ListItem;
class LoadMoreListItem;
} // namespace Morvane::Interface

namespace Morvane::Service::Media {
class IMediaDataProvider;
}

namespace Morvane::Noctilo::Quizzes {

// The rows the quiz and infographics lists share, made from the quiz
// templates: the load-more row and the dated entry with its picture and
// unread dot. Main thread.
namespace FeedListRows {

// The row's unread dot, its child named "Dot"; null without one.
Engine::SceneObject* Dot(Interface::Control* row);

// A "load more" row under parent; a tap clicks and hands the row to onTap. Null without the template.
Interface::LoadMoreListItem* LoadMore(Engine::Transform* parent,
                                      std::function<void(Interface::LoadMoreListItem*)> onTap);

// An entry's look: its title, its day in the reader's zone, the dot at the right while unread and the
// preview at the left (loaded when there is a picture and a provider). A tap clicks; when markRead says it
// marked the entry, the dot goes; then select runs.
struct Entry {
    std::string title;
    DateTime date;
    bool unread = false;
    Service::Media::ImageMediaItemPtr picture;
    Service::Media::IMediaDataProvider* pictures = nullptr;
    std::function<bool()> markRead;
    std::function<void()> select;
};
void Dress(Interface::ListItem* row, const Entry& entry);

// The row's height and its bottom line (none under the last row).
void Separate(Interface::ListItem* row, float height, bool last);
// The list's scale and the style table over a finished row.
void Finish(Interface::Control* row, float forcedScale);

} // namespace FeedListRows

} // namespace Morvane::Noctilo::Quizzes
