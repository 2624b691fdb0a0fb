#pragma once

namespace Morvane::Service::Media {

// The kinds of picture a MediaPicture shows in turn.
enum class PictureType { Dummy = 0, Thumbnail = 1, FullSize = 2 };

} // namespace Morvane::Service::Media
