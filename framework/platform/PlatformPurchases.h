// The platform component's purchases: the callback kept for each product until the store answers, so
// that each request is answered exactly once.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "framework/platform/PurchaseRecords.h"

namespace qk {

// Main thread only. Answers never come back from a call: the store sends them later, matched to the
// callback kept under the product id.
class PlatformPurchases {
public:
    using PurchaseCallback = std::function<void(const QKPurchaseData& result)>;

    // Keeps the callback (an empty one too) under the product id and asks the store. While a request
    // for the same product waits for its answer the new one is refused at once with CALL_FALIED, so a
    // payment can never be answered to two callers.
    void Purchase(StoreInterface& store, std::string_view productId, PurchaseCallback callBack);
    // The store's answer (a QKPurchaseData as JSON): the callback of its product is removed, then called.
    // A text that does not read, or an answer no request waits for, is logged and dropped.
    void OnPurchaseResult(std::string_view dataStr);
    bool IsPending(std::string_view productId) const { return mCallBacks.contains(productId); }

private:
    std::map<std::string, PurchaseCallback, std::less<>> mCallBacks;  // by product id
};

}  // namespace qk
