/*
 * Builds the intro's object tree and wires its controls to each other. Small helpers each create a
 * node or add a control, and Build joins them: background, animator with stars and pages, then the
 * blackout, and last the references the panel needs. Parents come before children, because a node
 * takes its layer from its parent at creation. No star or comet mesh is made here; the generators
 * only get their settings and planes.
 */
#include "app/Interface/Intro/IntroTemplate.h"

#include "app/Interface/Intro/IntroParallaxAnimatorNew.h"
#include "app/Interface/Intro/IntroParallaxBlackout.h"
#include "app/Interface/Intro/IntroParallaxComponent.h"
#include "app/Interface/Intro/IntroParallaxNew.h"
#include "app/Interface/Intro/IntroParallaxPageLocation.h"
#include "app/Interface/Intro/IntroParallaxPageNotification.h"
#include "app/Interface/Intro/IntroParallaxStars.h"
#include "app/Interface/Intro/MeshesGenerator.h"
#include "app/Interface/Intro/ProcPlane.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Utils.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo {
namespace {

using Interface::Control;

// The layer is copied once, so a later change of the parent's layer is not followed by this node.
// z is relative to the parent, and offsets add up down the tree; a smaller z is nearer the viewer.
Engine::SceneObject* Node(const char* name, Engine::SceneObject& parent, float z) {
    auto* node = Engine::SceneObject::Create(name, &parent);
    node->SetLayer(parent.layer());
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, z));
    return node;
}

// Stretches the new control over its parent on both axes, so no size has to be given here.
template <class T = Control>
T* Fill(Engine::SceneObject& node) {
    auto* c = node.AddComponent<T>();
    c->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    return c;
}

// A flat colour: the white cell of the interface atlas, tinted.
Interface::Sprite9* Solid(Engine::SceneObject& node, Engine::Color color) {
    auto* sprite = Fill<Interface::Sprite9>(node);
    sprite->material = Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1");
    // Picks the 4 by 4 cell that starts at 10, 10 of a 64 by 64 atlas. The whole cell has one
    // colour, so stretching it to any size shows no pattern.
    sprite->uv_left = 10, sprite->uv_top = 10, sprite->uv_width = 4, sprite->uv_height = 4;
    sprite->uv_size = {64, 64};
    sprite->color = color;
    if (sprite->material) sprite->SetMaterial(sprite->material);
    return sprite;
}

Interface::Sprite9* Picture(Engine::SceneObject& node, const char* texturePath) {
    auto* sprite = Fill<Interface::Sprite9>(node);
    auto texture = Engine::Resources::Load<Engine::Texture2D>(texturePath);
    sprite->material = Engine::Resources::Load<Engine::Material>("Materials/Interface/Ui@1");
    if (sprite->material) sprite->SetMaterial(sprite->material);
    // A missing picture is logged and its node hidden, yet the sprite is still returned, so the
    // caller can store it without a check.
    if (!texture) {
        Engine::Debug::LogError(std::string("IntroTemplate: no picture ") + texturePath);
        node.SetActive(false);
        return sprite;
    }
    // The rectangle covers the whole texture, with uv_size in the same texels: 1000 by 200 gives a
    // uv_width of 1000 out of 1000.
    sprite->uv_left = 0, sprite->uv_top = 0;
    sprite->uv_width = float(texture->width()), sprite->uv_height = float(texture->height());
    sprite->uv_size = {float(texture->width()), float(texture->height())};
    sprite->SetTexture(texture);
    return sprite;
}

ProcPlane* Field(Engine::SceneObject& parent, MeshesGenerator& generator, const char* name) {
    auto* node = Node(name, parent, 0);
    auto* plane = Fill<ProcPlane>(*node);
    // The generator fills only the planes in this list; a plane left out of it would get no mesh
    // from GenerateMeshes.
    generator._planes.push_back(plane);
    return plane;
}

IntroParallaxStars* Stars(Engine::SceneObject& parent, const char* name, int count, float minSize, float maxSize,
                          bool isStar, float z) {
    // The layer, its component and its generator share this node, while the plane that shows the
    // mesh is a child. Moving the node therefore moves the whole field.
    auto* node = Node(name, parent, z);
    auto* layer = node->AddComponent<IntroParallaxStars>();
    layer->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    layer->_component = node->AddComponent<IntroParallaxComponent>();
    auto* generator = node->AddComponent<MeshesGenerator>();
    // Count and sizes hold at the generator's first reference area and are 2.5 times as large at
    // the second, so 500 specks become 1250 there.
    generator->_count = count;
    generator->_minSize = minSize;
    generator->_maxSize = maxSize;
    generator->_coef = 2.5f;
    generator->_isStar = isStar;
    layer->_starsGenerator = generator;
    Field(*node, *generator, "Plane");
    return layer;
}

