#pragma once
#include "common/Interface/Controls/Sprite.h"
#include "math/AnimatedFloat.h"

#include <functional>
#include <vector>

namespace Morvane::Noctilo {

// A sprite that plays a sprite sheet: the frames are cells of the UV size laid
// row by row over the texture, shown one after another over `_animationTime`
// seconds, forwards or backwards, once or looping with `_loopDelay` seconds
// between runs. Main thread only.
class AnimatedQuad : public Interface::Sprite {
public:
    float _animationTime = 1.0f; // seconds for the whole sequence
    bool _isLooping = false;
    int _frames = 1;
    float _loopDelay = 0.0f; // seconds
    std::function<void()> AnimationFinished;

    static void RegisterComponentType();

    bool IsLooping() const { return _isLooping; }
    bool IsPlaying() const { return _frameSwitch.Processing() && !_delay && !_pause; }
    float Time() const { return _animationTime; }
    float LoopDelay() const { return _loopDelay; }
    int Frames() const { return _frames; }
    int Frame() const { return _currentFrame; }
    void Frame(int frame);
    // Cells of the sheet in order, as UV origins (1x texture pixels from the top-left).
    const std::vector<Engine::Vector2>& FrameOffsets() const { return _frameOffsets; }

    // Lays out the cells once, from the texture's size and the UV size.
    void Init();
    void Play(bool forward, bool looping, bool startWithDelay);
    void Pause() { _pause = true; }
    void Resume(bool forward);

    void Awake() override;
    void Update() override;

private:
    void ShowFrame(int frame);
    void FrameStep();
    void Wait(float seconds);

    std::vector<Engine::Vector2> _frameOffsets;
    int _currentFrame = 0;
    bool _forward = true;
    bool _pause = false;
    bool _delay = false;
    bool initialized_ = false;
    MathLib::AnimatedFloat _frameSwitch;
};

} // namespace Morvane::Noctilo
