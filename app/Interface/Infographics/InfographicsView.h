#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/Interface/Infographics/Provider/InfographicsFeedProvider.h"
#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"

namespace Morvane::Interface {
class Button;
class GalleryList_OptimalPicsCount;
class ImagesManager_MediaItem;
class SpriteText;
} // namespace Morvane::Interface

namespace Morvane::Noctilo {
class InfographicsPictureView;
}

namespace Morvane::Noctilo::Infographics {

// One infographic: its slides as a grid under a bar with back, share, web and
// close; a tapped slide opens the full-screen viewer out of its cell. The
// slides are fetched on opening, and an answer for an infographic no longer
// asked for is dropped. Main thread.
class InfographicsView : public Interface::Control {
public:
    Interface::Control* _navigationBar = nullptr;
    Interface::Button *_backButton = nullptr, *_closeButton = nullptr, *_webButton = nullptr, *_shareButton = nullptr;
    Interface::SpriteText* _title = nullptr;
    Interface::ImagesManager_MediaItem* _imagesManager = nullptr;
    Interface::GalleryList_OptimalPicsCount* _grid = nullptr;
    InfographicsPictureView* _pictureView = nullptr;
    Interface::Control* _waitWheel = nullptr;
    Interface::SpriteText* _errorText = nullptr;

    Event<> BackButtonClick;
    Event<> CloseButtonClick;
    // Hands a web address on; the platform's opener unless a test sets it.
    std::function<bool(const std::string& url)> OpenURL;

    // The view with its bar, grid, viewer, wheel and error text under parent.
    static InfographicsView* Create(Engine::SceneObject* parent);
    // True for the only addresses the web button hands on: http and https ones with a host.
    static bool IsWebAddress(const std::string& url);

    void Awake() override;
    void Init(InfographicsFeedProvider* feed);
    void Reset();
    void LoadInfographics(const InfographicsFeedItemPtr& item);
    void ShowPictureView(int index);
    void HidePictureView();
    void Share();
    void OpenWeb();

    bool PictureViewShown() const;
    bool PictureViewAnimating() const;
    const InfographicsFeedItemPtr& ShownItem() const { return _shownItem; }

private:
    bool CanAct() const { return _shownItem && !_shownItem->Id().empty(); }

    InfographicsFeedProvider* _feed = nullptr;
    InfographicsFeedItemPtr _shownItem;
    std::optional<std::string> _lastRequestedId;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _subscribed = false;
};

} // namespace Morvane::Noctilo::Infographics
