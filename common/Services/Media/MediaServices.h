#pragma once

namespace Morvane::Service::Media {

// Enters the media texture provider in the registry's class table: the
// service found as IMediaDataProvider is always the memory cache in front of
// the plain provider, never the plain one, whose Unload destroys textures that
// other callers may still show.
class MediaServices {
public:
    static constexpr const char* ProviderClassName = "Morvane.Service.Media.CacheMediaDataProvider";
    static void Register();
};

} // namespace Morvane::Service::Media
