// The player service's pictures and camera: the body-colour atlas loaded once through the resource
// component and the body sprites looked up in it, the remote pictures, and the wardrobe's showcase camera.
#include <memory>

#include "framework/core/AssetUtility.h"
#include "framework/core/QKDebug.h"
#include "framework/ui/UIUtils.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKParamInfo.h"
#include "game/data/tables/QKSnakeBodyColorInfo.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PlayerServiceSupport.h"
#include "runtime/appfw/resource/ResourceComponent.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/Transform.h"
#include "runtime/engine/ui/Image.h"

namespace qk::main {
namespace {

constexpr std::string_view kBodyAtlasName = PlayerService::BodyAtlasName;
constexpr std::string_view kUIAtlasRoot = "UI";
constexpr std::string_view kModelCameraName = "ModelCamera";
constexpr std::string_view kLogColour = "FFCC00";


// The first active object of that name, roots first, each tree depth first.
engine::GameObject* FindActiveObject(engine::Transform& transform, std::string_view name) {
    engine::GameObject& object = transform.gameObject();
    // An inactive object makes everything beneath it inactive in the hierarchy too, so the whole
    // branch can be skipped here.
    if (!object.ActiveInHierarchy()) return nullptr;
    if (object.Name() == name) return &object;
    for (int i = 0; i < transform.ChildCount(); ++i) {
        if (engine::GameObject* found = FindActiveObject(transform.GetChild(i), name)) return found;
    }
    return nullptr;
}

// Goes through the roots of the active scene in order and stops at the first hit. Without a
// running frame loop there is no scene to search and the answer is null.
engine::GameObject* FindActiveObject(std::string_view name) {
    engine::FrameLoop* loop = engine::FrameLoop::Current();
    if (!loop) return nullptr;
    engine::Scene& scene = loop->ActiveScene();
    for (int i = 0; i < scene.RootCount(); ++i) {
        if (engine::GameObject* found = FindActiveObject(scene.GetRoot(i).transform(), name)) return found;
    }
    return nullptr;
}

}  // namespace

void PlayerService::LoadBodySprite() {
    const QKParamInfo* atlasParam = GameTables::Find<QKParamInfo>(BodyAtlasParamId);
    // The parameter row only decides whether to load at all: its value is checked for being empty,
    // while the atlas path comes from the constants above. An atlas already held ends the call as
    // well.
    if (mBodySpriteAltas || !atlasParam || atlasParam->Value().empty()) return;
    appfw::ResourceComponent* resources = GameEntryBase::Resource;
    if (!resources) {
        QKDebug::Error("PlayerService.LoadBodySprite: no resource component; 加载图集失败 2");
        return;
    }
    // The load finishes later, possibly after this service is gone. The callbacks hold only a weak
    // reference to the service's life token and must lock it before using this.
    const std::weak_ptr<bool> alive = m_Alive;
    resources->LoadAsset(
        AssetUtility::GetAtlasAsset(kBodyAtlasName, kUIAtlasRoot), engine::AssetType::SpriteAtlas, 0,
        [this, alive](const engine::Asset& asset) {
            if (alive.lock()) OnBodyAtlasLoaded(engine::AssetAs<engine::SpriteAtlas>(&asset));
        },
        [alive](const engine::AssetFailure&) {
            if (alive.lock()) QKDebug::Error("加载图集失败 2");
        });
}

void PlayerService::OnBodyAtlasLoaded(const engine::SpriteAtlas* atlas) {
    // Returning here leaves mBodySpriteAltas unset, so a later LoadBodySprite can try again.
    if (!atlas) {
        QKDebug::Error("加载图集失败 1");
        return;
    }
    // Must be stored before the loop below, which looks its sprites up through this member.
    mBodySpriteAltas = *atlas;
    // Every colour's sprite is cached now, so that a colour first worn in play (a reborn snake's skin)
    // looks nothing up and adds no entry then.
    if (const appfw::DataTable<QKSnakeBodyColorInfo>* colours = GameTables::Table<QKSnakeBodyColorInfo>()) {
        for (const QKSnakeBodyColorInfo* row : colours->GetAllDataRows())
            if (const engine::Sprite* sprite = mBodySpriteAltas->GetSprite(row->AsssetName()))
                mBodySprite.emplace(row->Id(), *sprite);
    }
}

// Looks in the cache first, then resolves the colour's row to an asset name and asks the atlas,
// caching a hit. A miss is not cached, so an id requested before the atlas arrives gives null now
// and can succeed later. The returned pointer refers to the cached entry, so mBodySprite must keep
// that entry while callers use it.
const engine::Sprite* PlayerService::GetBodySprite(int id) {
    auto found = mBodySprite.find(id);
    if (found == mBodySprite.end() && mBodySpriteAltas) {
        const appfw::DataTable<QKSnakeBodyColorInfo>* colours = GameTables::Table<QKSnakeBodyColorInfo>();
        const QKSnakeBodyColorInfo* row = colours ? colours->GetDataRow(id) : nullptr;
        const engine::Sprite* sprite = row ? mBodySpriteAltas->GetSprite(row->AsssetName()) : nullptr;
        if (sprite) found = mBodySprite.emplace(id, *sprite).first;
    }
    if (found != mBodySprite.end()) return &found->second;
    QKDebug::Log("没有找到对应的图片:" + std::to_string(id), kLogColour);
    return nullptr;
}

engine::Camera* PlayerService::ModelCamera() const { return mModelCamera.Get(); }

// Has to run while the camera's object is still active, because the search passes over inactive
// ones.
void PlayerService::InitModelCamera() {
    engine::GameObject* object = FindActiveObject(kModelCameraName);
    engine::Camera* camera = object ? object->GetComponent<engine::Camera>() : nullptr;
    // Assigned even when the search finds nothing, so a failed call drops the camera held before.
    // Calling again after the object was hidden below ends that way.
    mModelCamera = camera;
    // From here on the camera is reached through the stored handle, since a search by name no
    // longer finds it.
    if (camera) object->SetActive(false);
}

// Undoes what a showcase may have set on the camera: its render target is detached, its object
// hidden and its position put back to the origin. The handle is kept, so ModelCamera can still
// hand the camera out for the next showing.
void PlayerService::HideModelCamera() {
    engine::Camera* camera = mModelCamera.Get();
    if (!camera) return;
    camera->ClearTargetTexture();
    camera->gameObject().SetActive(false);
    camera->gameObject().transform().SetPosition(engine::Vector3{});
}

void PlayerService::GetNetSprite(const std::string& path, engine::Image* image, std::string_view defaultAltas,
                                 std::string_view defaultSprite) {
    // The picture may arrive after the service is gone, so the callback follows the same life
    // token rule as the atlas load. It also captures its own copy of path, as the caller's string
    // may no longer exist by then.
    const std::weak_ptr<bool> alive = m_Alive;
    UIUtils::GetNetImage(
        path, image, defaultAltas, defaultSprite,
        [this, alive, path](const engine::Sprite& sprite) {
            // The first picture stored for a path stays; a later download of the same path does
            // not replace it.
            if (alive.lock()) mNetSprite.try_emplace(path, sprite);
        },
        {}, kUIAtlasRoot, false);
    // Switched on right after the request is made, without waiting for the callback above.
    if (image) image->SetEnabled(true);
}

}  // namespace qk::main
