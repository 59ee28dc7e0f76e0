// The request record's construction and its envelope, written member by member with the JSON writer.
#include "framework/net/NetData.h"

#include "framework/core/GameEntryBase.h"
#include "framework/core/ProcessStateResets.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKTimeUtils.h"

namespace qk {

// The Index taken here tells apart two pending requests with the same command, because it becomes
// part of the queue's key. Sending the same object again keeps its number.
NetData::NetData(std::string command, Payload data, CallBack callBackFc, bool queue, bool asyn, bool isToJson)
    : Command(std::move(command)),
      RequestData(std::move(data)),
      CallBackFc(std::move(callBackFc)),
      Queue(queue),
      Asyn(asyn),
      Time(QKTimeUtils::CurrentTimeMillis()),
      IsToJson(isToJson),
      Index(s_NextIndex++) {
    // Read once, so a later change of channel doesn't reach requests that already exist.
    if (ChannelSource) ChannelId = ChannelSource();
}

std::string NetData::BodyText() const {
    if (IsToJson) return RequestData ? appfw::ToJsonText(*RequestData) : std::string("{}");
    if (!RequestData) return {};
    if (RequestData->is_string()) return RequestData->get<std::string>();
    return appfw::ToJsonText(*RequestData);
}

appfw::OrderedJson NetData::BodyJson() const {
    if (IsToJson) return RequestData ? *RequestData : appfw::OrderedJson::object();
    const std::string text = BodyText();
    appfw::OrderedJson parsed = appfw::OrderedJson::parse(text, nullptr, false);
    // The text 12 becomes the number 12, while hello, which isn't JSON, becomes the string
    // "hello". A missing body gives an empty string.
    return parsed.is_discarded() ? appfw::OrderedJson(text) : parsed;
}

std::string NetData::Serialize() {
    // A ready envelope returns before Time is renewed, so its age keeps counting from the earlier
    // stamp.
    if (!SerializedStr.empty()) return SerializedStr;
    std::string text;
    if (!Queue) {
        if (ThirdPartyUrl) {
            text = BodyText();
        } else {
            const QKConfigComponent* config = GameEntryBase::QKConfig.Get();
            appfw::OrderedJson envelope = appfw::OrderedJson::object();
            envelope["mCommand"] = Command;
            // The same number GetKey appends; a reply must carry it back to find its request.
            envelope["mTimestamp"] = std::to_string(Index);
            envelope["mChannelId"] = ChannelId;
            envelope["mData"] = BodyJson();
            envelope["mDeviceId"] = config ? config->DeviceUniqueIdentifier() : std::string();
            envelope["mPlayerId"] = PlayerId;
            envelope["mAreaId"] = std::to_string(AreaId);
            envelope["mVersion"] = ApplicationVersion;
            // The request's own id comes first, then the configuration's, then 0.
            envelope["mGameId"] = GameId() != 0 ? GameId() : config ? config->GameId : 0;
            text = appfw::ToJsonText(envelope);
        }
    }
    // Time-out and resend are measured from this moment, so time spent between creation and
    // sending doesn't count.
    Time = QKTimeUtils::CurrentTimeMillis();
    return text;
}

// A static member's initialiser may reach the private s_NextIndex, which a constant outside the
// class could not.
const bool NetData::s_ResetAdded = ProcessStateResets::Add(ResetLayer::Framework, "NetData", [] {
    PlayerId.clear();
    AreaId = 0;
    ApplicationVersion = engine::ApplicationInfo().Version();
    s_NextIndex = 1;
});

}  // namespace qk