// An element of a page: its control from a template, anchored to the page's top.
IntroParallaxComponent* Element(Engine::SceneObject& page, const char* templatePath, const char* name, float height) {
    auto* control = Utils::CreateComponent<Control>(templatePath);
    // A missing template gives null, which MakePage still puts in the list. The page then keeps
    // four entries, and code that walks them has to allow for an empty one.
    if (!control) {
        Engine::Debug::LogError(std::string("IntroTemplate: no template ") + templatePath);
        return nullptr;
    }
    auto* node = control->sceneObject();
    node->SetName(name);
    node->transform()->SetParent(page.transform(), false);
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    control->Anchor = {Control::CENTER, Control::MAX_SIDE};
    // Only the height is fixed here; the design width stays as the template has it.
    control->DesignSize.y = height;
    return node->AddComponent<IntroParallaxComponent>();
}

template <class Page>
Page* MakePage(Engine::SceneObject& parent, const char* name, float z) {
    auto* node = Node(name, parent, z);
    auto* page = Fill<Page>(*node);
    // The image node starts as an empty full-page control. Build later hangs the silhouettes or
    // the comets on it, so they move together with the image element.
    auto* image = Node("Image", *node, 0);
    Fill(*image);
    page->_imageElement = image->AddComponent<IntroParallaxComponent>();
    // The order is the order from top to bottom. The heights add up to 72 + 96 + 44 + 44 = 256
    // design units before any gaps.
    page->_interfaceElements = {Element(*node, "Templates/Interface/Intro/IntroTitle", "Title", 72),
                                Element(*node, "Templates/Interface/Intro/IntroText", "Description", 96),
                                Element(*node, "Templates/Interface/Intro/IntroButton", "Button1", 44),
                                Element(*node, "Templates/Interface/Intro/IntroButton", "Button2", 44)};
    return page;
}

} // namespace

void IntroTemplate::Build(Engine::SceneObject& root) {
    // Has to come before the first Node call, since the children copy this layer.
    root.SetLayer(Engine::LayerMask::NameToLayer("UI"));
    auto* panel = root.AddComponent<IntroParallaxNew>();
    panel->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    Solid(*Node("Background", root, 0), Engine::Color(0.02f, 0.03f, 0.08f, 1));

    auto* animatorNode = Node("Animator", root, -1);
    Fill(*animatorNode);
    auto* animator = animatorNode->AddComponent<IntroParallaxAnimatorNew>();
    animator->_smallStars = Stars(*animatorNode, "SmallStars", 500, 1, 2, false, 0);
    // Half a unit nearer than the small stars, and still behind both pages.
    animator->_bigStars = Stars(*animatorNode, "BigStars", 90, 2, 4, true, -0.5f);

    auto* location = MakePage<IntroParallaxPageLocation>(*animatorNode, "PageLocation", -1);
    auto* image = location->_imageElement->sceneObject();
    auto* horizon = Picture(*Node("Horizon", *image, -0.1f), "Textures/Interface/Intro/Horizon");
    auto* mountains = Picture(*Node("Mountains", *image, -0.2f), "Textures/Interface/Intro/Mountains");
    location->_horizon = horizon;
    location->_montains = mountains;

    auto* notification = MakePage<IntroParallaxPageNotification>(*animatorNode, "PageNotification", -2);
    auto* comets = notification->_imageElement->sceneObject()->AddComponent<MeshesGenerator>();
    comets->_count = 14;
    comets->_minSize = 2;
    comets->_maxSize = 5;
    comets->_coef = 2;
    Field(*notification->_imageElement->sceneObject(), *comets, "Comets");
    notification->_cometsGenerator = comets;
    // The location page goes first in the list, the notification page second.
    animator->_pages = {location, notification};

    // Depths add up from the root: the notification page's elements stand at -1 - 2 - 1 = -4, so
    // -5 puts the blackout in front of them. A deeper stack of pages would need a smaller value
    // here.
    auto* blackoutNode = Node("Blackout", root, -5);
    // Solid runs first, so that its sprite is already on the node when GetComponent looks for a
    // Control.
    Solid(*blackoutNode, Engine::Color(0, 0, 0, 1));
    auto* blackout = blackoutNode->AddComponent<IntroParallaxBlackout>();
    blackout->_control = blackoutNode->GetComponent<Control>();
    animator->_blackout = blackout;

    panel->_animator = animator;
    panel->_pageLocation = location;
    panel->_pageNotification = notification;
}

} // namespace Morvane::Noctilo
