#include "common/Sharing.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "common/AndroidPermissions.h"
#include "common/Device.h"
#include "common/Localization/Localization.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/JavaHelper.h"
#include "platform/Android/AndroidJavaClass.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/RenderDevice.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/Messages.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane {

namespace fs = std::filesystem;
using Engine::Android::AndroidJavaClass;
using Engine::Android::AndroidJavaObject;
using Engine::Android::JavaValue;
using Mode = Sharing::SharingMode;
using Result = Sharing::SharingResult;

std::vector<Engine::Camera*> Sharing::screenshotCameras;
bool Sharing::screenshotReady = false;
std::string Sharing::supportAddress;

namespace {

std::unique_ptr<Sharing>& Holder() {
    static std::unique_ptr<Sharing> s;
    return s;
}

// A fresh plug-in object per operation, dropped right after the call.
AndroidJavaObject Plugin() {
    return AndroidJavaClass("com.morvanetechnology.common.SharePlugin")
        .CallStatic<AndroidJavaObject>("getInstance", JavaHelper::CurrentActivity());
}

JavaValue PathOrNull(const std::string& path) {
    if (path.empty()) return {};
    std::error_code ec;
    return JavaValue(fs::absolute(path, ec).string());
}

std::string DefaultScreenshotPath() {
    return (fs::path(Engine::Application::temporaryCachePath()) / "screenshot.png").string();
}

// Written beside the target and renamed over it, so a reader never sees half a file.
bool WriteFileAtomically(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    fs::rename(tmp, path, ec);
    if (ec) fs::remove(tmp, ec);
    return !ec;
}

// Pixels of a target through the GPU back end; false without one.
bool ReadInto(Engine::Texture2D& texture, const std::shared_ptr<Engine::RenderTexture>& target, int w, int h) {
    auto* device = Engine::RenderDevice::current();
    if (!device) return false;
    auto pixels = device->ReadPixels(target, 0, 0, w, h);
    if (pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return false;
    texture.SetPixels32(pixels);
    texture.Apply();
    return true;
}

short ToShort(const std::string& text) {
    try {
        return static_cast<short>(std::stoi(text));
    } catch (...) {
        return static_cast<short>(Result::Error);
    }
}

} // namespace

std::string Base64Encode(const std::string& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += alphabet[(v >> s) & 63];
    }
    if (size_t rest = bytes.size() - i) {
        uint32_t v = uint8_t(bytes[i]) << 16;
        if (rest == 2) v |= uint8_t(bytes[i + 1]) << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += rest == 2 ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

void SharingDispatcher::SharingEmailCallback(const std::string& r) {
    Engine::Debug::Log("SharingEmailCallback");
    if (sharing) sharing->SharingFinished.Raise(Mode::Email, Result(ToShort(r)));
}
void SharingDispatcher::SharingTwitterCallback(const std::string& r) {
    Engine::Debug::Log("SharingTwitterCallback");
    if (sharing) sharing->SharingFinished.Raise(Mode::Twitter, Result(ToShort(r)));
}
void SharingDispatcher::SharingFacebookCallback(const std::string& r) {
    Engine::Debug::Log("SharingFacebookCallback");
    if (sharing) sharing->SharingFinished.Raise(Mode::Facebook, Result(ToShort(r)));
}
void SharingDispatcher::SharingInstagramCallback(const std::string& r) {
    Engine::Debug::Log("SharingInstagramCallback");
    if (sharing) sharing->SharingFinished.Raise(Mode::Instagram, Result(ToShort(r)));
}
void SharingDispatcher::SharingGalleryCallback(const std::string& r) {
    Engine::Debug::Log("SharingGalleryCallback");
    if (sharing) sharing->SharingFinished.Raise(Mode::Gallery, Result(ToShort(r)));
}
void SharingDispatcher::SharingActivityCallback(const std::string& r) {
    Engine::Debug::Log("SharingActivityCallback");
    if (!sharing) return;
    Result result = Result(ToShort(r));
    sharing->SharingActivityFinished.Raise(result, "");
    sharing->SharingFinished.Raise(Mode::Activity, result);
}

Sharing& Sharing::Instance() {
    auto& h = Holder();
    if (!h) {
        static bool registered = [] {
            Engine::Messages::Register<SharingDispatcher>("SharingEmailCallback",
                                                          &SharingDispatcher::SharingEmailCallback);
            Engine::Messages::Register<SharingDispatcher>("SharingTwitterCallback",
                                                          &SharingDispatcher::SharingTwitterCallback);
            Engine::Messages::Register<SharingDispatcher>("SharingFacebookCallback",
                                                          &SharingDispatcher::SharingFacebookCallback);
            Engine::Messages::Register<SharingDispatcher>("SharingInstagramCallback",
                                                          &SharingDispatcher::SharingInstagramCallback);
            Engine::Messages::Register<SharingDispatcher>("SharingGalleryCallback",
                                                          &SharingDispatcher::SharingGalleryCallback);
            Engine::Messages::Register<SharingDispatcher>("SharingActivityCallback",
                                                          &SharingDispatcher::SharingActivityCallback);
            return true;
        }();
        (void)registered;
        h.reset(new Sharing());
        h->go = Engine::SceneObject::Create("SharingSceneObject");
        h->dispatcher = h->go->AddComponent<SharingDispatcher>();
        h->dispatcher->sharing = h.get();
        Engine::Object::DontDestroyOnLoad(h->go);
    }
    return *h;
}

bool Sharing::HasInstance() { return Holder() != nullptr; }

void Sharing::ResetForTests() {
    Holder().reset();
    screenshotCameras.clear();
    screenshotReady = false;
}

void Sharing::ReportResult(Mode mode, const std::string& text) {
    switch (mode) {
    case Mode::Email: dispatcher->SharingEmailCallback(text); break;
    case Mode::Twitter: dispatcher->SharingTwitterCallback(text); break;
    case Mode::Facebook: dispatcher->SharingFacebookCallback(text); break;
    case Mode::Instagram: dispatcher->SharingInstagramCallback(text); break;
    case Mode::Gallery: dispatcher->SharingGalleryCallback(text); break;
    case Mode::Activity: dispatcher->SharingActivityCallback(text); break;
    }
}

namespace {
std::string ComposeText(const std::string& message, const std::string& url, const std::string& tag) {
    std::string text = message;
    if (!tag.empty()) text += " " + tag;
    if (!url.empty()) text += " " + url;
    return text;
}
} // namespace

void Sharing::ShareActivity(const std::string& message, const std::string& subject, const std::string& url,
                            const std::string& tag, const std::string& attachmentPath, const std::string& contentType) {
    SharingActivityStarted.Raise();
    Plugin().Call("openSharePanel", subject, ComposeText(message, url, tag), PathOrNull(attachmentPath), contentType);
    // The outcome in the system panel is not reported.
    ReportResult(Mode::Activity, "0");
}

namespace {
void ShareToApp(Sharing& s, const std::string& target, const std::string& message, const std::string& path,
                const std::string& contentType) {
    bool opened = Plugin().Call<bool>("openSpecificSharePanel", target, message, PathOrNull(path), contentType);
    s.ReportResult(Mode::Instagram, opened ? "0" : "2");
}
} // namespace

void Sharing::ShareActivity(const std::string& message, const std::string& subject, const std::string& url,
                            const std::string& tag, const std::string& attachmentPath, const std::string&,
                            const std::string& contentType) {
    (void)subject;
    SharingActivityStarted.Raise();
    ShareToApp(*this, "facebook", ComposeText(message, url, tag), attachmentPath, contentType);
}

void Sharing::ShareTwitter(const std::string& message, const std::string& path, const std::string& type) {
    ShareToApp(*this, "twitter", message, path, type);
}
void Sharing::ShareFacebook(const std::string& message, const std::string& path, const std::string& type) {
    ShareToApp(*this, "facebook", message, path, type);
}
void Sharing::ShareInstagram(const std::string&, const std::string& path) {
    ShareToApp(*this, "instagram", "", path, "image/png");
}

void Sharing::ShareEmail(const std::string& message, const std::string& attachmentPath, const std::string& subject,
                         const std::string& addressee) {
    Plugin().Call<bool>("shareEmail", subject, message, addressee, attachmentPath);
    ReportResult(Mode::Email, "0");
}

void Sharing::SendFeedback(const std::string& address, const std::string& message,
                           const std::string& attachmentMessage) {
    std::string description = Device::GetDeviceDescription();
    std::string text = description + "\n" + message;
    fs::path attachment = fs::path(Engine::Application::temporaryCachePath()) / "support.txt";
    // A failed write is ignored: the mail goes out all the same.
    WriteFileAtomically(attachment, Base64Encode(description + "\n" + text + "\n" + attachmentMessage));
    std::string body = "\n\n----------\n" + Localization::Localize("COMMON_SUPPORT_MESSAGE", "common") + "\n\n" + text;
    ShareEmail(body, attachment.string(), "Support", address.empty() ? supportAddress : address);
}

void Sharing::RequestPhotoLibraryAccess(bool, PhotoLibraryAccessDelegate completion) {
    auto sdk = Device::GetAndroidSDKInt();
    if ((sdk && *sdk >= 33) || AndroidPermissions::HasPermissions(AndroidPermissions::STORAGE)) {
        if (completion) completion(Result::Success);
        return;
    }
    AndroidPermissions::RequestPermissions(AndroidPermissions::STORAGE, AndroidPermissions::RequestCode::STORAGE,
                                           [this, completion](AndroidPermissions::Result r) {
                                               if (r == AndroidPermissions::Result::Denied) {
                                                   ReportResult(Mode::Activity, "3");
                                                   if (completion) completion(Result::Denied);
                                               } else if (r == AndroidPermissions::Result::UserCancelled) {
                                                   ReportResult(Mode::Gallery, "1");
                                                   if (completion) completion(Result::UserCancelled);
                                               } else if (completion) {
                                                   completion(Result::Success);
                                               }
                                           });
}

bool Sharing::IsPhotoLibraryAccessAuthorized(bool) {
    auto sdk = Device::GetAndroidSDKInt();
    return (sdk && *sdk >= 33) || AndroidPermissions::HasPermissions(AndroidPermissions::STORAGE);
}

void Sharing::SaveImageToGallery(const std::string& title, const std::string& description, const std::string& albumName,
                                 const std::string& imagePath) {
    if (imagePath.empty()) {
        ReportResult(Mode::Gallery, "2");
        return;
    }
    RequestPhotoLibraryAccess(false, [=, this](Result r) {
        if (r != Result::Success) {
            ReportResult(Mode::Gallery, std::to_string(static_cast<int>(r)));
            return;
        }
        Plugin().Call("saveToGallery", title, description, albumName, PathOrNull(imagePath));
    });
}

void Sharing::SaveVideoToGallery(const std::string&, const std::string&, const std::string&, const std::string&) {
    Engine::Debug::LogError("SaveVideoToGallery: not implemented");
}

void Sharing::OnStoreOpened(bool opened) {
    Dispatcher::Add(
        [opened] { Engine::Debug::Log(std::string("Sharing.OnStoreOpened: ") + (opened ? "True" : "False")); });
}

void Sharing::OnSharingActivityCallback(Result result, const std::string& activityType) {
    auto& s = Instance();
    s.SharingActivityFinished.Raise(result, activityType);
    s.SharingFinished.Raise(Mode::Activity, result);
}

void Sharing::OnPhotoLibraryAccessCallback(Result result) {
    Dispatcher::Add([result] {
        auto& s = Instance();
        auto pending = std::move(s.photoLibraryAccess);
        s.photoLibraryAccess = nullptr;
        if (pending) pending(result);
    });
}

Engine::Routine Sharing::CaptureScreenshot(CameraHook before, CameraHook after, std::string fileName, int width,
                                           int height) {
    screenshotReady = false;
    std::error_code ec;
    if (screenshotCameras.empty()) {
        // The full-screen capture writes its own default file later; until
        // then an old one must not pass for the new screenshot.
        fs::remove(DefaultScreenshotPath(), ec);
    }
    co_await Engine::EndOfFrame;
    if (fileName.empty()) fileName = DefaultScreenshotPath();
    Engine::Debug::Log("CaptureScreenshot: " + fileName);
    if (screenshotCameras.empty()) {
        std::string screen = DefaultScreenshotPath();
        auto* device = Engine::RenderDevice::current();
        int w = Engine::Screen::width(), h = Engine::Screen::height();
        Engine::Texture2D texture(w, h, Engine::TextureFormat::RGB24, false);
        if (device && ReadInto(texture, device->screenTarget(), w, h)) {
            auto png = texture.EncodeToPNG();
            WriteFileAtomically(screen, std::string(png.begin(), png.end()));
        } else {
            Engine::Debug::LogError("Sharing.CaptureScreenshot: no screen to capture");
        }
    } else {
        if (width == 0) width = Engine::Screen::width();
        if (height == 0) height = Engine::Screen::height();
        auto texture = std::make_shared<Engine::Texture2D>(width, height, Engine::TextureFormat::RGB24, false);
        auto target = Engine::RenderTexture::GetTemporary(width, height, 24);
        std::vector<std::shared_ptr<Engine::RenderTexture>> previous;
        auto cameras = screenshotCameras;
        for (auto* c : cameras) {
            previous.push_back(c->targetTexture());
            c->SetTargetTexture(target);
        }
        Engine::RenderTexture::SetActive(target);
        for (auto* c : cameras) {
            if (before) before(*c);
            c->Render();
            if (after) after(*c);
        }
        bool written = false;
        if (ReadInto(*texture, target, width, height)) {
            auto png = texture->EncodeToPNG();
            written = !png.empty() && WriteFileAtomically(fileName, std::string(png.begin(), png.end()));
        }
        if (!written) {
            Engine::Debug::LogError("Sharing.CaptureScreenshot: can't write " + fileName);
            fs::remove(fileName, ec);
        }
        for (size_t i = 0; i < cameras.size(); ++i) cameras[i]->SetTargetTexture(previous[i]);
        Engine::RenderTexture::SetActive(nullptr);
        Engine::RenderTexture::ReleaseTemporary(target);
        screenshotReady = true;
    }
    Plugin().Call("updateThumbnail", PathOrNull(fileName));
}

Engine::Routine Sharing::actionWithScreenshot(std::function<void()> action, std::string path) {
    if (!screenshotReady) co_await Engine::NextFrame;
    if (path.empty()) path = DefaultScreenshotPath();
    auto run = [action, path] {
        if (fs::exists(path)) {
            if (action) action();
        } else {
            Engine::Debug::Log("FAIL!");
        }
    };
    if (AndroidPermissions::HasPermissions(AndroidPermissions::STORAGE)) {
        run();
        co_return;
    }
    AndroidPermissions::RequestPermissions(AndroidPermissions::STORAGE, AndroidPermissions::RequestCode::STORAGE,
                                           [run](AndroidPermissions::Result r) {
                                               if (r != AndroidPermissions::Result::UserCancelled) run();
                                           });
}

} // namespace Morvane
