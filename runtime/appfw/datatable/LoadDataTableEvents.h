// The data-table component's completion reports for ReadData, fired queued on the event component:
// one success or one failure per read, carrying the requester's user data.
#pragma once

#include <string>

#include "runtime/appfw/base/AssetRead.h"
#include "runtime/appfw/event/FrameworkEventIds.h"
#include "runtime/appfw/event/GameEventArgs.h"
#include "runtime/appfw/reference/ReferencePool.h"

namespace appfw {

// Carries the outcome of one table read from the component to its listeners, in objects taken from
// the reference pool. Create acquires an instance and sets every field, so nothing of an earlier
// use shows through, and Clear empties the fields again. The user data is only passed along:
// neither class releases it.
class LoadDataTableSuccessEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = FrameworkEventId::LoadDataTableSuccess;
    int Id() const override { return EventId; }

    std::string DataTableName;  // full name of the table (row type, and variant when there is one)
    std::string DataTableAssetName;
    // The type is written with its namespace because the member of the same name would hide it
    // inside the class.
    appfw::UserData UserData = nullptr;

    static LoadDataTableSuccessEventArgs* Create(std::string dataTableName, std::string dataTableAssetName,
                                                 appfw::UserData userData) {
        auto* e = ReferencePool::Acquire<LoadDataTableSuccessEventArgs>();
        e->DataTableName = std::move(dataTableName);
        e->DataTableAssetName = std::move(dataTableAssetName);
        e->UserData = userData;
        return e;
    }
    void Clear() override {
        DataTableName.clear();
        DataTableAssetName.clear();
        UserData = nullptr;
    }
};

// ErrorMessage holds what OnAssetRead found: the reader's message, a parse error with its line or
// record number, or the note that the table was destroyed before its asset arrived.
class LoadDataTableFailureEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = FrameworkEventId::LoadDataTableFailure;
    int Id() const override { return EventId; }

    std::string DataTableName;
    std::string DataTableAssetName;
    std::string ErrorMessage;
    appfw::UserData UserData = nullptr;

    static LoadDataTableFailureEventArgs* Create(std::string dataTableName, std::string dataTableAssetName,
                                                 std::string errorMessage, appfw::UserData userData) {
        auto* e = ReferencePool::Acquire<LoadDataTableFailureEventArgs>();
        e->DataTableName = std::move(dataTableName);
        e->DataTableAssetName = std::move(dataTableAssetName);
        e->ErrorMessage = std::move(errorMessage);
        e->UserData = userData;
        return e;
    }
    void Clear() override {
        DataTableName.clear();
        DataTableAssetName.clear();
        ErrorMessage.clear();
        UserData = nullptr;
    }
};

}  // namespace appfw
