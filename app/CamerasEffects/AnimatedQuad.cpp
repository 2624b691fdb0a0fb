/*
 * Moves a sprite's UV origin from cell to cell of its sheet, paced by a timer that calls back into
 * the stepping method. Each step shows the current frame, moves the index on and starts a wait;
 * Update runs that wait down, and its end triggers the next step. Awake hooks up this callback, so
 * playback relies on Awake having run.
 */
#include "app/CamerasEffects/AnimatedQuad.h"

#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Time/Time.h"

#include <algorithm>

namespace Morvane::Noctilo {

void AnimatedQuad::RegisterComponentType() {
    Engine::ComponentRegistry::Register<AnimatedQuad>("Morvane.Noctilo.AnimatedQuad")
        .Field("_animationTime", &AnimatedQuad::_animationTime)
        .Field("_isLooping", &AnimatedQuad::_isLooping)
        .Field("_frames", &AnimatedQuad::_frames)
        .Field("_loopDelay", &AnimatedQuad::_loopDelay);
}

void AnimatedQuad::Awake() {
    Interface::Sprite::Awake();
    // Sheets are made at the pixel scale they are shown at.
    const float scale = PixelScale();
    if (scale > 0) DesignSize = DesignSize * (1.0f / scale);
    _frameSwitch.OnFinish = [this] { FrameStep(); };
}

void AnimatedQuad::Init() {
    if (initialized_) return;
    initialized_ = true;
    auto tex = RealTex();
    const float cellW = uv_width * uvScale, cellH = uv_height * uvScale;
    // Cells are counted in real texture pixels: 256x128 with 64x64 cells gives 4 columns and 2
    // rows, so frame 5 sits in column 1, row 1.
    const int columns = tex && cellW > 0 ? static_cast<int>(static_cast<float>(tex->width()) / cellW) : 1;
    const int rows = tex && cellH > 0 ? static_cast<int>(static_cast<float>(tex->height()) / cellH) : 1;
    // At least one cell results even without a texture, which keeps the clamp and lookup in
    // ShowFrame valid.
    const int count = std::max(1, std::min(columns * rows, _frames));
    _frameOffsets.clear();
    for (int i = 0; i < count; ++i)
        _frameOffsets.emplace_back(static_cast<float>(i % std::max(1, columns)) * uv_width,
                                   static_cast<float>(i / std::max(1, columns)) * uv_height);
}

void AnimatedQuad::ShowFrame(int frame) {
    Init();
    const int last = static_cast<int>(_frameOffsets.size()) - 1;
    const Engine::Vector2 origin = _frameOffsets[static_cast<size_t>(std::clamp(frame, 0, last))];
    uv_left = origin.x;
    uv_top = origin.y;
    UpdateMesh();
}

void AnimatedQuad::Wait(float seconds) { _frameSwitch.StartAnimation(1.0f, 0.0f, MathLib::Curve::Linear, seconds); }

void AnimatedQuad::Play(bool forward, bool looping, bool startWithDelay) {
    Init();
    _pause = false;
    _forward = forward;
    _isLooping = looping;
    _currentFrame = forward ? 0 : static_cast<int>(_frameOffsets.size()) - 1;
    ShowFrame(_currentFrame);
    if (startWithDelay) {
        _delay = true;
        Wait(_loopDelay);
    } else {
        FrameStep();
    }
}

void AnimatedQuad::FrameStep() {
    _delay = false;
    ShowFrame(_currentFrame);
    const int count = static_cast<int>(_frameOffsets.size());
    const int last = _forward ? count - 1 : 0;
    if (_currentFrame != last) {
        // The index moves before the wait, so during it _currentFrame names the frame to show
        // next. Four frames over 1 s step every 0.25 s.
        _currentFrame += _forward ? 1 : -1;
        Wait(_animationTime / static_cast<float>(count));
        return;
    }
    // Runs before the loop test, so a handler that clears _isLooping ends the loop here.
    if (AnimationFinished) AnimationFinished();
    if (_isLooping) {
        _currentFrame = _forward ? 0 : count - 1;
        _delay = true;
        Wait(_loopDelay);
    }
}

// Steps at once instead of finishing the wait that Pause froze.
void AnimatedQuad::Resume(bool forward) {
    _pause = false;
    _forward = forward;
    FrameStep();
}

void AnimatedQuad::Frame(int frame) {
    _currentFrame = std::clamp(frame, 0, std::max(0, _frames - 1));
    ShowFrame(_currentFrame);
}

void AnimatedQuad::Update() {
    if (!_pause) _frameSwitch.Update(Engine::Time::deltaTime());
}

} // namespace Morvane::Noctilo
