// The platform component's custom actions: named native actions with a JSON parameter, the callbacks
// of the actions that answer later, and the pool of parameter dictionaries.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/appfw/json/SerializableDictionary.h"

namespace qk {

class PlatformInterface;

// Main thread only. An answer names its callback by "callBackName"; the callback is removed before it
// runs, so it may register again under the same name.
class PlatformCustomActions {
public:
    // Parameters of custom actions and analytics events, sent as a JSON object of texts in insertion order.
    using ParamDictionary = appfw::SerializableDictionary<std::string, std::string>;
    using CustomCallback = std::function<void(const std::string& answer)>;

    static constexpr std::size_t ParamPoolSize = 20;

    // An empty dictionary: the oldest pooled one, or a new one.
    ParamDictionary ParamDic();
    // Back to the pool, emptied; dropped when the pool already holds ParamPoolSize.
    void RecycleDic(ParamDictionary dictionary);
    std::size_t PooledDictionaryCount() const { return mParamList.size(); }
    // The dictionary as a JSON object of its entries in order.
    static std::string ToJson(const ParamDictionary& dictionary);

    void CustomMethod(PlatformInterface& bridge, std::string_view eventName, std::string_view paramJson);
    void CustomMethod(PlatformInterface& bridge, std::string_view eventName, ParamDictionary param);
    std::string CustomMethodByString(PlatformInterface& bridge, std::string_view eventName,
                                     std::string_view paramJson);
    std::string CustomMethodByString(PlatformInterface& bridge, std::string_view eventName, ParamDictionary param);
    // Registers the callback under a new name, sends the name as "callBackName" with the parameters.
    void CustomMethodWithAnswer(PlatformInterface& bridge, std::string_view action, ParamDictionary param,
                                CustomCallback callBack);
    // Nothing for an empty callback.
    void AddCustomCallBack(std::string registerName, CustomCallback callBack);
    // An answer for no stored callback is dropped.
    void DoCustomCallBack(std::string_view data);
    // "<action>_<local time in ticks>_<serial>": unique within the run even for actions made in one tick.
    std::string NewCallBackName(std::string_view actionName);
    bool HasCustomCallBack(std::string_view registerName) const { return mCustomCallBacks.contains(registerName); }

private:
    std::map<std::string, CustomCallback, std::less<>> mCustomCallBacks;
    std::vector<ParamDictionary> mParamList;
    std::uint32_t m_CallBackSerial = 0;
};

}  // namespace qk
