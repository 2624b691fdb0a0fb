/*
 * Imitates the camera view plug-in's Java class on the desktop. Each plug-in object defines its
 * methods by name through Record, which logs the call and then runs a body that answers from
 * settable values or drives a preview. Init and CaptureStillImage reply by posting a message to
 * the receiver named in Init. The call log, values and stills sit in one static State shared by
 * all plug-in objects, which the public static functions read and clear.
 */
#include "platform/Android/CameraViewPluginStandIn.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include <jpeglib.h>

#include "platform/Android/CameraViewPreview.h"
#include "platform/Camera/WebCamTexture.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/Messages.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/SceneObject.h"

namespace Engine::Android {
namespace {

struct State {
    std::vector<CameraViewPluginStandIn::Call> calls;
    CameraViewPluginStandIn::Values values;
    std::vector<std::string> stills;
    // Reset leaves this alone, so later stills get new file names instead of overwriting earlier
    // ones.
    int stillCount = 0;
};
State& S() {
    static State s;
    return s;
}

// Expects packed rows of 3 bytes per pixel, width * height * 3 in all. Returns false when the file
// cannot be opened or closed.
bool WriteJpeg(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    // Must be set before jpeg_create_compress, which can already report errors through it.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality comes after, as the
    // defaults would overwrite it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // At width 640, row 2 starts at byte 3840. jpeg_write_scanlines advances next_scanline,
        // which ends the loop; the cast is needed because its row type is not const.
        JSAMPROW row = const_cast<uint8_t*>(&rgb[static_cast<size_t>(cinfo.next_scanline) * width * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Buffered bytes may reach the disk only here, so a failed close means an incomplete picture.
    return std::fclose(file) == 0;
}

class CameraViewPlugin : public JavaInstance {
public:
    CameraViewPlugin() : JavaInstance(kCameraViewPluginClass) {
        // Refers to the static State, so the getters below can use it after the constructor ends
        // and see values changed later.
        auto& v = S().values;
        Record("Init", [this](const JavaArgs& a) {
            receiver_ = a.empty() ? std::string() : a[0].AsString();
            // A second Init can change the receiver but keeps the preview; after Destroy it
            // creates a new one.
            if (!preview_) preview_ = CameraViewPreview::Create();
            // The camera opens at once here; its ranges are known from then on.
            Messages::Post(receiver_, "CameraViewPlugin_OnParamsReady", "ready");
            return JavaValue();
        });
        // These settings are logged but have no effect on the picture.
        for (const char* m : {"SetIsAutoModeEnabled", "SetIso", "SetExposure", "SetFocus", "SetIsMirrored"})
            Record(m, [](const JavaArgs&) { return JavaValue(); });
        // The native view's rectangle, alpha and visibility reach the desktop's drawing of it.
        Record("SetVisibility", [this](const JavaArgs& a) {
            // Before Init, after Destroy or without an argument this does nothing, though the call
            // is still logged.
            if (preview_ && !a.empty()) preview_->SetVisible(a[0].AsBool());
            return JavaValue();
        });
        Record("SetAlpha", [this](const JavaArgs& a) {
            if (preview_ && !a.empty()) preview_->SetAlpha(a[0].AsFloat());
            return JavaValue();
        });
        Record("SetMargins", [this](const JavaArgs& a) {
            if (preview_ && a.size() >= 4) preview_->SetMargins(a[0].AsInt(), a[1].AsInt(), a[2].AsInt(), a[3].AsInt());
            return JavaValue();
        });
        Record("Destroy", [this](const JavaArgs&) {
            // Clearing the reference afterwards makes a second Destroy harmless and lets Init
            // start again.
            if (preview_) Object::Destroy(preview_->sceneObject());
            preview_ = nullptr;
            return JavaValue();
        });
        Record("CaptureStillImage", [this](const JavaArgs&) {
            // The still is written before the message is posted, so a receiver that gets a path
            // finds the file complete.
            Messages::Post(receiver_, "CameraViewPlugin_OnCaptureStillPicture", WriteStill());
            return JavaValue();
        });
        Record("GetMinIso", [&v](const JavaArgs&) { return JavaValue(v.minIso); });
        Record("GetMaxIso", [&v](const JavaArgs&) { return JavaValue(v.maxIso); });
        Record("GetMinExposure", [&v](const JavaArgs&) { return JavaValue(v.minExposure); });
        Record("GetMaxExposure", [&v](const JavaArgs&) { return JavaValue(v.maxExposure); });
        Record("GetMinFocus", [&v](const JavaArgs&) { return JavaValue(v.minFocus); });
        Record("GetMaxFocus", [&v](const JavaArgs&) { return JavaValue(v.maxFocus); });
        Record("GetActualIso", [&v](const JavaArgs&) { return JavaValue(v.actualIso); });
        Record("GetActualExposure", [&v](const JavaArgs&) { return JavaValue(v.actualExposure); });
        Record("GetActualFocus", [&v](const JavaArgs&) { return JavaValue(v.actualFocus); });
    }

private:
    void Record(const std::string& method, Method body) {
        // The call is stored before the body runs, with a type name for each argument, so even
        // ignored arguments can be checked through Calls.
        Define(method, [method, body = std::move(body)](const JavaArgs& a) {
            CameraViewPluginStandIn::Call call{method, {}, a};
            for (auto& arg : a) call.types.push_back(CameraViewPluginStandIn::TypeName(arg));
            S().calls.push_back(std::move(call));
            return body(a);
        });
    }

    // The path of a new still, or "" (no image) when it cannot be written.
    static std::string WriteStill() {
        namespace fs = std::filesystem;
        fs::path folder = fs::path(Application::temporaryCachePath()) / "CameraView";
        std::error_code ec;
        // The error code keeps this from throwing; if the folder is absent, opening the file fails
        // and is logged below.
        fs::create_directories(folder, ec);
        // The count rises even when the capture fails, so numbers can have gaps: if still-1.jpg
        // fails, the next is still-2.jpg.
        std::string path = (folder / ("still-" + std::to_string(++S().stillCount) + ".jpg")).string();
        // The web camera's picture now (the test pattern on a machine without a camera).
        int width = 640, height = 480;
        std::vector<uint8_t> rgb;
        std::string error;
        if (!WebCamTexture::CaptureStill(width, height, rgb, error)) {
            Debug::LogError("CameraViewPlugin.CaptureStillImage: " + error);
            return "";
        }
        if (!WriteJpeg(path, rgb, width, height)) {
            Debug::LogError("CameraViewPlugin.CaptureStillImage: cannot write " + path);
            return "";
        }
        S().stills.push_back(path);
        return path;
    }

    std::string receiver_;
    Ref<CameraViewPreview> preview_;
};

} // namespace

JavaClassStandIn CameraViewPluginStandIn::Class() {
    JavaClassStandIn c;
    // Each object has its own receiver and preview but shares the call log.
    c.construct = [](const JavaArgs&) { return std::make_shared<CameraViewPlugin>(); };
    return c;
}

std::vector<CameraViewPluginStandIn::Call> CameraViewPluginStandIn::Calls() { return S().calls; }

std::vector<CameraViewPluginStandIn::Call> CameraViewPluginStandIn::Calls(const std::string& method) {
    std::vector<Call> out;
    for (auto& c : S().calls)
        if (c.method == method) out.push_back(c);
    return out;
}

void CameraViewPluginStandIn::ClearCalls() { S().calls.clear(); }
// Hands out a reference, so a test's change shows in the next getter call.
CameraViewPluginStandIn::Values& CameraViewPluginStandIn::values() { return S().values; }
std::vector<std::string> CameraViewPluginStandIn::Stills() { return S().stills; }

void CameraViewPluginStandIn::Reset() {
    S().calls.clear();
    // Assigns in place, which keeps the references held by existing plug-in objects valid.
    S().values = Values();
    S().stills.clear();
}

std::string CameraViewPluginStandIn::TypeName(const JavaValue& value) {
    // Indexed by the position of the held type in JavaValue's storage, so the names must keep that
    // order: index 2 gives "int".
    static const char* kNames[] = {"null",   "bool",     "int",     "long",     "float",  "double",
                                   "string", "string[]", "float[]", "double[]", "object", "proxy"};
    return kNames[value.storage().index()];
}

} // namespace Engine::Android
