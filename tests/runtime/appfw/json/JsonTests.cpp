// Tolerant record reading (defaults kept, unknown members ignored, wrong types reported), ordered
// writing (through the JSON tree and straight into a text), and the two-list dictionary's saved form.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "runtime/appfw/json/JsonMembers.h"
#include "runtime/appfw/json/JsonReader.h"
#include "runtime/appfw/json/JsonTextWriter.h"
#include "runtime/appfw/json/JsonWriter.h"
#include "runtime/appfw/json/SerializableDictionary.h"

namespace appfw {
namespace {

// Moves small sample records between C++ and JSON text in both directions. For reading, a
// JsonReader matches member names to fields and gathers errors that carry the path of the bad
// member, while ReadJsonText touches the target only when everything reads. Writing goes either
// through an OrderedJson tree filled by WriteJson or through a Members list that appends straight
// to a string, and both must give the same text. The last tests cover a dictionary saved as one
// list of keys and one of values.
enum class Mode { Classic = 0, Survival = 1, Event = 2 };

struct Goods {
    int Id = 0;
    int Num = 0;
    bool operator==(const Goods&) const = default;
};
// The names must match those in WriteJson. A misspelt one raises no error, because an absent
// member simply leaves its field at the default.
void ReadJson(JsonReader& reader, Goods& goods) {
    reader.Read("Id", goods.Id);
    reader.Read("Num", goods.Num);
}
// The order of these assignments is the order of the members in the text.
void WriteJson(OrderedJson& out, const Goods& goods) {
    out["Id"] = ToJson(goods.Id);
    out["Num"] = ToJson(goods.Num);
}

struct Player {
    // Name, Level, Volume and Music start at something other than empty, zero or false, so a
    // reader that reset absent members would be noticed.
    std::string Name = "guest";
    int Level = 1;
    float Volume = 0.5f;
    bool Music = true;
    Mode LastMode = Mode::Classic;
    std::uint8_t Slot = 0;
    std::int64_t Coins = 0;
    std::vector<Goods> Bag;
    Goods Best;
    // Compares each field, so a newly added one is covered at once by the checks that a failed
    // read changes nothing.
    bool operator==(const Player&) const = default;
};
void ReadJson(JsonReader& reader, Player& player) {
    reader.Read("Name", player.Name);
    reader.Read("Level", player.Level);
    reader.Read("Volume", player.Volume);
    reader.Read("Music", player.Music);
    reader.Read("LastMode", player.LastMode);
    reader.Read("Slot", player.Slot);
    reader.Read("Coins", player.Coins);
    reader.Read("Bag", player.Bag);
    reader.Read("Best", player.Best);
}
void WriteJson(OrderedJson& out, const Player& player) {
    out["Name"] = ToJson(player.Name);
    out["Level"] = ToJson(player.Level);
    out["Volume"] = ToJson(player.Volume);
    out["Music"] = ToJson(player.Music);
    out["LastMode"] = ToJson(player.LastMode);
    out["Slot"] = ToJson(player.Slot);
    out["Coins"] = ToJson(player.Coins);
    out["Bag"] = ToJson(player.Bag);
    out["Best"] = ToJson(player.Best);
}

TEST(JsonReader, AbsentMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    Player player;
    std::string error;
    // Null counts as absent, so Name stays "guest". A whole number is accepted for a float, and
    // 4.0 for an integer because it has no fraction. 9000000000 needs more than 32 bits, and the
    // empty object in Bag still yields an entry, {0, 0}.
    ASSERT_TRUE(ReadJsonText(R"({"Level": 7, "Unknown": [1, 2], "Name": null, "Coins": 9000000000,
                                 "LastMode": 2, "Volume": 1, "Slot": 4.0, "Bag": [{"Id": 11001, "Num": 5}, {}]})",
                             "Player", player, error))
        << error;
    EXPECT_EQ(player.Name, "guest");
    EXPECT_EQ(player.Level, 7);
    EXPECT_EQ(player.Volume, 1.0f);
    EXPECT_TRUE(player.Music);
    EXPECT_EQ(player.LastMode, Mode::Event);
    EXPECT_EQ(player.Slot, 4);
    EXPECT_EQ(player.Coins, 9000000000);
    EXPECT_EQ(player.Bag, (std::vector<Goods>{{11001, 5}, {0, 0}}));
}

