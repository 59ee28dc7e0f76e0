// One typed value of the configuration component's scene-set groups (custom values, ad layout), and
// the editor-filled dictionaries that hold them and the server addresses.
#pragma once

#include <string>

#include "runtime/appfw/json/SerializableDictionary.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/render/Sprite.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Ref.h"

namespace qk {

// Which value slot of a QKGroup an entry means.
enum class DataType { String = 0, Font = 1, Sprite = 2, Int = 3, Bool = 4, Vector3 = 5, Float = 6, GamObject = 7 };

// An entry carries every slot; each accessor reads the slot of its own type, whatever m_Type says.
struct QKGroup {
    std::string m_Name;
    DataType m_Type = DataType::String;
    std::string m_Tooltip;
    std::string mFontValue;  // the font's asset path ("Assets/GameMain/QKResources/Fonts/....ttf")
    engine::Sprite mSpriteValue;
    std::string mStrValue;
    int mIntValue = 0;
    bool mBoolValue = false;
    engine::Vector3 mVec3Value;
    float mFloatValue = 0.0f;
    engine::Ref<engine::GameObject> mGameObjcet;  // empty once the object is destroyed

    const std::string& Font() const { return mFontValue; }
    const engine::Sprite& Sprite() const { return mSpriteValue; }
    const std::string& StrValue() const { return mStrValue; }
    int Int() const { return mIntValue; }
    bool Bool() const { return mBoolValue; }
    engine::Vector3 Vector3() const { return mVec3Value; }
    float Float() const { return mFloatValue; }
    engine::GameObject* GamObject() const { return mGameObjcet.Get(); }
};

// Insertion-ordered, like the scene editor keeps them.
using QKStringDictionary = appfw::SerializableDictionary<std::string, std::string>;
using QKGroupDictionary = appfw::SerializableDictionary<std::string, QKGroup>;

}  // namespace qk
