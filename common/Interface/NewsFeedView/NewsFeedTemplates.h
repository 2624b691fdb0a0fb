#pragma once

namespace Engine {
class SceneObject;
}

namespace Morvane::Service::NewsFeed {
class INewsFeedProvider;
}

namespace Morvane::Interface {
class Sprite;
}

namespace Morvane::Interface::NewsFeed {

class NewsFeedControl;
class NewsFeedDetail;

// The news screen's pages, built in code: the list page with its bar, search
// field, wheel and error text, its rows, and an article page. Colours and
// sizes come from the style table.
class NewsFeedTemplates {
public:
    static constexpr const char* RowPath = "Templates/Interface/NewsFeed/NewsFeedListItem";
    static constexpr const char* PicturePath = "Templates/Interface/NewsFeed/NewsFeedListItemPicture";
    // The article's header background: the blurred picture and the pieces around it.
    static constexpr const char* HeaderBackgroundPath = "Templates/Interface/NewsFeed/ArticleHeaderBackground";
    // The gallery picture in the picture place of an article without a picture of its own.
    static constexpr const char* GalleryPicturePath = "Templates/Interface/NewsFeed/ArticleGalleryPicture";
    static constexpr float BarHeight = 48;
    static constexpr float SearchHeight = 40;

    // Registers the row builder, the article's block templates and the picture
    // and background component types its templates name; safe to call again.
    static void Register();
    static void RegisterPictureTypes();
    static NewsFeedControl* CreateFeedControl(Engine::SceneObject* parent,
                                              Service::NewsFeed::INewsFeedProvider* provider);
    static NewsFeedDetail* CreateDetail(Engine::SceneObject* parent);
    // A flat patch in a style colour, filling its parent.
    static Interface::Sprite* Fill(Engine::SceneObject* parent, const char* name, const char* colorTag);
    // Restyles a tree from the style table.
    static void ApplyStyles(Engine::SceneObject* node);
    static void PlayClick();
};

} // namespace Morvane::Interface::NewsFeed