TEST(JsonReader, WrongTypesAreReportedAndLeaveTheFieldAlone) {
    struct Case {
        const char* json;
        const char* path;
    };
    // The numbers are picked so that a plain cast would hide the error: 4294967296 is 2^32 and
    // would wrap to 0 in 32 bits, 300 would become 44 in a std::uint8_t and -1 would become 255.
    // 1e300 is beyond the range of float. In the Bag case the first entry is good, so the path has
    // to name the second, [1].
    const Case cases[] = {
        {R"({"Level": "3"})", "Player.Level"},        {R"({"Level": 3.5})", "Player.Level"},
        {R"({"Level": 1e10})", "Player.Level"},       {R"({"Level": 4294967296})", "Player.Level"},
        {R"({"Slot": 300})", "Player.Slot"},          {R"({"Slot": -1})", "Player.Slot"},
        {R"({"Volume": "loud"})", "Player.Volume"},   {R"({"Volume": 1e300})", "Player.Volume"},
        {R"({"Music": 1})", "Player.Music"},          {R"({"Name": 5})", "Player.Name"},
        {R"({"LastMode": "Event"})", "Player.LastMode"}, {R"({"Bag": {}})", "Player.Bag"},
        {R"({"Bag": [{"Id": 1}, {"Id": "x"}]})", "Player.Bag[1].Id"}, {R"({"Best": []})", "Player.Best"},
        {R"({"Best": {"Id": 5, "Num": true}})", "Player.Best.Num"}, {R"([1, 2])", "Player"},
    };
    Player defaults;
    // Bag and Best hold values the cases don't use, so a half-read list or nested record shows in
    // the final comparison.
    defaults.Bag = {{1, 1}};
    defaults.Best = {2, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const JsonParseResult parsed = ParseJson(c.json);
        ASSERT_TRUE(parsed.ok);
        Player player = defaults;
        // The reader is used directly, not through ReadJsonText, whose all-or-nothing rule would
        // hide a field changed by a failed read.
        JsonReader reader(parsed.value, "Player");
        ReadJson(reader, player);
        EXPECT_FALSE(reader.Ok());
        // One bad member gives exactly one error. The assertion stops the test here because the
        // next line reads entry 0.
        ASSERT_EQ(reader.Errors().size(), 1u) << reader.ErrorText();
        // rfind with position 0 can match only at the start, so a result of 0 means the message
        // begins with the path.
        EXPECT_EQ(reader.Errors()[0].rfind(std::string(c.path) + ": expected", 0), 0u) << reader.ErrorText();
        EXPECT_EQ(player, defaults) << "a bad member changes nothing, nested records and lists included";
    }
}

TEST(JsonReader, TextThatIsNotJsonFailsWithoutTouchingTheRecord) {
    Player player;
    player.Level = 42;
    std::string error;
    EXPECT_FALSE(ReadJsonText(R"({"Level": 7,)", "Player", player, error));
    EXPECT_EQ(error.rfind("Player: ", 0), 0u) << error;
    // This text is valid JSON and its Level is good; the wrong type of Name alone must keep the 7
    // from reaching the player.
    EXPECT_FALSE(ReadJsonText(R"({"Level": 7, "Name": 1})", "Player", player, error));
    EXPECT_EQ(player.Level, 42) << "the record changes only when all of it reads";
    EXPECT_FALSE(ParseJson("{} trailing").ok);
}

TEST(JsonWriter, WritesMembersInOrderAndRoundTrips) {
    Player player;
    player.Name = "蛇";
    // The text must be the short form of the float. Widened to double first, it would come out as
    // 0.10000000149011612.
    player.Volume = 0.1f;
    player.LastMode = Mode::Survival;
    player.Bag = {{11001, 3}};
    const std::string text = ToJsonText(ToJson(player));
    EXPECT_EQ(text,
              R"({"Name":"蛇","Level":1,"Volume":0.1,"Music":true,"LastMode":1,"Slot":0,"Coins":0,)"
              R"("Bag":[{"Id":11001,"Num":3}],"Best":{"Id":0,"Num":0}})");
    Player back;
    // Differs from the written Level of 1, which is also the default, so the round trip proves
    // that the member was really read.
    back.Level = 99;
    std::string error;
    ASSERT_TRUE(ReadJsonText(text, "Player", back, error)) << error;
    EXPECT_EQ(back, player);

    OrderedJson bad;
    // 0xC3 opens a two-byte UTF-8 sequence, but a space follows. The lone byte becomes U+FFFD,
    // written as EF BF BD, and the space is kept.
    bad["Name"] = std::string("bad \xC3 byte");
    EXPECT_EQ(ToJsonText(bad), "{\"Name\":\"bad \xEF\xBF\xBD byte\"}");
}

