#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/Utils/Event.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Routine.h"

namespace Engine {
class Camera;
class SceneObject;
} // namespace Engine

namespace Morvane {

class Sharing;

// Receives the share plug-in's result messages on "SharingSceneObject".
class SharingDispatcher : public Engine::Component {
public:
    Sharing* sharing = nullptr;
    void SharingEmailCallback(const std::string& result);
    void SharingTwitterCallback(const std::string& result);
    void SharingFacebookCallback(const std::string& result);
    void SharingInstagramCallback(const std::string& result);
    void SharingGalleryCallback(const std::string& result);
    void SharingActivityCallback(const std::string& result);
};

// The app's access point to the share plug-in.
class Sharing {
public:
    enum class SharingMode : int { Email = 0, Twitter = 1, Facebook = 2, Instagram = 3, Gallery = 4, Activity = 5 };
    enum class SharingResult : int { Success = 0, UserCancelled = 1, Error = 2, Denied = 3 };
    using PhotoLibraryAccessDelegate = std::function<void(SharingResult)>;
    using CameraHook = std::function<void(Engine::Camera&)>;

    static Sharing& Instance();
    static bool HasInstance();

    Event<SharingMode, SharingResult> SharingFinished;
    Event<SharingResult, std::string> SharingActivityFinished;
    Event<> SharingActivityStarted;

    void ShareActivity(const std::string& message, const std::string& subject, const std::string& url,
                       const std::string& tag, const std::string& attachmentPath, const std::string& contentType);
    void ShareActivity(const std::string& message, const std::string& subject, const std::string& url,
                       const std::string& tag, const std::string& attachmentPath,
                       const std::string& facebookAttachmentPath, const std::string& contentType);
    void ShareTwitter(const std::string& message, const std::string& attachmentPath, const std::string& contentType);
    void ShareFacebook(const std::string& message, const std::string& attachmentPath, const std::string& contentType);
    void ShareInstagram(const std::string& message, const std::string& attachmentPath);
    void ShareEmail(const std::string& message, const std::string& attachmentPath, const std::string& subject,
                    const std::string& addressee);
    void SendFeedback(const std::string& address, const std::string& message, const std::string& attachmentMessage);
    void SaveImageToGallery(const std::string& title, const std::string& description, const std::string& albumName,
                            const std::string& imagePath);
    void SaveVideoToGallery(const std::string& title, const std::string& description, const std::string& albumName,
                            const std::string& videoPath);
    void RequestPhotoLibraryAccess(bool addOnly, PhotoLibraryAccessDelegate completion);
    static bool IsPhotoLibraryAccessAuthorized(bool addOnly);
    static bool IsPhotoLibraryAccessNotDetermined(bool) { return false; }
    void OpenStore(const std::string&) {}
    void OpenStore(const std::string&, const std::string&, const std::string&) {}
    static void OnStoreOpened(bool opened);
    static void OnSharingActivityCallback(SharingResult result, const std::string& activityType);
    static void OnPhotoLibraryAccessCallback(SharingResult result);

    // Frame-stepped routines the caller starts on a component.
    static Engine::Routine CaptureScreenshot(CameraHook before, CameraHook after, std::string fileName, int width,
                                             int height);
    static Engine::Routine actionWithScreenshot(std::function<void()> action, std::string screenshotPath);

    static std::vector<Engine::Camera*> screenshotCameras;
    static bool screenshotReady;
    // The support mailbox, a setting of the build.
    static std::string supportAddress;

    // Forgets the service and its node; for tests.
    static void ResetForTests();

    void ReportResult(SharingMode mode, const std::string& resultText);
    SharingDispatcher* dispatcher = nullptr;

private:
    Sharing() = default;
    Engine::SceneObject* go = nullptr;
    PhotoLibraryAccessDelegate photoLibraryAccess;
    int onPermissionResultDelegate = 0;
};

// The Base64 text of bytes (RFC 4648, "=" padding, no line breaks).
std::string Base64Encode(const std::string& bytes);

} // namespace Morvane
