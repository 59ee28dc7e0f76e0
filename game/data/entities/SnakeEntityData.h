// The show payloads of the snakes: the scale every snake payload carries, the battle snakes' roster
// entry, and the home-screen and showcase snakes.
#pragma once

#include <memory>

#include "framework/core/EntityData.h"

namespace qk::main {

class FakeAIData;

// Every payload here is taken from the framework's reference pool by a static Create and owned by the
// entity from show to hide; the pool's Clear puts a record back to its fresh values. A new serial id is
// the next of EntityExtensionBase::GenerateSerialId (-1, -2, ...). Main thread only.
class SnakeEntityData : public qk::EntityData {
public:
    static SnakeEntityData* Create(int entityId, int typeId);
    // With a new serial id.
    static SnakeEntityData* Create(int typeId);
    static SnakeEntityData* Create();

    float Scale() const { return mScale; }
    void SetScale(float scale) { mScale = scale; }

    void Clear() override {
        EntityData::Clear();
        mScale = 1.0f;
    }

protected:
    float mScale = 1.0f;
};

// A battle snake, player's or AI's (the roster passes type id 3001).
class SnakeEntityDataNew : public qk::EntityData {
public:
    // The snake's roster entry, shared with the roster and the ranking and results screens.
    std::shared_ptr<FakeAIData> mFakeAIData;

    static SnakeEntityDataNew* Create(int entityId, int typeId, std::shared_ptr<FakeAIData> data);

    void Clear() override {
        EntityData::Clear();
        mFakeAIData.reset();
    }
};

// The home screens' snake. Its own asset puts every part on layers the UI camera draws and carries no
// triggers, so it is not the battle snake's 3001.
class HomeSnakeEntityData : public SnakeEntityData {
public:
    static constexpr int HomeSnakeTypeId = 3002;

    static HomeSnakeEntityData* Create(int entityId, int typeId);
};

// The wardrobe's and questionnaire's showcase snake (type id 3001), always shown far below the battle
// area.
class ModelSnakeEntityData : public SnakeEntityData {
public:
    static constexpr float ShowcaseY = -10000.0f;

    int mSkinId = 0;  // the skin it wears

    static ModelSnakeEntityData* Create(int entityId, int typeId, int skin);

    void Clear() override {
        SnakeEntityData::Clear();
        mSkinId = 0;
    }
};

}  // namespace qk::main