// A member-list record of every kind of field the direct text writer takes, and one it hands on.
struct Profile {
    bool Flag = false;
    int Level = 0;
    std::int64_t Time = 0;
    std::uint8_t Slot = 0;
    float Volume = 0.0f;
    double Seconds = 0.0;
    Mode LastMode = Mode::Classic;
    std::string Name;
    std::vector<int> Ids;
    std::vector<std::string> Tags;
    Goods Best;  // not a member-list record: written through ToJson

    // Self is deduced as const or non-const, so one list can serve a record that is read from and
    // one that is filled. It fixes both the names and their order in the text; a field left out
    // here is missing from both ways of writing.
    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("Flag", r.Flag);
        member("Level", r.Level);
        member("Time", r.Time);
        member("Slot", r.Slot);
        member("Volume", r.Volume);
        member("Seconds", r.Seconds);
        member("LastMode", r.LastMode);
        member("Name", r.Name);
        member("Ids", r.Ids);
        member("Tags", r.Tags);
        member("Best", r.Best);
    }
};
// The tree uses the same Members list as the direct writer, so the test below compares how values
// are formatted, not two lists of names.
void WriteJson(OrderedJson& out, const Profile& profile) { WriteMembers(out, profile); }

TEST(JsonTextWriter, WritesTheTextOfTheJsonTree) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // Applies a change to a default Profile, so each case states only the fields it is about.
    const auto with = [](auto change) {
        Profile profile;
        change(profile);
        return profile;
    };
    // Each case aims at a place where two writers could drift apart: integer limits, float against
    // double precision, exponents, escapes and malformed UTF-8. The zero-byte text is built with
    // its length of 12, since a plain literal would end at the zero.
    const Profile cases[] = {
        Profile{},
        with([](Profile& p) {
            p.Flag = true;
            // The literal 2147483648 does not fit a 32-bit int, so the smallest int is reached by
            // subtraction.
            p.Level = -2147483647 - 1;
            p.Time = std::numeric_limits<std::int64_t>::max();
            p.Slot = 255;
            p.LastMode = Mode::Event;
        }),
        with([](Profile& p) {
            p.Volume = 0.1f;
            p.Seconds = 1.0 / 3.0;
        }),
        with([](Profile& p) {
            p.Volume = 3.0e-7f;
            p.Seconds = 1.0e21;
        }),
        with([](Profile& p) {
            // 16777216 is 2^24, where float stops holding each whole number; the double is above
            // 2^53, so it is already rounded when stored.
            p.Volume = 16777216.0f;
            p.Seconds = 123456789012345678.0;
        }),
        with([](Profile& p) {
            // Negative zero equals zero in a comparison, so a shortcut for zero values could lose
            // the sign.
            p.Volume = -0.0f;
            p.Seconds = 0.0001;
        }),
        with([](Profile& p) {
            // JSON has no form for NaN or infinity, so the two writers must choose the same
            // substitute.
            p.Volume = std::numeric_limits<float>::quiet_NaN();
            p.Seconds = -kInfinity;
        }),
        with([](Profile& p) { p.Name = "quote \" back\\slash \b\f\n\r\t \x01\x1f \x7f end"; }),
        with([](Profile& p) { p.Name = std::string("nul \0 inside", 12); }),
        with([](Profile& p) { p.Name = "蛇 é 𝄞"; }),
        with([](Profile& p) { p.Name = "bad \xC3 byte"; }),        // cut short
        with([](Profile& p) { p.Name = "overlong \xC0\xAF"; }),   // overlong
        with([](Profile& p) { p.Name = "surrogate \xED\xA0\x80"; }),
        with([](Profile& p) { p.Name = "too high \xF4\x90\x80\x80"; }),
        with([](Profile& p) { p.Name = "ends in a lead \xE8\x9B"; }),
        with([](Profile& p) {
            p.Ids = {1, -2, 3};
            p.Tags = {"a", "", "b\"c"};
            p.Best = {11001, 3};
        }),
    };
    std::string text;
    for (const Profile& profile : cases) {
        // The writer appends, so without this the text of the earlier profiles would stay in
        // front.
        text.clear();
        AppendMembersJsonText(text, profile);
        // The tree's output is the reference, not a fixed text: a change of format in one writer
        // has to be made in the other as well.
        EXPECT_EQ(text, ToJsonText(ToJson(profile)));
    }
}

