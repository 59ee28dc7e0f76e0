// The cloud saves' answers from the native side: the last snapshot record and snapshot list received,
// and the callbacks that want them.
#pragma once

#include <functional>
#include <string_view>

#include "framework/core/QKInstance.h"
#include "framework/core/QKModelBase.h"

namespace qk {

// The SDK's snapshot records carry nothing the game reads; they are kept as received.
class SnapshotData : public QKModelBase {
public:
    friend void ReadJson(appfw::JsonReader&, SnapshotData&) {}
    friend void WriteJson(appfw::OrderedJson&, const SnapshotData&) {}
};

class SnapshotDataList : public QKModelBase {
public:
    friend void ReadJson(appfw::JsonReader&, SnapshotDataList&) {}
    friend void WriteJson(appfw::OrderedJson&, const SnapshotDataList&) {}
};

// Main thread only. A text that does not read keeps the earlier record and calls nobody.
class GPSaveGameService : public QKInstance<GPSaveGameService> {
public:
    std::function<void(const SnapshotData&)> OnGetSnapshotCallBack;
    std::function<void(const SnapshotDataList&)> OnGetMultipleSnapshotsCallBack;
    SnapshotData Snapshot;
    SnapshotDataList SnapshotList;

    void OnGetSnapshot(std::string_view json);
    void OnGetMultipleSnapshots(std::string_view json);

private:
    friend class QKInstance<GPSaveGameService>;
    GPSaveGameService() = default;
};

}  // namespace qk
