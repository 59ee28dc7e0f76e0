// Loading a table by name: the two warnings (and that nothing else happens then), variants, both forms
// reaching the row classes, and the tables whose text layout is not the common one.
#include <gtest/gtest.h>

#include <map>

#include "framework/datatable/TableConversion.h"
#include "game/data/DataRowTypes.h"
#include "game/data/DataTableExtension.h"
#include "runtime/appfw/datatable/LoadDataTableEvents.h"
#include "runtime/appfw/event/EventComponent.h"
#include "tests/runtime/appfw/LogCapture.h"

namespace qk::main {
namespace {

// The tests feed table text or bytes through the table component and check which reports, log
// lines and typed rows come out. SetUp gives the component a reader backed by the map m_Assets and
// turns success and failure events into strings in m_Reports. Load stores the content, requests
// the table by name and runs the event update, so its reports can be checked as soon as it
// returns. Rows are then fetched by row class, plus a variant name where one was loaded.
class LoadDataTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lookup happens when a read is requested, so content has to be in the map before the
        // load starts. The callback runs inside the read call, and a missing name is answered with
        // a failure and a message.
        m_Tables.SetAssetReader([this](const std::string& name, appfw::AssetReadCallback done) {
            auto it = m_Assets.find(name);
            if (it == m_Assets.end()) return done({false, {}, "no asset '" + name + "'"});
            done({true, it->second, {}});
        });
        // The "(ours)" suffix appears only if the event carries the pointer that Load passed as
        // user data, which lets a plain string comparison check that it came through.
        m_Events.Subscribe(appfw::LoadDataTableSuccessEventArgs::EventId, [this](appfw::EventSender, const auto& e) {
            const auto& success = static_cast<const appfw::LoadDataTableSuccessEventArgs&>(e);
            m_Reports.push_back("success " + success.DataTableName + (success.UserData == this ? " (ours)" : ""));
        });
        m_Events.Subscribe(appfw::LoadDataTableFailureEventArgs::EventId, [this](appfw::EventSender, const auto& e) {
            m_Reports.push_back("failure " + static_cast<const appfw::LoadDataTableFailureEventArgs&>(e).DataTableName);
        });
    }

    // Loads one asset whose content is given, and dispatches the reports.
    void Load(std::string_view name, const std::string& assetName, std::string content) {
        m_Assets[assetName] = std::move(content);
        DataTableExtension::LoadDataTable(m_Tables, name, assetName, this);
        m_Events.Update();
    }
    // The binary form of a text table, as the build makes it.
    static std::string Binary(std::string_view table, const std::string& text) {
        // The table name must be one FindDataTableSchema knows, without a variant suffix, because
        // the result is dereferenced at once. EXPECT is used since ASSERT cannot return from a
        // function that has a result.
        std::string bytes;
        std::string error;
        EXPECT_TRUE(ConvertTextTableToBinary(*FindDataTableSchema(table), text, bytes, error)) << error;
        return bytes;
    }

    // Declared before m_Tables, which is constructed with a reference to it; members are built in
    // this order and destroyed in reverse.
    appfw::EventComponent m_Events;
    appfw::DataTableComponent m_Tables{m_Events};
    std::map<std::string, std::string> m_Assets;
    std::vector<std::string> m_Reports;
};

TEST_F(LoadDataTableTest, BadNamesWarnAndDoNothingElse) {
    // A name is a table part and an optional variant joined by one underscore. "SkinInfo_A_B" and
    // "__" have two underscores and are rejected as names, while "_Event" has an empty table part
    // and so gets as far as the class lookup, with nothing after "QK". "skininfo" shows that the
    // lookup minds case.
    const struct {
        const char* name;
        const char* warning;
    } cases[] = {
        {"", "Data table name is invalid."},
        {"SkinInfo_A_B", "Data table name is invalid."},
        {"__", "Data table name is invalid."},
        {"MissingInfo", "Can not get data row type with class name 'QK.Main.QKMissingInfo'."},
        {"skininfo", "Can not get data row type with class name 'QK.Main.QKskininfo'."},
        {"_Event", "Can not get data row type with class name 'QK.Main.QK'."},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the expected list at exactly one warning. The table
        // component is shared, so its count must still be 0 after every case.
        appfw::testing::LogCapture log;
        DataTableExtension::LoadDataTable(m_Tables, c.name, "Assets/any.txt", this);
        m_Events.Update();
        EXPECT_EQ(log.Warnings(), std::vector<std::string>{c.warning}) << "'" << c.name << "'";
        EXPECT_TRUE(log.Errors().empty()) << c.name;
        EXPECT_EQ(m_Tables.Count(), 0) << c.name;
        EXPECT_TRUE(m_Reports.empty()) << c.name;
    }
}

