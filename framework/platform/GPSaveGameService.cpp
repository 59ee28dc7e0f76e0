// Reading the cloud-save answers into the kept records and calling back; an answer that does not
// read keeps the earlier record.
#include "framework/platform/GPSaveGameService.h"

namespace qk {

void GPSaveGameService::OnGetSnapshot(std::string_view json) {
    std::optional<SnapshotData> record = QKModelBase::Create<SnapshotData>(json);
    if (!record) return;
    Snapshot = std::move(*record);
    if (OnGetSnapshotCallBack) OnGetSnapshotCallBack(Snapshot);
}

void GPSaveGameService::OnGetMultipleSnapshots(std::string_view json) {
    std::optional<SnapshotDataList> record = QKModelBase::Create<SnapshotDataList>(json);
    if (!record) return;
    SnapshotList = std::move(*record);
    if (OnGetMultipleSnapshotsCallBack) OnGetMultipleSnapshotsCallBack(SnapshotList);
}

}  // namespace qk
