// Sprites by atlas name and sprite name, with late binding: a sprite of an atlas that is not there
// waits, the game is asked (AtlasRequested) to load that atlas by its own path rule, and every
// waiting request is answered, in request order, when the atlas is handed in.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/assets/SpriteAtlas.h"
#include "runtime/engine/core/Signal.h"

namespace engine {

// Main thread only.
class SpriteAtlasManager {
public:
    // nullptr when the atlas has no sprite of that name.
    using SpriteCallback = std::function<void(const Sprite* sprite)>;
    using AtlasCallback = std::function<void(const SpriteAtlas& atlas)>;

    SpriteAtlasManager();
    ~SpriteAtlasManager();
    SpriteAtlasManager(const SpriteAtlasManager&) = delete;
    SpriteAtlasManager& operator=(const SpriteAtlasManager&) = delete;

    // Fired with the atlas name and a hand-in callback when the first request for an atlas that is not
    // registered starts waiting (once per atlas while it waits). A handler loads the atlas and calls
    // the hand-in (at once or later; it may be kept past this call and is harmless after the manager
    // is gone). Without a handler the requests wait and a warning is logged.
    Signal<const std::string&, const AtlasCallback&>& AtlasRequested() { return m_AtlasRequested; }

    // Registered atlas: answered before returning. Otherwise the request waits (see above). The sprite
    // and atlas handed to a callback are valid during the call; keep copies (Sprite is a value).
    void RequestSprite(std::string_view atlasName, std::string spriteName, SpriteCallback callback);
    void RequestAtlas(std::string_view atlasName, AtlasCallback callback);

    // Keeps a copy of the atlas under its name (replacing one of that name) and answers the requests
    // waiting for it. The asset system registers every atlas it loads.
    void Register(const SpriteAtlas& atlas) { RegisterAs(atlas.Name(), atlas); }
    // Forgets the atlas of that name when it was registered from this asset path (an unload).
    void RemoveLoadedFrom(std::string_view assetPath);

    // nullptr when no atlas of that name is registered.
    const SpriteAtlas* Find(std::string_view atlasName) const;
    // Requests waiting for the atlas.
    int WaitingCount(std::string_view atlasName) const;

private:
    struct Request {
        std::string spriteName;  // empty for whole-atlas requests
        SpriteCallback onSprite;
        AtlasCallback onAtlas;
    };
    struct LifeToken {};

    void Enqueue(std::string_view atlasName, Request request);
    void RegisterAs(const std::string& atlasName, const SpriteAtlas& atlas);
    static void Answer(const Request& request, const SpriteAtlas& atlas);

    // Shared with the answers under way, so that an answer that replaces or removes the atlas does
    // not pull it from under the answers after it.
    std::map<std::string, std::shared_ptr<const SpriteAtlas>, std::less<>> m_Atlases;
    std::map<std::string, std::vector<Request>, std::less<>> m_Waiting;
    Signal<const std::string&, const AtlasCallback&> m_AtlasRequested;
    // Hand-in callbacks hold it weakly and do nothing once the manager is gone.
    std::shared_ptr<LifeToken> m_Alive;
};

}  // namespace engine
