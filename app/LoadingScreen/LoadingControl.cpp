/*
 * Builds the splash picture and the product name as two child nodes and keeps them fitted to the
 * screen. Awake picks the picture from the greeting type and records its size; Update then sizes
 * the camera and asks for a layout each frame. OnLayout scales the picture from that recorded size
 * and releases a waiting Show completion, which is how loading gets going.
 */
#include "app/LoadingScreen/LoadingControl.h"

#include <algorithm>

#include "app/Interface/Intro/GreetingScreen.h"
#include "app/LoadingScreen/LoadingIndicator.h"
#include "common/Identifiers/ProductNameIdentifier.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/Font.h"

namespace Morvane::Noctilo {

LoadingControl::LoadingControl() = default;
// Defined here because the header only forward-declares LoadingIndicator, and unique_ptr needs the
// complete type to delete it.
LoadingControl::~LoadingControl() = default;

void LoadingControl::Awake() {
    Control::Awake();
    _loadIndicator = std::make_unique<LoadingIndicator>();
    Anchor = {BOTH_SIDE, BOTH_SIDE};
    const GreetingScreenType type = GreetingScreen::CurrentType();
    _splashPath = type == GreetingScreenType::Background ? kBackgroundPath
                  : type == GreetingScreenType::Blur     ? kBlurPath
                                                         : kPicturePath;

    auto* node = Engine::SceneObject::Create("Splash", sceneObject());
    node->SetLayer(sceneObject()->layer());
    node->transform()->SetLocalPosition({0, 0, 10});
    splashImage = node->AddComponent<Interface::Sprite9>();
    splashImage->material = Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1");
    if (splashImage->material) splashImage->SetMaterial(splashImage->material);
    if (auto texture = Engine::Resources::Load<Engine::Texture2D>(_splashPath)) {
        _splashSize = {float(texture->width()), float(texture->height())};
        // The uv rectangle is given in texels and spans the whole texture: a 1024 by 512 picture
        // gets uv_width 1024 and uv_height 512.
        splashImage->uv_left = 0, splashImage->uv_top = 0;
        splashImage->uv_width = _splashSize.x, splashImage->uv_height = _splashSize.y;
        splashImage->uv_size = _splashSize;
        splashImage->SetTexture(texture);
    } else {
        // The camera's clear colour stands in; loading goes on.
        Engine::Debug::LogError("LoadingControl: no splash picture " + _splashPath);
        node->SetActive(false);
    }

    auto* textNode = Engine::SceneObject::Create("Message", sceneObject());
    textNode->SetLayer(sceneObject()->layer());
    textNode->transform()->SetLocalPosition({0, 0, 5});
    message = textNode->AddComponent<Interface::SpriteText>();
    message->Anchor = {BOTH_SIDE, CENTER};
    message->font.font = Engine::Font::Default();
    message->horizontalAlignment = Interface::SpriteText::HorizontalAlignment::Center;
    message->BaseCharacterSize(40.0f);
    message->SetColor(Engine::Color(0.91f, 0.93f, 1.0f, 1.0f));
    message->Text(ProductNameIdentifier::ProductNameInApp());
    // The lettered pictures carry the name already.
    textNode->SetActive(type == GreetingScreenType::Background);
}

void LoadingControl::Update() {
    // One world unit per pixel.
    if (loadingCamera) loadingCamera->SetOrthographicSize(static_cast<float>(Engine::Screen::height()) / 2.0f);
    Layout(nullptr);
}

void LoadingControl::OnLayout() {
    // The size test keeps the divisions below away from zero; _splashSize is filled in only when
    // the picture loads.
    if (splashImage && _splashSize.x > 0 && _splashSize.y > 0) {
        // Covers the screen, cropped rather than stretched; the name sits at the picture's middle.
        const float w = float(Engine::Screen::width()), h = float(Engine::Screen::height());
        // The larger ratio wins so that no edge stays bare. A 1000 by 1000 picture on a 2000 by
        // 1000 screen has ratios 2 and 1, so it is drawn 2000 by 2000 pixels; with a PixelScale of
        // 2 the design size is 1000 by 1000. The floor of 0.001 prevents a division by zero.
        const float scale = std::max(w / _splashSize.x, h / _splashSize.y) / std::max(PixelScale(), 1e-3f);
        splashImage->DesignSize = {_splashSize.x * scale, _splashSize.y * scale};
    }
    if (message) message->DesignSize.y = message->BaseCharacterSize() * 1.5f;
    if (!_showCompletion) return;
    // The completion is moved out and the member cleared before the call, so it runs once, and a
    // Show made from inside it is kept for a later pass instead of being wiped.
    Completion pending = std::move(_showCompletion);
    _showCompletion = nullptr;
    pending();
}

void LoadingControl::RegisterComponentType() {
    // Nothing in this class assigns loadingCamera; it is exposed as a field to be filled in, and
    // Update skips the camera when it is null.
    Engine::ComponentRegistry::Register<LoadingControl>("Morvane.Noctilo.LoadingControl")
        .Field("loadingCamera", &LoadingControl::loadingCamera);
}

} // namespace Morvane::Noctilo
