#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Rendering/Material.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"

namespace Morvane {

// The app's static toolbox: scene helpers, pixel scales, files and texts.
class Utils {
public:
    // --- Pixel scales: type 0 is the small scale, 1 the big one.
    // The scales a measured scale rounds to, smallest first; the app installs its own
    // table at start-up, before the first scale is asked for.
    static inline std::vector<float> SupportedScales{1.0f, 1.5f, 2.0f, 3.0f, 4.0f};
    static float DeviceDPI();
    static float DeviceSmallScale();
    static float DeviceBigScale();
    // (min(small, big), big), unrounded.
    static std::array<float, 2> pixelScale();
    static float NotRoundedPixelScale(int type);
    static float RoundPixelScale(int type);
    // The cached rounded scale; its first computation also sets the crash key "pixelScale".
    static float PixelScale(int type = 0);
    static void ResetPixelScale();
    // The supported scale nearest by ratio; the earlier one on a tie; 1 for s <= 1.
    static float RoundToSupported(float s);
    // Desktop previews of screens of known size (M longer side, m shorter side).
    static float EditorPixelScale(int longer, int shorter);
    static float EditorPixelScaleSmall(int longer, int shorter);
    static float EditorPixelScaleBig(int longer, int shorter);
    static std::string PrintPixelScale(const std::string& deviceModel);
    // The system's auto-rotation setting, as the rotation-lock plug-in
    // answers it (1 = on).
    static bool autorotateActive();

    // --- Folders and paths.
    static std::string persistentDataPath();
    static std::string otherPersistentDataPath();
    static std::string StreamingAssetBundlePath();
    static std::string GetAssetBundlesPath(const std::string& name);
    static std::string GetParentDirectory(const std::string& path, int count);
    static bool IsFilePath(const std::string& path);
    static std::string AddFileScheme(const std::string& path);
    static std::string AddAssetBundlePrefix(const std::string& path) { return AddFileScheme(path); }
    static std::string ChangeExtension(const std::string& path, const std::string& extension);
    // No shared app-group containers here: callers use the temporary cache folder.
    static std::optional<std::string> CombineContainerPath(const std::string&, const std::string&) {
        return std::nullopt;
    }
    // Backup exclusion and native notifications exist only on Apple platforms.
    static void SetNoBackupFlag(const std::string&) {}
    static void PostNativeNotification(const std::string&) {}

    // --- Existence and reading. Package files are plain files on this
    // platform, read synchronously: a "file://" address is read as its path,
    // any other scheme gives nothing.
    static bool IsFileExists(const std::string& path);
    // No answer for a file address; false after running whenMissing.
    static std::optional<bool> IsFileExists(const std::string& path, const std::function<void()>& whenMissing);
    static std::optional<std::vector<uint8_t>> LoadBinaryFromStreamingAssets(const std::string& path);
    static std::optional<std::string> LoadTextFromStreamingAssets(const std::string& path);
    static bool CopyFileFromStreamingAssets(const std::string& source, const std::string& destination);

    // --- Whole-file operations. The plain ones throw
    // std::filesystem::filesystem_error on failure; the Safe ones never fail
    // and never log. Writes are atomic: a temporary file in the same folder,
    // flushed to disk, then renamed over the target, so a reader sees the old
    // content or the new, never a part.
    static std::string ReadAllText(const std::string& path);
    static std::vector<uint8_t> ReadAllBytes(const std::string& path);
    static void WriteAllText(const std::string& path, const std::string& text);
    static void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes);
    static std::optional<std::string> ReadAllTextSafe(const std::string& path);
    static std::optional<std::vector<uint8_t>> ReadAllBytesSafe(const std::string& path);
    static bool WriteAllTextSafe(const std::string& path, const std::string& text);
    // Through a temporary file beside the path and a rename, so a reader sees
    // the old text or the new, never half; false, the old file kept, on failure.
    static bool WriteAllTextReplacing(const std::string& path, const std::string& text);
    static bool WriteAllBytesSafe(const std::string& path, const std::vector<uint8_t>& bytes);
    static bool DeleteFileSafe(const std::string& path);
    static bool MoveFileSafe(const std::string& source, const std::string& destination);
    // Throws std::filesystem::filesystem_error when the source folder is missing.
    static void DirectoryCopy(const std::string& source, const std::string& destination, bool copySubDirs);
    // Files of the folder matching a "*"/"?" pattern, then each subfolder's.
    static std::vector<std::string> GetAllFiles(const std::string& folder, const std::string& pattern);
    // The files matching the first pattern, then the second, and so on;
    // below the folder too when recursive.
    static std::vector<std::string> GetFiles(const std::string& folder, const std::vector<std::string>& patterns,
                                             bool recursive);
    // The picture of a package file; none when it is missing or not an image.
    static std::shared_ptr<Engine::Texture2D> LoadTextureFromStreamingAssets(const std::string& path);

