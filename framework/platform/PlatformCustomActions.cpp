// Custom actions sent to the native side, the answers matched to their callbacks by name, and the
// pool of parameter dictionaries.
#include "framework/platform/PlatformCustomActions.h"

#include <utility>

#include "framework/core/QKDebug.h"
#include "framework/core/QKTimeUtils.h"
#include "framework/platform/PlatformInterface.h"
#include "framework/platform/QKConstant.h"

namespace qk {
namespace {

// Ticks (100 ns) from 0001-01-01 to 1970-01-01, the origin of the local time in ticks.
constexpr std::int64_t kTicksTo1970 = 621355968000000000;

}  // namespace

PlatformCustomActions::ParamDictionary PlatformCustomActions::ParamDic() {
    if (mParamList.empty()) return {};
    // Taken from the front, while RecycleDic adds at the back, so dictionaries are reused in turn.
    // The erase shifts the rest, which stays cheap with at most ParamPoolSize entries.
    ParamDictionary oldest = std::move(mParamList.front());
    mParamList.erase(mParamList.begin());
    return oldest;
}

void PlatformCustomActions::RecycleDic(ParamDictionary dictionary) {
    if (mParamList.size() >= ParamPoolSize) return;
    // Cleared on the way in, which is why ParamDic can hand out a pooled dictionary without
    // clearing it.
    dictionary.Clear();
    mParamList.push_back(std::move(dictionary));
}

std::string PlatformCustomActions::ToJson(const ParamDictionary& dictionary) {
    appfw::OrderedJson object = appfw::OrderedJson::object();
    // Keys and values are paired by index. Entries a=1 then b=2 become an object with a before b,
    // and both values stay texts, not numbers.
    for (std::size_t i = 0; i < dictionary.Count(); ++i) object[dictionary.Keys()[i]] = dictionary.Values()[i];
    return appfw::ToJsonText(object);
}

void PlatformCustomActions::CustomMethod(PlatformInterface& bridge, std::string_view eventName,
                                         std::string_view paramJson) {
    // Matches the name anywhere in the event name, so a longer name that contains it is also sent
    // without a debug line.
    if (eventName.find(QKConstant::ActionName::LogNormal) == std::string_view::npos) {
        QKDebug::LogD("CustomMethod eventName: {0} , param:  {1}", std::string(eventName), std::string(paramJson));
    }
    bridge.CustomMethod(eventName, paramJson);
}

void PlatformCustomActions::CustomMethod(PlatformInterface& bridge, std::string_view eventName,
                                         ParamDictionary param) {
    // The text must be made before the dictionary is recycled, because the move and the clearing
    // take its entries away.
    const std::string json = ToJson(param);
    RecycleDic(std::move(param));
    CustomMethod(bridge, eventName, json);
}

// The answer is the return value of the bridge call itself; no callback is registered, unlike
// CustomMethodWithAnswer.
std::string PlatformCustomActions::CustomMethodByString(PlatformInterface& bridge, std::string_view eventName,
                                                        std::string_view paramJson) {
    QKDebug::LogD("CustomMethodByString call eventName: {0} , paramJoson:  {1}", std::string(eventName),
                  std::string(paramJson));
    std::string answer = bridge.CustomMethodByString(eventName, paramJson);
    QKDebug::LogD("CustomMethodByString retString: {0}", answer);
    return answer;
}

std::string PlatformCustomActions::CustomMethodByString(PlatformInterface& bridge, std::string_view eventName,
                                                        ParamDictionary param) {
    const std::string json = ToJson(param);
    RecycleDic(std::move(param));
    return CustomMethodByString(bridge, eventName, json);
}

void PlatformCustomActions::CustomMethodWithAnswer(PlatformInterface& bridge, std::string_view action,
                                                   ParamDictionary param, CustomCallback callBack) {
    std::string name = NewCallBackName(action);
    // Set while name still holds its text, since the next line moves it away. With an empty
    // callback the name is sent all the same, and its answer later finds nothing to call.
    param.Set("callBackName", name);
    // Registered before the action is sent, so the callback is in place however soon the answer
    // comes.
    AddCustomCallBack(std::move(name), std::move(callBack));
    CustomMethod(bridge, action, std::move(param));
}

void PlatformCustomActions::AddCustomCallBack(std::string registerName, CustomCallback callBack) {
    if (!callBack) return;
    // Registering a name again replaces the callback that was waiting under it.
    mCustomCallBacks.insert_or_assign(std::move(registerName), std::move(callBack));
}

void PlatformCustomActions::DoCustomCallBack(std::string_view data) {
    std::string callBackName;
    const appfw::JsonParseResult parsed = appfw::ParseJson(data);
    // Text that is not a JSON object, or whose name is missing or not a string, leaves
    // callBackName empty; it is still logged and looked up like any other name.
    if (parsed.ok && parsed.value.is_object()) {
        const auto member = parsed.value.find("callBackName");
        if (member != parsed.value.end() && member->is_string()) callBackName = member->get<std::string>();
    }
    QKDebug::LogD("DoCustomCallBack callBackName: {0}, data: {1}", callBackName, std::string(data));
    const auto found = mCustomCallBacks.find(callBackName);
    if (found == mCustomCallBacks.end()) return;
    // Moved to a local first, because the erase destroys the map entry and invalidates found.
    CustomCallback callBack = std::move(found->second);
    mCustomCallBacks.erase(found);
    // The callback gets the whole message, callBackName included, and parses what it needs itself.
    callBack(std::string(data));
}

std::string PlatformCustomActions::NewCallBackName(std::string_view actionName) {
    // The two are added without conversion, so the clock's count has to be in 100 ns ticks as
    // well.
    const std::int64_t localTicks = QKTimeUtils::CurrentNetTime().time_since_epoch().count() + kTicksTo1970;
    // The serial is raised before use, so the first name ends in _1: action "share" at tick count
    // 0 gives "share_621355968000000000_1".
    return std::string(actionName) + "_" + std::to_string(localTicks) + "_" + std::to_string(++m_CallBackSerial);
}

}  // namespace qk
