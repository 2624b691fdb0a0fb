#pragma once
#include "common/Services/Media/MediaPicture/MediaPicture.h"
#include "common/Services/Media/MediaPicture/Scaler.h"
#include "platform/Scene/Component.h"

namespace Morvane::Noctilo::Quizzes {

// A quiz page's picture: the control that sizes it and the picture it shows.
class QuizPicture : public Engine::Component {
public:
    Service::Media::Scaler* Scaler = nullptr;
    Service::Media::MediaPicture* Picture = nullptr;
};

} // namespace Morvane::Noctilo::Quizzes
