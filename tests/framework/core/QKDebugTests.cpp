// The logging gate (configuration, platform, "ShowAllLog", native debug), the exact entry layout,
// the levels of each operation and the argument rule of the formatted forms.
#include <gtest/gtest.h>

#include "framework/core/QKDebug.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk {
namespace {

using engine::LogType;
using test::LogRecorder;

// GoogleTest builds a new fixture for each test, so the recorder starts empty and the line counts
// and indexes below refer to one test alone.
class QKDebugTest : public test::RegistryTest {
protected:
    LogRecorder m_Log;
};

// The gate needs the configuration and the platform, and then either "ShowAllLog" or the
// platform's debug switch. The last two rows turn both switches on and take one component away,
// which must still close it.
TEST_F(QKDebugTest, GateOpensOnlyWithBothComponentsAndADebugSwitch) {
    struct Case {
        const char* name;
        bool config;
        bool platform;
        bool showAllLog;
        bool platformDebug;
        bool open;
    };
    const Case cases[] = {
        {"release", true, true, false, false, false},    {"ShowAllLog", true, true, true, false, true},
        {"native debug", true, true, false, true, true}, {"no configuration", false, true, true, true, false},
        {"no platform", true, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCustomBool("ShowAllLog", c.showAllLog);
        m_Platform.IsDebug = c.platformDebug;
        GameEntryBase::QKConfig = c.config ? &m_Config : nullptr;
        GameEntryBase::Platform = c.platform ? &m_Platform : nullptr;
        // Emptied just before the calls, so that each row counts only its own lines.
        m_Log.Clear();
        EXPECT_EQ(QKDebug::IsDeBug(), c.open);
        QKDebug::Log("flow", "FFCC00");
        QKDebug::LogWarning("odd");
        QKDebug::LogError("bad");
        QKDebug::Error("broken");
        QKDebug::LogEST("at Main()", "failed {0}", 4);
        // An open row gives two info lines, one warning and two errors, five lines for five calls.
        // A closed row leaves the single line from Error.
        EXPECT_EQ(m_Log.Count(LogType::Log), c.open ? 2 : 0);  // Log, and LogError as an info line
        EXPECT_EQ(m_Log.Count(LogType::Warning), c.open ? 1 : 0);
        EXPECT_EQ(m_Log.Count(LogType::Error), c.open ? 2 : 1);  // Error is never gated, LogEST is
    }
}

// An entry is "[QK] ", the message, " \n \n" and then the stack. Without a stack the separator
// still stands at the end, and Info joins its two parts with "=".
TEST_F(QKDebugTest, EntriesHaveTheFixedLayoutWithOrWithoutStack) {
    // Opens the gate; with it closed the plain Log line would be missing and the indexes below
    // would shift.
    SetCustomBool("ShowAllLog", true);
    QKDebug::Log("Load dictionary 'Default' OK.");
    QKDebug::Error("NullReference: boom", "at Snake.Move()");
    QKDebug::Info("Preload", "done");
    ASSERT_EQ(m_Log.Lines().size(), 3u);
    EXPECT_EQ(m_Log.Lines()[0].Message, "[QK] Load dictionary 'Default' OK. \n \n");
    EXPECT_EQ(m_Log.Lines()[1].Message, "[QK] NullReference: boom \n \nat Snake.Move()");
    EXPECT_EQ(m_Log.Lines()[1].Stack, "at Snake.Move()");  // the hook receives the stack too
    EXPECT_EQ(m_Log.Lines()[2].Message, "[QK] Preload=done \n \n");
}

// Arguments are taken up to the first empty one and the rest are ignored: 7, empty, 9 formats with
// 7 alone. With no argument left the format comes back untouched, its placeholders included. A
// bool is written as "True".
TEST(QKDebugMessage, ArgumentsEndAtTheFirstMissingOne) {
    struct Case {
        const char* name;
        const char* format;
        // An Argument made from {} counts as missing, which is how the rows leave gaps.
        QKDebug::Argument a0, a1, a2, a3;
        const char* expected;
    };
    const Case cases[] = {
        {"none", "{0}-{1}", {}, {}, {}, {}, "{0}-{1}"},
        {"all four", "{0}-{1}-{2}-{3}", 1, "b", 2.5, true, "1-b-2.5-True"},
        {"gap after the first", "{0}", 7, {}, 9, {}, "7"},
        {"first missing", "{0}", {}, 1, 2, 3, "{0}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QKDebug::GetMessage(c.format, c.a0, c.a1, c.a2, c.a3), c.expected);
    }
}

TEST_F(QKDebugTest, FormattedFormsKeepTheirLevels) {
    QKDebug::LogI("step {0}", 1);
    QKDebug::LogD("flow {0}", 2);
    QKDebug::LogDR("odd {0}", 3);
    QKDebug::LogEST("at Main()", "failed {0}", 4);
    EXPECT_TRUE(m_Log.Lines().empty());  // release: every formatted form is gated

    // Opens the gate by the platform switch alone; "ShowAllLog" stays off.
    m_Platform.IsDebug = true;
    QKDebug::LogI("step {0}", 1);
    QKDebug::LogD("flow {0}", 2);
    QKDebug::LogDR("odd {0}", 3);
    QKDebug::LogEST("at Main()", "failed {0}", 4);
    // LogI, LogD and LogDR all write info lines; LogEST is the one that writes an error, with its
    // stack at the end of the entry.
    EXPECT_EQ(m_Log.Count(LogType::Log), 3);
    EXPECT_TRUE(m_Log.Has(LogType::Log, "[QK] odd 3 \n"));
    ASSERT_EQ(m_Log.Count(LogType::Error), 1);
    EXPECT_EQ(m_Log.Lines().back().Message, "[QK] failed 4 \n \nat Main()");
}

}  // namespace
}  // namespace qk
