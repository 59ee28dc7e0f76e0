// Backup key names: which keys are backups (and so are read as they are, however long).
#include <gtest/gtest.h>

#include "runtime/engine/storage/BackupKeys.h"

namespace engine {
namespace {

TEST(BackupKeys, BackupKeysAreToldFromOtherKeys) {
    const struct {
        const char* key;
        bool backup;
    } cases[] = {
        {"UsetData.corrupt", true},    {"UsetData.corrupt.2", true},  {"UsetData.corrupt.9", true},
        {"UsetData", false},           {"UsetData.corrupt.1", false}, {"UsetData.corrupt.10", false},
        {"UsetData.corrupted", false}, {".corrupt", false},           {".corrupt.2", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsBackupKey(c.key), c.backup) << c.key;
    for (int n = 1; n <= MaxBackupKeys; ++n) EXPECT_TRUE(IsBackupKey(BackupKey("GoodsData", n))) << n;
}

}  // namespace
}  // namespace engine
