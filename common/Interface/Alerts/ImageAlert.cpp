/*
 * Fits the alert's box to the screen's orientation and places the picture, buttons, title and text
 * inside it. UpdateInnerLayout resets the box to its full shape, then lays out picture, buttons
 * and message in that order, because the message step reads sizes set by the two before it. A
 * picture arrives from a loaded path or from a caller; both go through ShowTexture, and
 * ownsTexture_ records which kind is held so that ReleaseTexture knows whether to empty the
 * control.
 */
#include "common/Interface/Alerts/ImageAlert.h"

#include <algorithm>

#include "common/Device.h"
#include "common/TextureLoading/TextureLoader.h"

namespace Morvane::Interface::Alerts {

void ImageAlert::Awake() {
    Alert::Awake();
    if (image) {
        // Kept because LayoutPicture overwrites mask_uv_width: deriving from the changed value
        // would shrink the mask on every landscape pass.
        _initialImageMaskSize = image->mask_uv_width;
        _initialImageBorder = image->MaskBorderLeft;
    }
}

// Gives the largest box of the wanted shape that fits both the offered size and the alert's own
// size less its borders. Portrait with 400 x 700 available: 700 / 2 = 350 is under 400, so height
// is the limit and the result is 350 x 700. Landscape with 700 x 300 gives 600 x 300.
Engine::Vector2 ImageAlert::ExpectedDefaultSize(float X, float Y, float bx, float by) {
    const Engine::Vector2 own = get_size(true);
    const float x = std::min(X, own.x - 2 * bx), y = std::min(Y, own.y - 2 * by);
    const bool portrait = Device::IsPortrait();
    const float wide = portrait ? 1 : PreferedAspect, high = portrait ? PreferedAspect : 1;
    if (y / high < x / wide) return {wide * y / high, y};
    if (y / high > x / wide) return {x, x / wide * high};
    return {x, y};
}

void ImageAlert::SetAlertBoxSizes(float X, float Y, float bx, float by) {
    if (boxControl) boxControl->DesignSize = ExpectedDefaultSize(X, Y, bx, by);
    _needToInitBoxSizes = false;
}

void ImageAlert::UpdateInnerLayout() {
    // LayoutMessage changes the box height in portrait, so a pass has to start from the full shape
    // or the changes would add up.
    SetAlertBoxSizes(DesignSize.x, DesignSize.y, _boxOuterBorders.x, _boxOuterBorders.y);
    if (!boxControl) return;
    const bool portrait = Device::IsPortrait();
    LayoutPicture(portrait);
    LayoutButtons();
    LayoutMessage(portrait);
    // Comes last because the portrait height is final only after LayoutMessage.
    if (auto* animation = Animation()) animation->Init(boxControl->DesignSize);
}

void ImageAlert::LayoutPicture(bool portrait) {
    const float side = portrait ? boxControl->DesignSize.x : boxControl->DesignSize.x / 2;
    if (imageControl) imageControl->DesignSize = {side, side};
    if (!image) return;
    // The mask loses its border on the edge that meets the text: the bottom in portrait, the right
    // in landscape. With a size of 64 and a border of 8 that is 64 x 56 or 56 x 64.
    image->mask_uv_width = _initialImageMaskSize - (portrait ? 0 : _initialImageBorder);
    image->mask_uv_height = _initialImageMaskSize - (portrait ? _initialImageBorder : 0);
    image->MaskBorderRight = portrait ? _initialImageBorder : 0;
    image->MaskBorderBottom = portrait ? 0 : _initialImageBorder;
    image->UpdateMesh();
}

void ImageAlert::LayoutButtons() {
    const bool cancel = buttonCancel && !CancelTitle().empty();
    if (buttonCancel) buttonCancel->SetActive(cancel);
    // BorderMax.y counts from the top, so Cancel sits below OK: an OK 44 high at offset 0 with
    // spaces of 20 puts Cancel at 64.
    if (cancel && buttonOk) buttonCancel->BorderMax.y = buttonOk->DesignSize.y + buttonOk->BorderMax.y + spaces;
    if (!buttonsControl) return;
    Control* top = cancel ? buttonCancel.get() : buttonOk.get();
    buttonsControl->DesignSize.y = top ? top->BorderMax.y + top->DesignSize.y : 0;
}

void ImageAlert::LayoutMessage(bool portrait) {
    Engine::Vector2& box = boxControl->DesignSize;
    const float T = portrait ? box.x : box.x / 2;
    const float picture = imageControl ? imageControl->DesignSize.y : 0;
    const bool hasTitle = !Title().empty();
    if (titleControl) titleControl->SetActive(hasTitle);
    const float titleHeight = hasTitle && titleControl ? titleControl->DesignSize.y : 0;
    if (messageControl) {
        messageControl->BorderMin.x = portrait ? 0 : picture;
        messageControl->BorderMax.y = portrait ? picture : 0;
    }
    if (titleControl) titleControl->BorderMin.x = portrait ? 0 : box.x / 2;
    const float buttonsHeight = buttonsControl ? buttonsControl->DesignSize.y : 0;
    if (buttonsControl) buttonsControl->BorderMin.y = portrait ? innerBorder : 0;
    const float buttonsTop = buttonsControl ? buttonsControl->BorderMin.y : 0;
    if (hasTitle && alertTitle)
        alertTitle->SetExpectedWidthAndHeight(T - alertTitle->BorderMin.x - alertTitle->BorderMax.x,
                                              initialTitleDesignSize.y - alertTitle->BorderMin.y -
                                                  alertTitle->BorderMax.y);
    // Height left for the text beside or below the picture. It also caps the label, and only
    // landscape charges the title against it.
    float r = picture - buttonsHeight - buttonsTop - 2 * spaces - (!portrait && hasTitle ? titleHeight : 0);
    SpriteText* label = alertText.get();
    float labelHeight = 0;
    if (label && !label->Text().empty()) {
        label->SetExpectedWidthAndHeight(WholePixel(T - label->BorderMin.x - label->BorderMax.x), r);
        labelHeight = label->DesignSize.y;
        r -= labelHeight;
    }
    if (portrait) {
        if (label) label->BorderMax.y = spaces;
        // What the text did not use comes off the box; a negative rest makes it taller. For a 300
        // x 600 box with buttons of 60, innerBorder 26 and spaces 20, the room is 300 - 60 - 26 -
        // 40 = 174; a label of 50 leaves 124, and the box ends 476 high.
        box.y -= r;
        if (titleControl) titleControl->BorderMax.y = innerBorder;
        if (messageControl) messageControl->BorderMin.y = 0;
    } else {
        // Landscape keeps the box height and centres the column instead: in a height of 300,
        // buttons 60, title 40, label 80 and two spaces of 20 make 220, so the margin is 40.
        const float m = WholePixel((box.y - (buttonsHeight + spaces + titleHeight + spaces + labelHeight)) / 2);
        if (messageControl) messageControl->BorderMax.y = messageControl->BorderMin.y = m;
        if (titleControl) titleControl->BorderMax.y = m;
        if (label) label->BorderMax.y = hasTitle ? titleHeight + spaces : 0;
    }
    if (buttonCancel && buttonCancelCaption && buttonCancel->sceneObject()->activeSelf()) {
        SpriteText* c = buttonCancelCaption.get();
        const float w = c->GetTextSizeSimple(c->Text()).x + c->BorderMax.x + c->BorderMin.x;
        const float area = buttonsControl ? buttonsControl->get_size(true).x : 0;
        // Cancel is at least a third of the buttons' width: with 300 across and a caption
        // DesignSize.x of 80, a text needing 70 still gets 100.
        const float lower = std::max(c->DesignSize.x, area / 3);
        const float upper = T - c->BorderMax.x - c->BorderMax.y;
        buttonCancel->DesignSize.x = EvenSize(w < lower ? lower : std::min(w, upper));
    }
}

void ImageAlert::ImagePath(const std::string& path) {
    if (path == _imagePath) return;
    // Stored before loading starts, since the callback compares against it even if it runs at
    // once.
    _imagePath = path;
    Engine::Ref<ImageAlert> self(this);
    TextureLoader::LoadTextureDirect(path, [self, path](std::shared_ptr<Engine::Texture2D> texture) {
        // A later path or a close makes this answer stale.
        if (self && self->_imagePath == path && texture) self->ShowTexture(std::move(texture), true);
    });
}

void ImageAlert::ImageTexture(std::shared_ptr<Engine::Texture2D> texture) { ShowTexture(std::move(texture), false); }

void ImageAlert::ShowTexture(std::shared_ptr<Engine::Texture2D> texture, bool owned) {
    if (texture == _imageTexture) return;
    // Has to run before the new texture and flag are stored, as it judges the old picture by
    // ownsTexture_.
    ReleaseTexture();
    _imageTexture = std::move(texture);
    ownsTexture_ = owned && _imageTexture;
    if (imageControl && _imageTexture) imageControl->SetTexture(_imageTexture);
    _needToInitBoxSizes = true;
}

// Our own picture goes with its last holder; a caller's is only let go of.
void ImageAlert::ReleaseTexture() {
    if (imageControl && ownsTexture_) imageControl->SetTexture(std::shared_ptr<Engine::Texture2D>());
    _imageTexture.reset();
    ownsTexture_ = false;
}

void ImageAlert::DidClose() {
    Alert::DidClose();
    ReleaseTexture();
    // An answer still on its way no longer matches, and the next showing can ask for the same path
    // again.
    _imagePath.clear();
}

} // namespace Morvane::Interface::Alerts
