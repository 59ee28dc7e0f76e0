// What the progression services ask of the wardrobe above them: the skins the player owns and wears,
// the next score-unlock skin, and skin grants. The start-up links it to the skin service.
#pragma once

#include <functional>
#include <utility>

#include "framework/core/Singleton.h"

namespace qk::main {

// Main thread only. An unlinked slot answers nothing (no skin owned, skin id 0, a count of 0) and
// grants nothing; the links go with the process state.
class SkinLedger : public Singleton<SkinLedger> {
public:
    struct Links {
        std::function<bool(int skinId)> HasSkinById;
        std::function<int()> GetUnlockSkinId;  // a skin of the score-unlock list not owned yet; 0 when none
        std::function<int()> WornSkinId;
        std::function<int()> GetSkinNums;  // owned beyond the default skin
        std::function<int()> GetFaceNums;  // owned beyond the default face
        // source: the skin service's source id; wear: the skin is worn at once.
        std::function<void(int skinId, int source, bool wear)> AddSkin;
    };

    void Link(Links links) { m_Links = std::move(links); }

    bool HasSkinById(int skinId) const { return m_Links.HasSkinById && m_Links.HasSkinById(skinId); }
    int GetUnlockSkinId() const { return Answer(m_Links.GetUnlockSkinId); }
    int WornSkinId() const { return Answer(m_Links.WornSkinId); }
    int GetSkinNums() const { return Answer(m_Links.GetSkinNums); }
    int GetFaceNums() const { return Answer(m_Links.GetFaceNums); }
    void AddSkin(int skinId, int source, bool wear) const {
        if (m_Links.AddSkin) m_Links.AddSkin(skinId, source, wear);
    }

private:
    static int Answer(const std::function<int()>& slot) { return slot ? slot() : 0; }

    Links m_Links;
};

}  // namespace qk::main
