// The store's side of the platform: the one call every purchase makes, and the record its answer
// carries back.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "framework/core/CallBackStatus.h"
#include "framework/core/QKModelBase.h"
#include "runtime/appfw/json/JsonMembers.h"

namespace qk {

// The store that takes the player's payments. The platform bridges implement it; the platform component
// can be handed another one (tests script theirs). The answer never comes back inside the call: it
// arrives later as the native message "OnPurchaseResult" with a QKPurchaseData.
class StoreInterface {
public:
    virtual ~StoreInterface() = default;
    // Asks the store to sell one of the product (the shop table's PriceKey, or a pack's own id).
    virtual void Purchase(std::string_view productId) = 0;
};

// The answer to a purchase. Only CALL_SUCCESS is a confirmed payment; CALL_CANCEL is the player's
// refusal; anything else a failure. A record without "mStatus" is a failure: a broken message must
// never pay out.
class QKPurchaseData : public QKModelBase {
public:
    std::string mProductId;
    CallBackStatus mStatus = CallBackStatus::CALL_FALIED;
    std::string mOrderId;       // the store's receipt, empty unless paid
    std::string mErrorMessage;

    QKPurchaseData() = default;
    QKPurchaseData(std::string productId, CallBackStatus status)
        : mProductId(std::move(productId)), mStatus(status) {}

    bool IsPaid() const { return mStatus == CallBackStatus::CALL_SUCCESS; }

    template <class Self, class Member>
    static void Members(Self& record, Member&& member) {
        member("mProductId", record.mProductId);
        member("mStatus", record.mStatus);
        member("mOrderId", record.mOrderId);
        member("mErrorMessage", record.mErrorMessage);
    }
    friend void ReadJson(appfw::JsonReader& reader, QKPurchaseData& data) { appfw::ReadMembers(reader, data); }
    friend void WriteJson(appfw::OrderedJson& out, const QKPurchaseData& data) { appfw::WriteMembers(out, data); }
};

}  // namespace qk
