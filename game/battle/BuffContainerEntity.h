// A food circle on a map tile: keeps a fixed number of food pickups at random points inside itself and
// tops them up about every 15 s. The tile places it and gives it its radius.
#pragma once

#include <vector>

#include "game/battle/PropsData.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Sequence.h"

namespace qk::main {

// A component on a child of the tile object; main thread only. Its foods are pickups owned by the
// entity component; it keeps their ids and hears of them through a checked handle to itself.
class BuffContainerEntity : public engine::Behaviour<BuffContainerEntity> {
public:
    engine::Vector3 mVector3;  // x, y: centre in world units; z: radius
    int mBuffNumber = 0;       // foods kept; 0 when closed
    std::vector<int> m_CacheFoodInterfaceList;  // entity ids of its foods still on the map
    bool SpawnFood = true;     // false: the running fill refills at once without the grow-in
    bool init = false;         // the fill sequence of this activation is running

    // Places the circle and restarts its contents: 3 foods for the small radius, 5 for the big one,
    // none (logged) for any other radius.
    void RefreshData(engine::Vector3 data);
    // Room for either circle's foods at once: a container moved to another circle keeps its storage.
    void ReserveFoods();
    // Hides its foods and closes the circle.
    void CloseAllBuff();
    // The tile is hidden: the circle closes and forgets its foods, which stay as ordinary pickups.
    void OnHide();
    // A food's unbind notice: an eaten one frees its place for the next refill.
    void OnFoodOrPropAte(int id, bool removeData);
    // One food at a random point of the circle; none at the world origin.
    void GenerateBuff(int id, FoodBirthType type1, BuffType type2, bool skipScale);
    engine::Vector2 GetPos() const;

protected:
    void OnEnable() override;

private:
    engine::Sequence FillSequence();
};

}  // namespace qk::main
