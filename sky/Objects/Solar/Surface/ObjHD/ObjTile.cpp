/*
 * Gives each quadtree tile its images. Init links a tile to its parent, borrows the parent's
 * images and requests its own; when one arrives, SetOwnTexture shows it and passes it down to
 * descendants that have nothing finer. Every slot that shows an image holds one count on its
 * shared record, so each change of slot has to drop the old count and take the new one. CleanData
 * undoes the links and counts before the tile is reused.
 */
#include "sky/Objects/Solar/Surface/ObjHD/ObjTile.h"

#include "platform/Core/Debug.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "sky/Objects/Solar/Surface/ObjHD/Obj.h"
#include "sky/Objects/Solar/Surface/ObjHD/Obj6.h"
#include "sky/Objects/Solar/Surface/ObjHD/ObjUtils.h"
#include "sky/Objects/Solar/Surface/ObjHD/TilePack.h"

namespace Morvane::Sky {

void ObjTile::Texture2DWithCounter::RemoveReference() {
    --counter;
    // Dropping tex after the last count means the delegate cannot run twice for the same image.
    if (counter == 0 && tex) {
        if (freeDelegate) freeDelegate(tex);
        tex.reset();
    }
}

void ObjTile::Init(int x_, int y_, int level_, Obj* face, ObjTile* parent) {
    ownTexturesCounter = 0;
    if (!face) {
        Engine::Debug::LogError("ObjTile.Init: Error: Initializing tile without obj is not allowed");
        return;
    }
    const auto& types = face->texTypeList;
    texList.assign(types.size(), nullptr);
    x = x_, y = y_, level = level_;
    tileIndex = ObjUtils::XYToIndex(x, y);
    parentObj = face;
    parentTile = parent;
    childTileList.fill(nullptr);
    // Each child has its own slot by the parity of its position: x = 5, y = 2 gives 1 * 2 + 0 =
    // slot 2.
    if (parent) parent->childTileList[(x % 2) * 2 + (y % 2)] = this;
    // Must follow the parent link, because activation climbs through parentTile.
    SetActive(true);
    if (mat) {
        mat->SetFloat("_TmpX", static_cast<float>(x));
        mat->SetFloat("_TmpY", static_cast<float>(y));
        mat->SetFloat("_TmpLevel", static_cast<float>(level));
        if (face->HasColor()) mat->SetColor("_MainColor", face->MainColor());
        // Scale and offset map the tile's part of the face onto its whole image: at level 2 with x
        // = 3, u * 4 - 3 takes 0.75..1 to 0..1.
        const float scale = static_cast<float>(1 << level);
        for (const std::string& type : types) {
            mat->SetTextureScale(type, Engine::Vector2(scale, scale));
            mat->SetTextureOffset(type, Engine::Vector2(static_cast<float>(-x), static_cast<float>(-y)));
        }
    }
    for (int t = 0; t < static_cast<int>(types.size()); ++t) {
        // The parent's image comes first, so the tile has something to show while its own is
        // loading.
        if (parent) UpdateTextureFromParentTile(t);
        face->RequestTexture(*this, t);
    }
}

// The path is also the request key in ObjTextureManager. It is empty for a tile without a face, a
// type out of range or a cleaned tile, whose level is -1.
std::string ObjTile::GetTexturePath(int texType) const {
    if (!parentObj || texType < 0 || texType >= static_cast<int>(parentObj->texTypeList.size()) || level < 0) return "";
    const std::string dir = parentObj->owner ? parentObj->owner->dirName : "";
    return dir + "/" + parentObj->name() + "/" + parentObj->texTypeList[static_cast<size_t>(texType)] + "/" +
           TilePack::FileName({level, x, y});
}

bool ObjTile::SetLoadedTextureIfNeeded(const std::string& path, int texType, std::shared_ptr<Engine::Texture2D> texture,
                                       FreeTextureDelegate release) {
    // A pooled tile may have been given another position since the request; the path then differs,
    // and the caller keeps the image to release it.
    if (path.empty() || GetTexturePath(texType) != path) return false;
    SetOwnTexture(std::move(texture), texType, std::move(release));
    return true;
}

void ObjTile::ShowImage(int texType) {
    const SharedImage& image = texList[static_cast<size_t>(texType)];
    if (mat && parentObj)
        mat->SetTexture(parentObj->texTypeList[static_cast<size_t>(texType)], image ? image->tex : nullptr);
}

void ObjTile::SetOwnTexture(std::shared_ptr<Engine::Texture2D> texture, int texType, FreeTextureDelegate release) {
    if (texType < 0 || texType >= static_cast<int>(texList.size())) return;
    if (texture) {
        // Clamping keeps filtering at the tile's border from picking up the opposite edge.
        texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
        texture->anisoLevel = 0;
    }
    auto record = std::make_shared<Texture2DWithCounter>(std::move(texture), level, std::move(release));
    SharedImage& slot = texList[static_cast<size_t>(texType)];
    // Gives up this tile's count on the old image, often an ancestor's. The new record already
    // starts with a count of one for this tile.
    if (slot && slot->tex) slot->RemoveReference();
    slot = record;
    ShowImage(texType);
    if (mat && parentObj) {
        const std::string& type = parentObj->texTypeList[static_cast<size_t>(texType)];
        const float scale = static_cast<float>(1 << level);
        // Replaces the scale and offset that may have been copied from the parent along with its
        // image.
        mat->SetTextureScale(type, Engine::Vector2(scale, scale));
        mat->SetTextureOffset(type, Engine::Vector2(static_cast<float>(-x), static_cast<float>(-y)));
    }
    ++ownTexturesCounter;
    UpdateChildrenTextures(texType);
}

void ObjTile::UpdateTextureFromParentTile(int texType) {
    if (!parentTile || texType < 0 || texType >= static_cast<int>(texList.size()) ||
        texType >= static_cast<int>(parentTile->texList.size()))
        return;
    SharedImage& slot = texList[static_cast<size_t>(texType)];
    const SharedImage& parentImage = parentTile->texList[static_cast<size_t>(texType)];
    // A slot holding a level 4 image ignores a parent showing level 2, while one that borrowed
    // level 1 takes the parent's new level 3.
    if (slot && parentImage && slot->level > parentImage->level) return; // ours is finer
    // Already the same record, so counting it again would keep the image from ever being freed.
    if (slot == parentImage) return;
    if (slot) slot->RemoveReference();
    slot = parentImage;
    if (!slot) return;
    slot->AddReference();
    ShowImage(texType);
    if (mat && parentTile->mat && parentObj) {
        const std::string& type = parentObj->texTypeList[static_cast<size_t>(texType)];
        // The borrowed image covers an ancestor's square, so the parent's mapping is needed, not
        // one made from this tile's level.
        mat->SetTextureScale(type, parentTile->mat->GetTextureScale(type));
        mat->SetTextureOffset(type, parentTile->mat->GetTextureOffset(type));
    }
    UpdateChildrenTextures(texType);
}

void ObjTile::UpdateChildrenTextures(int texType) {
    for (ObjTile* child : childTileList)
        if (child) child->UpdateTextureFromParentTile(texType);
}

void ObjTile::CleanData() {
    for (size_t t = 0; t < texList.size(); ++t) {
        if (texList[t]) texList[t]->RemoveReference();
        texList[t].reset();
        if (mat && parentObj && t < parentObj->texTypeList.size()) mat->SetTexture(parentObj->texTypeList[t], nullptr);
    }
    if (parentTile) {
        // Clears the parent's pointer to this tile, which will be reused elsewhere in the pool.
        for (ObjTile*& slot : parentTile->childTileList)
            if (slot == this) slot = nullptr;
    }
    for (ObjTile*& child : childTileList) {
        if (child && parentObj) parentObj->RemoveTileImmediately(child);
        child = nullptr;
    }
    texList.clear();
    parentTile = nullptr;
    // A level of -1 empties GetTexturePath, so an image arriving late is turned down. The material
    // stays for the next use.
    level = x = y = -1;
    active = false;
}

void ObjTile::SetActive(bool value) {
    active = value;
    if (!value) return;
    // Marks the ancestors too, so that a sweep of inactive tiles leaves them alone. The climb
    // stops at the first active one, relying on everything above it being active.
    for (ObjTile* p = parentTile; p && !p->active; p = p->parentTile) p->active = true;
}

std::string ObjTile::Description() const {
    // Level comes first: level 3, x 5, y 2 reads "( 3_5_2)".
    return "( " + std::to_string(level) + "_" + std::to_string(x) + "_" + std::to_string(y) + ")";
}

} // namespace Morvane::Sky
