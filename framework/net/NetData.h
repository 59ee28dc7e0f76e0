// One request to the game server (or to any address reached through the command queue): command,
// body, the caller's callback and the queue's bookkeeping, and the JSON envelope it is sent as.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/CallBackStatus.h"
#include "framework/core/ClassFactory.h"
#include "framework/core/MapperJsonHelper.h"
#include "framework/core/QKModelBase.h"
#include "runtime/appfw/json/JsonWriter.h"
#include "runtime/engine/device/ApplicationInfo.h"

namespace qk {

// Only RS_MYDATA requests are sent; RS_NONE requests never time out.
enum class ERequestStatus { RS_NONE = 0, RS_MYDATA = 1, RS_URL = 2, RS_END = 3 };
enum class ERequestConnectType { RCT_NONE = 0, RCT_Http = 1, RCT_SocketIO = 2, RCT_WSocket = 3 };

// Main thread only. Requests are shared (std::shared_ptr) between the caller, who may keep one to
// send it again, and the command queue, which holds it while it is pending.
class NetData : public QKModelBase {
public:
    // The caller's result: CALL_SUCCESS with the payload in request.ResponseData, or CALL_FALIED with
    // request.ErrorCode set to the server's "mError" or -404. `request` is valid for the call.
    using CallBack = std::function<void(CallBackStatus status, NetData& request)>;
    // The body's source: a JSON value (records through ToPayload), or none.
    using Payload = std::optional<appfw::OrderedJson>;

    // Sent in every envelope; nothing in the game sets them.
    static inline std::string PlayerId;
    static inline int AreaId = 0;
    // The application's version as the engine reports it ("mVersion"); the game's entry sets it from
    // its application information at start.
    static inline std::string ApplicationVersion = engine::ApplicationInfo().Version();
    // Where a new request reads its distribution channel. The platform component fills it when it
    // wakes, with a reader of the registered platform; while it is empty requests carry no channel.
    static inline std::function<std::string()> ChannelSource;

    // A record, list, number or text as a body.
    template <class T>
    static Payload ToPayload(const T& record) {
        return appfw::ToJson(record);
    }

    // Takes the next sequence number (the first is 1), the channel of ChannelSource and the time now.
    NetData(std::string command, Payload data, CallBack callBackFc, bool queue, bool asyn, bool isToJson);

    std::string Command;          // server command; also the last segment of the address
    Payload RequestData;          // source of the body
    std::any ResponseData;        // the reply payload, set by the reply handler
    CallBack CallBackFc;          // may be empty
    bool Queue = false;           // never sent (and serialises to an empty text)
    bool Asyn = false;            // asynchronous; the queue's duplicate rule reads it
    std::string UrlStr;           // base address for this request; empty: the transport's default
    std::int64_t Time = 0;        // ms stamp of creation, set again when serialised for sending
    ERequestStatus RequestStatus = ERequestStatus::RS_MYDATA;
    ERequestConnectType RequestConnectType = ERequestConnectType::RCT_Http;
    std::string SerializedStr;    // a ready envelope; when not empty it is sent unchanged
    std::string ChannelId;        // ChannelSource's answer at creation
    bool IsToJson = false;        // body as JSON (true) or as plain text (false)
    int Index = 0;                // sequence number, sent as "mTimestamp"
    bool ThirdPartyUrl = false;   // a plain GET of UrlStr, with no envelope

    // This request's game id; 0, as for every request of this game, sends the configuration's.
    int GameId() const { return m_GameId; }

    // The text to send: SerializedStr when set; else empty for a queued request, the body alone for
    // a ThirdPartyUrl request, or the envelope
    //   {"mCommand","mTimestamp","mChannelId","mData","mDeviceId","mPlayerId","mAreaId","mVersion","mGameId"}
    // (one line, no blanks, built by the JSON writer so that every text is escaped; "mGameId" is the
    // configuration's GameId, a number, and 0 without a configuration component). The last two
    // cases set Time to now.
    std::string Serialize();
    // The body: with IsToJson the JSON text of RequestData ("{}" for none); without, its plain text
    // (a text member as it is, other values as JSON, none as empty).
    std::string BodyText() const;

    // ResponseData = the text read as a T; an empty text, or one that does not read (logged), leaves
    // ResponseData as it was.
    template <class T>
    void DeSerialize(std::string_view value) {
        if (value.empty()) return;
        if (std::optional<T> record = ClassFactory::GetClassByName<T>(value)) ResponseData = std::move(*record);
    }

private:
    // The body as the envelope's "mData" value: the JSON value itself, a plain text that reads as
    // JSON as that JSON, any other plain text as a JSON string.
    appfw::OrderedJson BodyJson() const;

    int m_GameId = 0;
    static inline int s_NextIndex = 1;
    // Added to the process-state resets (ProcessStateResets) by the .cpp.
    static const bool s_ResetAdded;
};

}  // namespace qk