TEST_F(LoadDataTableTest, BothFormsAndVariantsReachTheRowClass) {
    // Cell 0 of the data row is empty, the id is cell 1, and the line starting with "#" yields no
    // row. The quotes around the path are dropped on reading, "1|2" stays one string for IconName,
    // and "TRUE" in capitals counts as true.
    const std::string text = "#\tId\n\t7\tdesc\tSmiley\t\"Face/a_\"\t1|2\t0|1\t50\tTRUE\n";
    appfw::testing::LogCapture log;
    Load("FaceInfo", "Assets/FaceInfo.txt", text);
    Load("FaceInfo_Event", "Assets/FaceInfo.bytes", Binary("FaceInfo", text));
    EXPECT_EQ(m_Reports, (std::vector<std::string>{"success QK.Main.QKFaceInfo (ours)",
                                                   "success QK.Main.QKFaceInfo.Event (ours)"}));
    // Both tables use the same row class and differ only by variant, so they must exist side by
    // side; the empty variant is the plain "FaceInfo".
    for (const char* variant : {"", "Event"}) {
        const appfw::DataTable<QKFaceInfo>* table = m_Tables.GetDataTable<QKFaceInfo>(variant);
        ASSERT_NE(table, nullptr) << variant;
        const QKFaceInfo* face = table->GetDataRow(7);
        ASSERT_NE(face, nullptr) << variant;
        EXPECT_EQ(face->AssetPath(), "Face/a_");
        EXPECT_EQ(face->IconName(), "1|2");
        EXPECT_EQ(face->Cost(), 50);
        EXPECT_TRUE(face->IsSell());
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(LoadDataTableTest, BadRowFailsTheTableWithUserData) {
    appfw::testing::LogCapture log;
    // The first row is valid, yet the one bad cell in the second fails the table. Cells count from
    // 0 with the empty one before the first tab: "", "2", "", "1.5", which makes Coin cell 3.
    Load("SignInInfo", "Assets/SignInInfo.txt", "\t1\t\t50\t0\n\t2\t\t1.5\t0\n");
    EXPECT_EQ(m_Reports, std::vector<std::string>{"failure QK.Main.QKSignInInfo"});
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"QKSignInInfo: column 'Coin' (cell 3): '1.5' is not a valid integer"});
}

// The tables whose text cells are not the common layout read the same values from both forms.
TEST_F(LoadDataTableTest, LayoutExceptions) {
    // Music rows put priority before volume and sound rows the reverse. Name rows have no
    // description cell, the second red dot row stops after its id, and the skin's icon list mixes
    // ',' and '|', so "3,5|7" must give 3, 5 and 7.
    Load("MusicInfo", "Assets/MusicInfo.bytes", Binary("MusicInfo", "\t1000\thome\tHomeMusic\t64\t0.6\n"));
    Load("SoundInfo", "Assets/SoundInfo.txt", "\t102\teat food\tPropPickup\t0.5\t192\n");
    Load("NameInfo", "Assets/NameInfo.txt", "\t1\tMuffinLord\t0\n");
    Load("TaskSystemInfo", "Assets/TaskSystemInfo.bytes",
         Binary("TaskSystemInfo",
                "\t101\t1\tany text\t4\t0\t7201\t10\t[]\t1\t0\t0\tfalse\tfalse\ttrue\t0\t0\t\t2\t1\n"));
    Load("RedDotInfo", "Assets/RedDotInfo.txt", "\t1001\twardrobe\n\t1002\n");
    Load("SkinInfo", "Assets/SkinInfo.txt", "\t1\t\t3,5|7\t0\tfalse\t0\t0\t0\tfalse\t0\t0\n");

    const QKMusicInfo* music = m_Tables.GetDataTable<QKMusicInfo>()->GetDataRow(1000);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Sound(), "home");
    EXPECT_EQ(music->AssetName(), "HomeMusic");
    EXPECT_EQ(music->Priority(), 64);
    // An exact comparison: after conversion to binary and back, the value must be the same float
    // as the literal.
    EXPECT_EQ(music->Volume(), 0.6f);
    const QKSoundInfo* sound = m_Tables.GetDataTable<QKSoundInfo>()->GetDataRow(102);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Sound(), "eat food");
    EXPECT_EQ(sound->AssetName(), "PropPickup");
    EXPECT_EQ(sound->Volume(), 0.5f);
    EXPECT_EQ(sound->Priority(), 192);
    const QKNameInfo* name = m_Tables.GetDataTable<QKNameInfo>()->GetDataRow(1);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Name(), "MuffinLord");
    const QKTaskSystemInfo* level = m_Tables.GetDataTable<QKTaskSystemInfo>()->GetDataRow(101);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->TaskType(), 1);
    EXPECT_EQ(level->PlayerDataId(), 4);
    EXPECT_EQ(level->TaskNameKey(), "7201");
    // This row has a single "true" cell, so a shift by one column would make the check fail.
    EXPECT_TRUE(level->Double());
    EXPECT_EQ(level->Popup(), 2);
    EXPECT_EQ(level->Show(), 1);
    EXPECT_EQ(m_Tables.GetDataTable<QKRedDotInfo>()->Count(), 2);
    const QKSkinInfo* skin = m_Tables.GetDataTable<QKSkinInfo>()->GetDataRow(1);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->IconAsset(), (std::vector<int>{3, 5, 7}));
    EXPECT_EQ(m_Reports.size(), 6u);
}

}  // namespace
}  // namespace qk::main
