// Waiting lists per atlas name; a registration answers its list in request order. Handlers may
// request again from inside an answer: the list is taken out before it is answered.
#include "runtime/engine/assets/SpriteAtlasManager.h"

#include "runtime/engine/core/Log.h"

namespace engine {

// Each request goes through Enqueue, which answers it from a registered atlas or parks it under
// the atlas name. The first one parked raises AtlasRequested; RegisterAs, reached through Register
// or the hand-in callback, stores the atlas and drains the list. The life token exists from
// construction on, so that each hand-in can watch it weakly.
SpriteAtlasManager::SpriteAtlasManager() : m_Alive(std::make_shared<LifeToken>()) {}

SpriteAtlasManager::~SpriteAtlasManager() = default;

void SpriteAtlasManager::RequestSprite(std::string_view atlasName, std::string spriteName, SpriteCallback callback) {
    Enqueue(atlasName, {std::move(spriteName), std::move(callback), {}});
}

void SpriteAtlasManager::RequestAtlas(std::string_view atlasName, AtlasCallback callback) {
    Enqueue(atlasName, {{}, {}, std::move(callback)});
}

void SpriteAtlasManager::Enqueue(std::string_view atlasName, Request request) {
    if (const auto registered = m_Atlases.find(atlasName); registered != m_Atlases.end()) {
        const std::shared_ptr<const SpriteAtlas> atlas = registered->second;
        Answer(request, *atlas);
        return;
    }
    auto waiting = m_Waiting.find(atlasName);
    const bool first = waiting == m_Waiting.end();
    if (first) waiting = m_Waiting.emplace(std::string(atlasName), std::vector<Request>()).first;
    waiting->second.push_back(std::move(request));
    if (!first) return;

    const std::string name(atlasName);
    if (m_AtlasRequested.Empty()) {
        Log::Warning("sprite atlas '" + name +
                     "' is not loaded and nothing handles late atlas requests; its sprites wait");
        return;
    }
    // Registers under the requested name, not atlas.Name(): if "A" was asked for and an atlas
    // named "B" is handed in, the requests for "A" are still answered.
    const AtlasCallback handIn = [this, alive = std::weak_ptr<LifeToken>(m_Alive), name](const SpriteAtlas& atlas) {
        if (alive.lock()) RegisterAs(name, atlas);
    };
    // A handler may hand the atlas in at once, so the list may be answered and erased by the time
    // this returns; `waiting` must not be used after it.
    m_AtlasRequested.Emit(name, handIn);
}

void SpriteAtlasManager::RegisterAs(const std::string& atlasName, const SpriteAtlas& atlas) {
    const auto registered = std::make_shared<const SpriteAtlas>(atlas);
    // Stored before the answers go out, so a request made inside one finds the atlas and is
    // answered at once.
    m_Atlases.insert_or_assign(atlasName, registered);
    const auto waiting = m_Waiting.find(atlasName);
    if (waiting == m_Waiting.end()) return;
    const std::vector<Request> requests = std::move(waiting->second);
    m_Waiting.erase(waiting);
    for (const Request& request : requests) Answer(request, *registered);
}

void SpriteAtlasManager::Answer(const Request& request, const SpriteAtlas& atlas) {
    if (request.onAtlas) request.onAtlas(atlas);
    if (request.onSprite) request.onSprite(atlas.GetSprite(request.spriteName));
}

// Matches by path, not by name: an entry since replaced from another path stays, and an atlas held
// under two names goes from both.
void SpriteAtlasManager::RemoveLoadedFrom(std::string_view assetPath) {
    std::erase_if(m_Atlases, [&](const auto& entry) { return entry.second->Path() == assetPath; });
}

const SpriteAtlas* SpriteAtlasManager::Find(std::string_view atlasName) const {
    const auto it = m_Atlases.find(atlasName);
    return it == m_Atlases.end() ? nullptr : it->second.get();
}

int SpriteAtlasManager::WaitingCount(std::string_view atlasName) const {
    const auto it = m_Waiting.find(atlasName);
    return it == m_Waiting.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace engine
