// Reference pool bookkeeping: type registration, release checks and clearing.
// Collections are never destroyed, so the per-type cache in CollectionOf stays valid for the process.
#include "runtime/appfw/reference/ReferencePool.h"

#include "runtime/appfw/base/TypeName.h"
#include "runtime/engine/core/Log.h"

namespace appfw {
namespace {

// Keeps one collection per registered type in a function-local list and moves objects back from
// their users into those collections. Each pooled object carries a pointer to its own collection,
// which Release follows, so it needs no type argument. Clearing touches parked objects only, and
// the counters outlast it.
std::vector<std::unique_ptr<ReferenceCollection>>& Collections() {
    static std::vector<std::unique_ptr<ReferenceCollection>> collections;
    return collections;
}

}  // namespace

// The list stores pointers, so its growth moves no collection and the returned reference stays
// valid for CollectionOf to cache.
ReferenceCollection& ReferencePool::Register(const std::type_info& type) {
    auto& collections = Collections();
    collections.push_back(std::make_unique<ReferenceCollection>(ReadableTypeName(type)));
    return *collections.back();
}

bool ReferencePool::Release(IReference* reference) {
    if (!reference) {
        engine::Log::Error("Reference pool: can not release a null reference.");
        return false;
    }
    ReferenceCollection* collection = reference->m_Collection;
    if (!collection || reference->m_PoolState == IReference::PoolState::NotPooled) {
        engine::Log::Error("Reference pool: can not release an object that was not acquired from the pool.");
        return false;
    }
    if (reference->m_PoolState == IReference::PoolState::Parked) {
        engine::Log::Error("Reference pool: the " + collection->m_Info.TypeName + " has already been released.");
        return false;
    }
    reference->Clear();
    reference->m_PoolState = IReference::PoolState::Parked;
    // The raw pointer becomes owned by the pool here. Acquire takes from the back, so the object
    // parked last is handed out first.
    collection->m_Parked.emplace_back(reference);
    ++collection->m_Info.ReleaseReferenceCount;
    --collection->m_Info.UsingReferenceCount;
    return true;
}

void ReferencePool::ClearCollection(ReferenceCollection& collection) {
    // Counted before the list is emptied: with 3 parked and 2 in use, removals grow by 3 and the
    // in-use count stays 2.
    collection.m_Info.RemoveReferenceCount += static_cast<int>(collection.m_Parked.size());
    collection.m_Parked.clear();
}

void ReferencePool::ClearAll() {
    for (auto& collection : Collections()) ClearCollection(*collection);
}

std::vector<ReferencePoolInfo> ReferencePool::GetAllInfos() {
    std::vector<ReferencePoolInfo> infos;
    for (const auto& collection : Collections()) {
        // The stored unused count is not kept up to date, so it is filled in on the copy from the
        // list's size.
        ReferencePoolInfo info = collection->m_Info;
        info.UnusedReferenceCount = static_cast<int>(collection->m_Parked.size());
        infos.push_back(std::move(info));
    }
    return infos;
}

}  // namespace appfw