struct ReactionGroup {
    int Id = 0;
    int State = 0;
    int Value = 0;
    bool operator==(const ReactionGroup&) const = default;
};
void ReadJson(JsonReader& reader, ReactionGroup& group) {
    reader.Read("Id", group.Id);
    reader.Read("State", group.State);
    reader.Read("Value", group.Value);
}
void WriteJson(OrderedJson& out, const ReactionGroup& group) {
    out["Id"] = ToJson(group.Id);
    out["State"] = ToJson(group.State);
    out["Value"] = ToJson(group.Value);
}

using Groups = SerializableDictionary<int, ReactionGroup>;

TEST(SerializableDictionary, KeepsInsertionOrderAndRoundTrips) {
    Groups groups;
    EXPECT_TRUE(groups.Add(3, {3, 1, 0}));
    EXPECT_TRUE(groups.Add(1, {1, 0, 40}));
    EXPECT_FALSE(groups.Add(3, {3, 0, 0})) << "a present key is not added again";
    // Assigning through an absent key adds it at the end; the keys are now 3, 1, 2.
    groups[2] = {2, 0, 5};
    // Setting a present key replaces the value and keeps its place.
    groups.Set(1, {1, 1, 50});
    EXPECT_TRUE(groups.Remove(3));
    EXPECT_FALSE(groups.Remove(3));
    // After its removal key 3 counts as new and goes to the end, which gives the saved order 1, 2,
    // 3.
    groups.Set(3, {3, 0, 1});
    ASSERT_NE(groups.Find(2), nullptr);
    // Find points at the stored value, so this turns the 5 into the 6 expected below.
    groups.Find(2)->Value += 1;
    ReactionGroup found;
    EXPECT_TRUE(groups.TryGetValue(2, found));
    EXPECT_EQ(found.Value, 6);
    EXPECT_FALSE(groups.ContainsKey(9));

    const std::string text = ToJsonText(ToJson(groups));
    EXPECT_EQ(text, R"({"m_keys":[1,2,3],"m_values":[{"Id":1,"State":1,"Value":50},)"
                    R"({"Id":2,"State":0,"Value":6},{"Id":3,"State":0,"Value":1}]})");
    Groups back;
    std::string error;
    ASSERT_TRUE(ReadJsonText(text, "ReactionGroupData", back, error)) << error;
    EXPECT_EQ(back.Keys(), groups.Keys());
    EXPECT_EQ(back.Values(), groups.Values());
    // Looks a key up in the restored dictionary, which equal lists alone would not prove to work.
    EXPECT_EQ(back.Find(3)->Value, 1);
}

TEST(SerializableDictionary, BadSavedFormsAreErrorsAndChangeNothing) {
    // In order: lists of different length, one list without the other (twice), a list that is no
    // list, a bad key, a bad field inside a value, a repeated key, and a top level that is not an
    // object.
    const char* cases[] = {
        R"({"m_keys": [1, 2], "m_values": [{"Id": 1}]})",
        R"({"m_keys": [1]})",
        R"({"m_values": [{"Id": 1}]})",
        R"({"m_keys": 1, "m_values": [{"Id": 1}]})",
        R"({"m_keys": ["one"], "m_values": [{"Id": 1}]})",
        R"({"m_keys": [1], "m_values": [{"Id": "one"}]})",
        R"({"m_keys": [1, 1], "m_values": [{}, {}]})",
        R"([1, 2])",
    };
    for (const char* json : cases) {
        Groups groups;
        // An entry made beforehand shows that a failed read neither clears the dictionary nor adds
        // to it.
        groups.Add(7, {7, 1, 1});
        std::string error;
        EXPECT_FALSE(ReadJsonText(json, "ReactionGroupData", groups, error)) << json;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(groups.Keys(), std::vector<int>{7}) << json;
    }
    Groups groups;
    groups.Add(7, {7, 1, 1});
    std::string error;
    // Both lists absent is treated like any absent member, unlike one absent list, which is an
    // error above.
    EXPECT_TRUE(ReadJsonText(R"({"other": 1})", "ReactionGroupData", groups, error)) << "no lists: kept as it was";
    EXPECT_EQ(groups.Count(), 1u);
}

}  // namespace
}  // namespace appfw
