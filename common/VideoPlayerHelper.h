#pragma once
#include <functional>
#include <optional>
#include <string>

namespace Morvane {

// Finds out once per installation whether the app's video clips can play.
class VideoPlayerHelper {
public:
    using Completion = std::function<void(bool isSupported, bool isAsync)>;
    static constexpr const char* TestMovieFileName = "Test_Color.mp4";
    static constexpr const char* PlayerPrefsIsSupportedKey = "Morvane.VideoPlayerHelper.IsSupported";

    static std::string PathToTestVideo();
    static void CheckIsSupported(Completion completion);
    static std::optional<bool> IsSupported();
    static void ResetForTests();

private:
    static void Answer(bool supported, bool isAsync, bool store);
};

} // namespace Morvane
