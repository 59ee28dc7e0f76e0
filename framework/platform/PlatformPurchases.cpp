// One waiting callback per product, answered by the store's message.
#include "framework/platform/PlatformPurchases.h"

#include <optional>
#include <utility>

#include "runtime/engine/core/Log.h"

namespace qk {

void PlatformPurchases::Purchase(StoreInterface& store, std::string_view productId, PurchaseCallback callBack) {
    if (IsPending(productId)) {
        engine::Log::Warning("Store: a purchase of '" + std::string(productId) +
                             "' is still waiting for its answer; the new one is refused.");
        // The refused caller is answered before this returns, and the waiting request keeps its
        // own callback.
        if (callBack) callBack(QKPurchaseData(std::string(productId), CallBackStatus::CALL_FALIED));
        return;
    }
    // Stored before the store is asked, so the product is already pending during that call. An
    // empty callback is stored too, as the entry itself marks the product as pending.
    mCallBacks.emplace(std::string(productId), std::move(callBack));
    store.Purchase(productId);
}

void PlatformPurchases::OnPurchaseResult(std::string_view dataStr) {
    const std::optional<QKPurchaseData> result = QKModelBase::Create<QKPurchaseData>(dataStr);
    if (!result) {
        engine::Log::Error("Store: an answer that does not read was dropped: " + std::string(dataStr));
        return;
    }
    const auto found = mCallBacks.find(result->mProductId);
    if (found == mCallBacks.end()) {
        engine::Log::Warning("Store: no purchase of '" + result->mProductId + "' waits for an answer; dropped.");
        return;
    }
    // Taken out and erased before it runs, so the callback can buy the same product again without
    // being refused as pending.
    PurchaseCallback callBack = std::move(found->second);
    mCallBacks.erase(found);
    if (callBack) callBack(*result);
}

}  // namespace qk
