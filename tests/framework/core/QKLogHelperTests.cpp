// The log hook: errors and exceptions reach the crash reporter once (its own report line does not
// loop back), other levels never do; the log file lives in the data folder and is off by default.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "framework/core/PathExtension.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKLogHelper.h"
#include "framework/core/QKString.h"
#include "runtime/engine/storage/PersistentDataPath.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk {
namespace {

using engine::LogType;

class QKLogHelperTest : public test::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        engine::SetPersistentDataPath(m_Data.Path());
    }
    void TearDown() override {
        QKLogHelper::RemoveLogMessageReceived();
        engine::SetPersistentDataPath({});
        RegistryTest::TearDown();
    }

    test::TempFolder m_Data;
    test::LogRecorder m_Log;
};

TEST_F(QKLogHelperTest, ErrorsReachTheCrashReporterOnceWithoutLooping) {
    m_Platform.IsDebug = true;  // so that a report writes its own error line, which comes back to the hook
    QKLogHelper::LogMessageReceived();
    engine::Log::Write(LogType::Exception, "NullReferenceException: Object reference not set", "at Snake.Move()");
    engine::Log::Warning("slow frame");
    engine::Log::Info("loaded");
    QKDebug::Error("plain failure");

    ASSERT_EQ(m_Platform.Reports.size(), 2u);  // the report's own error line came back and stopped
    EXPECT_EQ(m_Platform.Reports[0].Name, "NullReferenceException");
    EXPECT_EQ(m_Platform.Reports[0].Reason, "Object reference not set");
    EXPECT_EQ(m_Platform.Reports[0].Stack, "at Snake.Move()");
    EXPECT_EQ(m_Platform.Reports[1].Name, "Exception");  // no colon: the whole line is the reason
    EXPECT_EQ(m_Platform.Reports[1].Reason, "[QK] plain failure \n \n");
    EXPECT_TRUE(m_Log.Has(LogType::Error, "NullReferenceException-Object reference not set"));
}

TEST_F(QKLogHelperTest, LogFileIsOffByDefaultAndLivesInTheDataFolder) {
    QKLogHelper::LogMessageReceived();
    engine::Log::Error("not kept");
    EXPECT_TRUE(QKLogHelper::LogFilePath().empty());
    EXPECT_TRUE(m_Data.FileNames().empty());
    QKLogHelper::RemoveLogMessageReceived();

    SetCustomBool("LogLocalWriter", true);
    engine::ApplicationInfo application;
    application.SetProductName("SnakeArena");
    QKLogHelper::LogMessageReceived(application);
    engine::Log::Write(LogType::Warning, "slow frame", "at Loop()");
    const std::string path = QKLogHelper::LogFilePath();
    QKLogHelper::RemoveLogMessageReceived();

    ASSERT_EQ(m_Data.FileNames().size(), 1u);
    EXPECT_EQ((m_Data.Path() / m_Data.FileNames()[0]).string(), path);
    EXPECT_EQ(m_Data.FileNames()[0].rfind("SnakeArena_Log_", 0), 0u);
    std::ifstream file(path);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "slow frame\nat Loop()\n");
}

TEST(QKLogHelperText, ExceptionMessagesSplitAtTheFirstColon) {
    struct Case {
        const char* message;
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"ArgumentException : bad id: 3 ", "ArgumentException", "bad id: 3"},
        {"no colon here", "Exception", "no colon here"},
        {":", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const MessageParts parts = QKString::GetMessageParts(c.message);
        EXPECT_EQ(parts.Name, c.name);
        EXPECT_EQ(parts.Reason, c.reason);
    }
}

TEST(QKLogHelperText, CombineJoinsWithOneSlash) {
    EXPECT_EQ(PathExtension::Combine({"/storage/emulated/0", "Snake_Log.txt"}), "/storage/emulated/0/Snake_Log.txt");
    EXPECT_EQ(PathExtension::Combine({"data/", "/log.txt"}), "data/log.txt");
    EXPECT_EQ(PathExtension::Combine({"data/", "logs", "/a.txt"}), "data/logs/a.txt");
    EXPECT_EQ(PathExtension::Combine({"/", "a"}), "/a");
}

}  // namespace
}  // namespace qk