    // --- Texts.
    static std::string GetSizeString(int64_t size);
    static bool IsGreek(char32_t c);
    static bool IsSuperscript(char32_t c);
    static std::string LocalizeGreekAndSuperscript(const std::string& text, bool useEnglish);
    static std::string LocalizeGreek(const std::string& text);
    static std::string ConvertToSuperscript(int value, bool withPlus);
    // Whether the text contains, ignoring case, a blank (or a leading "s")
    // followed by the search term. The term is literal text, never a pattern.
    static bool SearchFunction(const std::string& text, const std::string& search);

    // --- Graphics (main thread).
    // Whether a render target of the format really keeps its colour channels:
    // a 2 x 2 target is cleared to mid-grey and read back on the GPU. Answers
    // are cached, except a platform's "unsupported" and a missing GPU back end.
    static bool SupportsRenderTextureFormat(Engine::RenderTextureFormat format);
    // The platform's answer (RenderTexture::SupportsFormat when null), and
    // forgetting the cached answers, for tests.
    static void SetRenderTextureFormatSupportSource(std::function<bool(Engine::RenderTextureFormat)> source);
    static void ResetSupportedRenderTextureFormats();

    // --- Scene walks.
    static void SetLayerRecursively(Engine::SceneObject* node, int layer);
    static Engine::SceneObject* FindChildRecursively(Engine::SceneObject* node, std::string_view name);
    static void UpdateTransformRecursively(Engine::SceneObject* node,
                                           const std::function<void(Engine::SceneObject&)>& action);
    static std::string GetSceneObjectPath(const Engine::SceneObject* node);
    // The action on every material of every renderer below the node, inactive
    // ones included: the renderers' own copies, or the shared materials.
    static void UpdateMaterialRecursively(Engine::SceneObject* node,
                                          const std::function<void(Engine::Material&)>& action);
    static void UpdateSharedMaterialRecursively(Engine::SceneObject* node,
                                                const std::function<void(Engine::Material&)>& action);

    // A copy of the template in the scene, and the copy's component of type T
    // (none when the template is missing or the copy has no such component).
    template <class T>
    static T* CreateComponent(const std::shared_ptr<const Engine::Template>& original) {
        if (!original) return nullptr;
        Engine::SceneObject* copy = Engine::Instantiate(original);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    // As above, the template loaded from the packaged resources by name.
    template <class T>
    static T* CreateComponent(std::string_view templateName) {
        return CreateComponent<T>(Engine::Template::Load(templateName));
    }

    // The component of type T on the object found by name or "/"-path.
    template <class T>
    static T* FindComponent(std::string_view name) {
        Engine::SceneObject* found = Engine::SceneObject::FindGlobal(name);
        return found ? found->GetComponent<T>() : nullptr;
    }

    // Every component of type T below the node, each child's own before its
    // children's, children in order; the node's own are not included.
    template <class T>
    static std::vector<T*> GetComponentsRecursively(const Engine::SceneObject& node) {
        std::vector<T*> out;
        for (int i = 0; i < node.childCount(); ++i) {
            Engine::SceneObject* child = node.GetChild(i);
            auto own = child->GetComponents<T>();
            out.insert(out.end(), own.begin(), own.end());
            if (child->childCount() > 0) {
                auto below = GetComponentsRecursively<T>(*child);
                out.insert(out.end(), below.begin(), below.end());
            }
        }
        return out;
    }
};

} // namespace Morvane
