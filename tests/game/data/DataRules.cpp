// The data rules by area. Each names the table, the row and the column of what it finds, so that a bad
// edit of a table fails the data check with a line that says where to look.
#include "tests/game/data/DataRules.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <utility>

#include "framework/datatable/CellRules.h"
#include "game/data/DataRowTypes.h"
#include "runtime/appfw/json/Json.h"

namespace qk::main::testing {
namespace {

template <class Row>
std::string TableName() {
    return std::string(Row::Schema.Name);
}

// Target is named by the caller and Row is deduced. The finding points at the row that holds the
// id, as in "99 is not a SnakeBodyColorInfo Id", and not at the table where the id is missing.
template <class Target, class Row>
void ExpectReference(const ShippedTables& tables, Findings& findings, const Row& row, std::string_view column, int id) {
    if (!tables.Find<Target>(id)) {
        findings.Add(row, column, std::to_string(id) + " is not a " + TableName<Target>() + " Id");
    }
}

// Both ends of a range count, so {11009, 11009} asks for a single row. Each missing id is its own
// finding, made against the table because there is no row to point at.
template <class Row>
void ExpectIds(const ShippedTables& tables, Findings& findings, std::initializer_list<std::pair<int, int>> ranges,
               std::string_view why) {
    for (const auto& [first, last] : ranges) {
        for (int id = first; id <= last; ++id) {
            if (!tables.Find<Row>(id)) {
                findings.AddTable<Row>("no row " + std::to_string(id) + " (" + std::string(why) + ")");
            }
        }
    }
}

// The row at position i must have Id i + 1, so the order in the file matters as well as the set of
// ids.
template <class Row>
void ExpectIdsFromOne(const std::vector<const Row*>& rows, Findings& findings) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->Id() != static_cast<int>(i + 1)) {
            findings.Add(*rows[i], "Id", "ids must run 1, 2, 3, ... in file order without gaps");
            // Stops at the first mismatch: after ids 1, 2, 4 the rows that follow would be off as
            // well and only repeat the message.
            return;
        }
    }
}

template <class Row>
void ExpectNotEmpty(const std::vector<const Row*>& rows, Findings& findings, std::string_view why) {
    if (rows.empty()) findings.AddTable<Row>("has no rows (" + std::string(why) + ")");
}

// Weights that a draw takes: none negative, and more than zero in all.
template <class Row>
void ExpectWeights(const Row& row, std::string_view column, const std::vector<int>& weights, Findings& findings) {
    // Checked apart from the sum, because a list such as 5, -2 has a negative weight but still
    // sums to 3.
    if (std::any_of(weights.begin(), weights.end(), [](int w) { return w < 0; })) {
        findings.Add(row, column, "a weight is negative");
    }
    // The 0LL start makes the sum a long long, so large int weights cannot overflow it. An empty
    // list sums to 0 and is reported here too.
    if (std::accumulate(weights.begin(), weights.end(), 0LL) <= 0) findings.Add(row, column, "the weights sum to 0");
}
template <class Row, class WeightOf>
void ExpectTableWeights(const std::vector<const Row*>& rows, std::string_view column, Findings& findings,
                        WeightOf weightOf) {
    // Here each row carries one weight and the draw picks a row, so the sum runs down the column.
    // It is a long long for the same reason as above.
    long long sum = 0;
    for (const Row* row : rows) {
        if (weightOf(*row) < 0) findings.Add(*row, column, "the weight is negative");
        sum += weightOf(*row);
    }
    // This also reports an empty table, whose sum stays 0.
    if (sum <= 0) findings.AddTable<Row>(std::string(column) + " sums to 0 over the rows: a draw would find no row");
}

// The pieces are views into the given text, which must outlive them. A text with n bars gives n +
// 1 pieces, empty ones included, so an empty cell counts as one piece and not as none.
std::vector<std::string_view> SplitAtBars(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t bar = text.find('|', start);
        pieces.push_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) return pieces;
        start = bar + 1;
    }
}

// One entry of a reward list: the goods Id and how many of it are given.
struct GoodsItem {
    int Gid = 0;
    int Nums = 0;
};

// A reward-list cell as the goods service reads it: doubled double quotes made single, then a JSON
// array of {"gid", "nums"} objects.
bool ReadRewardList(std::string text, std::vector<GoodsItem>& items) {
    // Removes one quote of the pair and searches on behind the one it kept, so that a kept quote
    // is not paired again: four quotes in a row become two, and ""gid"" becomes "gid". The text is
    // taken by value because it is edited here.
    for (std::size_t at = text.find("\"\""); at != std::string::npos; at = text.find("\"\"", at + 1)) text.erase(at, 1);
    const appfw::JsonParseResult parsed = appfw::ParseJson(text);
    if (!parsed.ok || !parsed.value.is_array()) return false;
    for (const appfw::JsonValue& item : parsed.value) {
        // The order matters: the value must be an object before its keys are looked for, and a key
        // must be there before its type is asked. A quoted number or a fraction is no integer and
        // makes the whole list unreadable.
        if (!item.is_object() || !item.contains("gid") || !item.contains("nums") || !item["gid"].is_number_integer() ||
            !item["nums"].is_number_integer()) {
            // Items read before the bad one stay in the vector, so callers must not use it after a
            // false result; both callers below return at once.
            return false;
        }
        items.push_back({item["gid"].get<int>(), item["nums"].get<int>()});
    }
    return true;
}

enum class Read { Always, WhenSet };  // whether a screen or draw reads the list, or nobody does

template <class Row>
void ExpectRewardList(const ShippedTables& tables, Findings& findings, const Row& row, std::string_view column,
                      const std::string& text, Read read) {
    // Lets only a truly empty cell pass. Under Always an empty cell goes on to the parser and is
    // reported as no reward list.
    if (text.empty() && read == Read::WhenSet) return;
    std::vector<GoodsItem> items;
    if (!ReadRewardList(text, items)) return findings.Add(row, column, "'" + text + "' is not a reward list");
    // Catches "[]", which parses but holds nothing. Under WhenSet the same text passes without a
    // finding.
    if (items.empty() && read == Read::Always) findings.Add(row, column, "the reward list is empty but is read");
    for (const GoodsItem& item : items) {
        // Each item is checked by itself, so one list can give several findings: an unknown goods
        // Id, a count of 0 or less, or both for the same item.
        ExpectReference<QKGoodsInfo>(tables, findings, row, column, item.Gid);
        if (item.Nums <= 0) findings.Add(row, column, "goods " + std::to_string(item.Gid) + " has a count below 1");
    }
}

// The goods kind of a reward list's first item, 0 when there is none.
int FirstGoodsType(const ShippedTables& tables, const std::string& text) {
    // Reports nothing itself. An unreadable list, an empty one and an unknown goods Id all give 0,
    // which matches no kind; the caller has already run ExpectRewardList on the same cell, and
    // that names the fault.
    std::vector<GoodsItem> items;
    if (!ReadRewardList(text, items) || items.empty()) return 0;
    const QKGoodsInfo* goods = tables.Find<QKGoodsInfo>(items.front().Gid);
    return goods ? goods->Type() : 0;
}

// Uses the framework's own cell reader, so the rules accept the same spellings of an integer as
// that reader does; the value itself is dropped.
bool ReadsAsInteger(const std::string& text) {
    int value = 0;
    return qk::ReadIntegerCell(text, value);
}

}  // namespace

// Each finding ends with a line end and no findings give an empty text. The tests compare this
// text as a whole, so its form is part of what they expect.
std::string Findings::Text() const {
    std::string text;
    for (const std::string& line : m_Lines) text += line + "\n";
    return text;
}

// Goods come first, since the reward lists checked after them refer to goods Ids. The later blocks
// each cover one table and do not depend on each other's results.
void CheckGoodsAndRewards(const ShippedTables& tables, Findings& findings) {
    ExpectIds<QKGoodsInfo>(tables, findings,
                           {{11001, 11004},
                            {11006, 11007},
                            {11009, 11009},
                            {11011, 11011},
                            {11014, 11014},
                            {12001, 12002},
                            {12004, 12006},
                            {13001, 13001}},
                           "named by the game");
    for (const QKGoodsInfo* goods : tables.Rows<QKGoodsInfo>()) {
        // The wheel rule below relies on these kinds: it looks up a skin for 2 and a face for 3.
        if (goods->Type() < 1 || goods->Type() > 3) findings.Add(*goods, "Type", "not 1, 2 or 3");
    }

    for (const QKActivityInfo* row : tables.Rows<QKActivityInfo>()) {
        ExpectRewardList(tables, findings, *row, "RewardData", row->RewardData(), Read::Always);
    }
    for (const QKOnLineTakInfo* row : tables.Rows<QKOnLineTakInfo>()) {
        ExpectRewardList(tables, findings, *row, "Reward", row->Reward(), Read::Always);
    }
    for (const QKRankInfo* row : tables.Rows<QKRankInfo>()) {
        ExpectRewardList(tables, findings, *row, "OrdinaryReward", row->OrdinaryReward(), Read::Always);
    }
    for (const QKTaskInfo* row : tables.Rows<QKTaskInfo>()) {
        ExpectRewardList(tables, findings, *row, "Reward", row->Reward(), Read::Always);
        // CommonReward and SeniorReward may be left empty, unlike Reward; once filled in, they
        // must be valid lists like any other.
        ExpectRewardList(tables, findings, *row, "CommonReward", row->CommonReward(), Read::WhenSet);
        ExpectRewardList(tables, findings, *row, "SeniorReward", row->SeniorReward(), Read::WhenSet);
    }
    for (const QKTaskSystemInfo* row : tables.Rows<QKTaskSystemInfo>()) {
        ExpectRewardList(tables, findings, *row, "Reward", row->Reward(), Read::Always);
        ExpectRewardList(tables, findings, *row, "ProReward", row->ProReward(), Read::WhenSet);
    }

    const auto wheel = tables.Rows<QKLuckyWheelInfo>();
    if (wheel.size() != 8) findings.AddTable<QKLuckyWheelInfo>("the wheel has 8 slots, one row each");
    for (const QKLuckyWheelInfo* row : wheel) {
        ExpectRewardList(tables, findings, *row, "RewardData1", row->RewardData1(), Read::Always);
        ExpectRewardList(tables, findings, *row, "RewardData2", row->RewardData2(), Read::Always);
        ExpectRewardList(tables, findings, *row, "DoubleRewardData", row->DoubleRewardData(), Read::Always);
        // The kind of the first item of RewardData1 decides which table CorrespondingId points
        // into. For any other kind the column is not checked.
        const int prizeType = FirstGoodsType(tables, row->RewardData1());
        if (prizeType == 2) {
            ExpectReference<QKSkinInfo>(tables, findings, *row, "CorrespondingId", row->CorrespondingId());
        }
        if (prizeType == 3) {
            ExpectReference<QKFaceInfo>(tables, findings, *row, "CorrespondingId", row->CorrespondingId());
        }
    }
    // The two weight columns are judged separately, because a good sum in one does not help a draw
    // over the other.
    ExpectTableWeights(wheel, "Weight1", findings, [](const QKLuckyWheelInfo& r) { return r.Weight1(); });
    ExpectTableWeights(wheel, "Weight2", findings, [](const QKLuckyWheelInfo& r) { return r.Weight2(); });

    ExpectIds<QKShopInfo>(tables, findings, {{1, 9}}, "item pack, coin packs, free gift, holiday pack");
    const auto shop = tables.Rows<QKShopInfo>();
    // Any row may carry this FormId; the rule does not tie it to a particular Id.
    if (std::none_of(shop.begin(), shop.end(), [](const QKShopInfo* r) { return r->FormId() == 139; })) {
        findings.AddTable<QKShopInfo>("no row with FormId 139 (the holiday pack)");
    }

    ExpectIds<QKSignInInfo>(tables, findings, {{1, 7}}, "the first week, which later weeks fall back to");
    for (const QKSignInInfo* row : tables.Rows<QKSignInInfo>()) {
        // A value of 0 or less means that the day gives no skin, so there is nothing to look up.
        if (row->Skin() > 0) ExpectReference<QKSkinInfo>(tables, findings, *row, "Skin", row->Skin());
    }

    const auto steps = tables.Rows<QKOnLineTakInfo>();
    ExpectNotEmpty(steps, findings, "each day starts at the first step");
    // Starts at the second row, as each is compared with the one before it; an empty or one-row
    // table skips the loop. Ids must follow each other without gaps, and OnLineTime must strictly
    // rise, so an equal time is a finding too.
    for (std::size_t i = 1; i < steps.size(); ++i) {
        if (steps[i]->Id() != steps[i - 1]->Id() + 1) findings.Add(*steps[i], "Id", "steps go on at Id + 1");
        if (steps[i]->OnLineTime() <= steps[i - 1]->OnLineTime()) {
            findings.Add(*steps[i], "OnLineTime", "does not rise");
        }
    }

    for (const int id : {1003, 1004}) {
        const QKParamInfo* param = tables.Find<QKParamInfo>(id);
        int value = 0;
        if (!param) findings.AddTable<QKParamInfo>("no row " + std::to_string(id));
        // The null test keeps a missing row from being read here; it has just been reported by the
        // line above.
        if (param && !param->TryGetInt(value)) {
            findings.Add(*param, "Value", "'" + param->Value() + "' is not an integer");
        }
    }
}

// Covers the tables that a match draws on: entities, power-ups, foods, maps, AI snakes, survival
// stages, names and sounds. The list of AI types is read once and its size reused, because the
// weight lists must match it in length.
void CheckBattle(const ShippedTables& tables, Findings& findings) {
    ExpectIds<QKEntityInfo>(tables, findings,
                            {{1001, 1001}, {3001, 3002}, {4001, 4002}, {7100, 7102}, {8001, 8002}, {10001, 10002}},
                            "entity types the game shows");
    for (const QKEntityInfo* row : tables.Rows<QKEntityInfo>()) {
        if (row->AssetName().empty()) findings.Add(*row, "AssetName", "empty");
    }

    const auto props = tables.Rows<QKPropInfo>();
    ExpectIds<QKPropInfo>(tables, findings, {{1, 7}}, "the power-up ids");
    // Three is the least that leaves something to draw: without the last row and, in survival, the
    // second, exactly one remains.
    if (props.size() < 3) {
        findings.AddTable<QKPropInfo>("map buffs draw rows but never the last or (in survival) the second");
    }
    // The position counts here and not only the Id, because the draw leaves out whichever row is
    // last. Adding a power-up below the coin would change what is left out.
    if (!props.empty() && props.back()->Id() != 7) {
        findings.Add(*props.back(), "Id", "the coin (7) must be the last row");
    }
    for (const QKPropInfo* row : props) {
        // A duration of 0 is allowed; only values below it are reported.
        if (row->Duration() < 0) findings.Add(*row, "Duration", "negative");
    }
    ExpectIds<QKCultivateInfo>(tables, findings, {{1, 10}}, "upgrade levels");

    const auto foods = tables.Rows<QKFoodInfo>();
    // Set 5 is not in this list, so a table without rows of that set passes.
    for (const int set : {0, 1, 2, 3, 4, 6}) {
        if (std::none_of(foods.begin(), foods.end(), [set](const QKFoodInfo* f) { return f->Type() == set; })) {
            findings.AddTable<QKFoodInfo>("food set " + std::to_string(set) +
                                          " has no rows, yet the settings offer it");
        }
    }
    // First and Last are both included: 77 to 86 are ten foods of set 6, and the other two ranges
    // hold nineteen foods each.
    const struct { int First, Last, Set; } eventFoods[] = {{77, 86, 6}, {87, 105, 3}, {106, 124, 4}};
    for (const auto& range : eventFoods) {
        ExpectIds<QKFoodInfo>(tables, findings, {{range.First, range.Last}}, "event foods");
        for (int id = range.First; id <= range.Last; ++id) {
            const QKFoodInfo* food = tables.Find<QKFoodInfo>(id);
            // A missing food was reported by ExpectIds just above, so the null test only skips it
            // here.
            if (food && food->Type() != range.Set) {
                findings.Add(*food, "Type", "event food of set " + std::to_string(range.Set));
            }
        }
    }
    ExpectIds<QKMapItemInfo>(tables, findings, {{2, 2}, {9, 9}, {11, 14}}, "maps named by the game");

    const auto aiTypes = tables.Rows<QKAItypeInfo>();
    ExpectNotEmpty(aiTypes, findings, "AI snakes draw their type from it");
    ExpectTableWeights(aiTypes, "Weight0", findings, [](const QKAItypeInfo& r) { return r.Weight0(); });
    ExpectTableWeights(aiTypes, "WeightTeam", findings, [](const QKAItypeInfo& r) { return r.WeightTeam(); });
    for (const QKAItypeInfo* row : aiTypes) {
        // Equal distances pass; only an AcceleratDis above AvoidDis is reported.
        if (row->AcceleratDis() > row->AvoidDis()) findings.Add(*row, "AcceleratDis", "larger than AvoidDis");
        if (row->FindInterval() <= 0) findings.Add(*row, "FindInterval", "updates between scans must be above 0");
        if (row->DodgeInterval() <= 0) findings.Add(*row, "DodgeInterval", "updates between checks must be above 0");
    }

    const auto bands = tables.Rows<QKTestAIInfo>();
    // Goes through the whole table once per mode and compares a band only with the last one of the
    // same mode, so rows of different modes may be mixed in the file. Within a mode the scores
    // must strictly rise: 0, 100, 100 reports the third row.
    for (int mode = 1; mode <= 6; ++mode) {
        const QKTestAIInfo* previous = nullptr;
        for (const QKTestAIInfo* row : bands) {
            if (row->GameMode() != mode) continue;
            if (previous && row->Score() <= previous->Score()) {
                findings.Add(*row, "Score", "not above the mode's band before");
            }
            previous = row;
        }
        // previous is still null only when no row had this mode.
        if (!previous) findings.AddTable<QKTestAIInfo>("game mode " + std::to_string(mode) + " has no score band");
    }
    for (const QKTestAIInfo* row : bands) {
        ExpectWeights(*row, "AiTypeWeight", row->AiTypeWeight(), findings);
        // A list of the wrong length is reported even if its sum is fine. Adding a row to the AI
        // type table therefore means adding a weight to each of these lists, and to the RankAI
        // lists that CheckProgression compares with the same count.
        if (row->AiTypeWeight().size() != aiTypes.size()) findings.Add(*row, "AiTypeWeight", "one weight per AI type");
    }

    const auto stages = tables.Rows<QKSurvivalGameInfo>();
    ExpectIdsFromOne(stages, findings);
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const QKSurvivalGameInfo& stage = *stages[i];
        // Width and Height share one finding under the Width column, so look at both when it
        // appears.
        if (stage.Width() <= 0 || stage.Height() <= 0) findings.Add(stage, "Width", "the area must be above 0");
        // Together these demand 0 <= MinAiReduce < MaxAiReduce, so MaxAiReduce has to be at least
        // 1.
        if (stage.MinAiReduce() < 0 || stage.MinAiReduce() >= stage.MaxAiReduce()) {
            findings.Add(stage, "MinAiReduce", "must be at least 0 and below MaxAiReduce");
        }
        // The first stage has nothing before it; the checks above apply to it, the comparisons
        // below do not.
        if (i == 0) continue;
        const QKSurvivalGameInfo& before = *stages[i - 1];
        // The area may stay the same or shrink from stage to stage, in each direction by itself: a
        // smaller width does not make up for a larger height.
        if (stage.Width() > before.Width() || stage.Height() > before.Height()) findings.Add(stage, "Width", "grows");
        if (stage.TargetAiNum() > before.TargetAiNum()) findings.Add(stage, "TargetAiNum", "grows");
    }

    const auto names = tables.Rows<QKNameInfo>();
    ExpectNotEmpty(names, findings, "opponents draw a name from it");
    for (const QKNameInfo* row : names) {
        if (row->Name().empty()) findings.Add(*row, "Name", "empty");
    }

    ExpectIds<QKMusicInfo>(tables, findings, {{1000, 1001}}, "home, battle and event music");
    ExpectIds<QKSoundInfo>(tables, findings,
                           {{100, 100}, {102, 103}, {106, 107}, {109, 109}, {111, 113}, {201, 203}, {206, 206}},
                           "sounds the game plays");
    // Takes any row type, as music and sound rows are different classes. The file is read in full,
    // but only whether the read succeeds counts; the content is not examined.
    const auto expectSoundFile = [&findings](const auto& row, const std::string& assetName) {
        std::string content;
        if (!ReadAssetFile("Assets/GameMain/QKResources/Sounds/" + assetName + ".ogg", content)) {
            findings.Add(row, "AssetName", "no sound file Sounds/" + assetName + ".ogg");
        }
    };
    for (const QKMusicInfo* row : tables.Rows<QKMusicInfo>()) expectSoundFile(*row, row->AssetName());
    for (const QKSoundInfo* row : tables.Rows<QKSoundInfo>()) {
        expectSoundFile(*row, row->AssetName());
        // Both ends are allowed, 0 as well as 256.
        if (row->Priority() < 0 || row->Priority() > 256) findings.Add(*row, "Priority", "outside 0 to 256");
    }
}

void CheckLooks(const ShippedTables& tables, Findings& findings) {
    ExpectIds<QKSnakeBodyColorInfo>(tables, findings, {{20, 20}, {39, 39}}, "colours named by the game");
    for (const QKCustomizeInfo* row : tables.Rows<QKCustomizeInfo>()) {
        // A row of this table has no separate colour column: its own Id is the colour's Id.
        ExpectReference<QKSnakeBodyColorInfo>(tables, findings, *row, "Id", row->Id());
    }

    const auto skins = tables.Rows<QKSkinInfo>();
    ExpectIds<QKSkinInfo>(tables, findings, {{1, 50}, {84, 84}, {90, 90}, {99, 99}, {112, 116}},
                          "skins named by the game");
    // Finds the first free skin in file order, not the one with the lowest Id. Placing another row
    // with CostType 0 above skin 1 breaks the rule even though skin 1 itself has not changed.
    const auto firstFree =
        std::find_if(skins.begin(), skins.end(), [](const QKSkinInfo* s) { return s->CostType() == 0; });
    // The test for the end must come first, because the iterator cannot be read when no skin is
    // free.
    if (firstFree == skins.end() || (*firstFree)->Id() != 1) {
        findings.AddTable<QKSkinInfo>("skin 1 must be the first row with CostType 0 (worn by new players)");
    }
    for (const QKSkinInfo* skin : skins) {
        if (skin->IconAsset().empty()) findings.Add(*skin, "IconAsset", "no body colour");
        // Each colour of the list is looked up by itself: for "1,99" the 1 passes and only the 99
        // is reported.
        for (const int colour : skin->IconAsset()) {
            ExpectReference<QKSnakeBodyColorInfo>(tables, findings, *skin, "IconAsset", colour);
        }
        // Stays null when the skin names no expression, or names one that does not exist; the tail
        // rule then treats the skin as having no tail.
        const QKNewExpressionInfo* head = nullptr;
        if (skin->ExpressionID() > 0) {
            ExpectReference<QKNewExpressionInfo>(tables, findings, *skin, "ExpressionID", skin->ExpressionID());
            head = tables.Find<QKNewExpressionInfo>(skin->ExpressionID());
        }
        // Wrong in both directions: HasTail set without a head that has a TailPath, and a head
        // with a TailPath while HasTail is off.
        if (skin->HasTail() != (head && !head->TailPath().empty())) {
            findings.Add(*skin, "HasTail", "must be true exactly when the skin's expression head has a TailPath");
        }
        if (skin->CostType() < 0 || skin->CostType() > 7) findings.Add(*skin, "CostType", "outside 0 to 7");
        if (skin->Cost() < 0) findings.Add(*skin, "Cost", "negative");
        // Skins and faces must not share an Id. As the faces 101 to 110 are required below, no
        // skin may take one of those numbers.
        if (tables.Find<QKFaceInfo>(skin->Id())) findings.Add(*skin, "Id", "also a face id");
    }
    for (int id = 21; id <= 32; ++id) {
        const QKSkinInfo* skin = tables.Find<QKSkinInfo>(id);
        // Skin 28 is exempt, and so are skins with a CostType above 3. A missing skin is passed
        // over, because the range 1 to 50 above has already reported it.
        if (id != 28 && skin && !skin->TryUse() && skin->CostType() <= 3) {
            findings.Add(*skin, "TryUse", "a trial-offer skin must allow a trial");
        }
    }

    ExpectIds<QKFaceInfo>(tables, findings, {{101, 110}}, "the faces");
    const QKFaceInfo* firstFace = tables.Find<QKFaceInfo>(101);
    if (firstFace && firstFace->Cost() != 0) findings.Add(*firstFace, "Cost", "face 101 is owned by new players");
    for (const QKFaceInfo* face : tables.Rows<QKFaceInfo>()) {
        // Faces name no expression in a column of their own; the head is the expression row with
        // the same Id as the face.
        ExpectReference<QKNewExpressionInfo>(tables, findings, *face, "Id", face->Id());
        const QKNewExpressionInfo* head = tables.Find<QKNewExpressionInfo>(face->Id());
        if (head && !head->TailPath().empty()) findings.Add(*face, "Id", "a face's expression head has no tail");
        const auto icons = SplitAtBars(face->IconName());
        const auto models = SplitAtBars(face->ModelIds());
        // Stricter than the row class, which copes with other counts: QKFaceInfo shows at most six
        // variants and gives 0 for an id it cannot read. Shipped data must not depend on that.
        if (icons.size() != 6) findings.Add(*face, "IconName", "six icon names");
        // Compared with the number of icons and not with six, so five icons with five ids give
        // only the finding on IconName.
        if (models.size() != icons.size()) findings.Add(*face, "ModelIds", "one per icon name");
        for (const std::string_view model : models) {
            if (!ReadsAsInteger(std::string(model))) {
                findings.Add(*face, "ModelIds", "'" + std::string(model) + "' is not an integer");
            }
        }
    }

    for (const QKNewExpressionInfo* head : tables.Rows<QKNewExpressionInfo>()) {
        // The search is case-sensitive and accepts the word anywhere in the path. The tail path
        // follows the same rule, but may also be empty.
        if (head->FacePath().find("Snake") == std::string::npos) findings.Add(*head, "FacePath", "has no \"Snake\"");
        if (!head->TailPath().empty() && head->TailPath().find("Snake") == std::string::npos) {
            findings.Add(*head, "TailPath", "has no \"Snake\"");
        }
        // Pairs each column name with a pointer to the row's own list, so one check serves both
        // columns without copying them. A list with no names at all passes; only an empty name
        // among them is reported.
        for (const auto& [column, names] : {std::pair{"Dead", &head->Dead()}, std::pair{"Kill", &head->Kill()}}) {
            if (std::any_of(names->begin(), names->end(), [](const std::string& n) { return n.empty(); })) {
                findings.Add(*head, column, "an empty animation name could be drawn");
            }
        }
    }

    ExpectIds<QKStaticFaceInfo>(tables, findings, {{1, 69}, {101, 160}}, "eyes and mouths drawn by AI snakes");
    for (const QKStaticFaceInfo* part : tables.Rows<QKStaticFaceInfo>()) {
        // The split is at 100 for all rows, also for Ids outside the two required ranges: an Id of
        // 75 would still have to be part 0.
        if (part->Part() != (part->Id() < 100 ? 0 : 1)) {
            findings.Add(*part, "Part", "eyes 1-69 are 0, mouths 101-160 are 1");
        }
    }
    // By the ranges above, 11 is an eye and 115 a mouth, so there is one free default of each. If
    // either is missing, ExpectIds has reported it.
    for (const int id : {11, 115}) {
        const QKStaticFaceInfo* part = tables.Find<QKStaticFaceInfo>(id);
        if (part && part->Cost() != 0) findings.Add(*part, "Cost", "a default part is free");
    }

    const QKReactionGroupInfo* firstGroup = tables.Find<QKReactionGroupInfo>(1);
    // A missing group 1 and one that costs something give the same finding, made against the table
    // because there may be no row to name.
    if (!firstGroup || firstGroup->CostType() != 0) {
        findings.AddTable<QKReactionGroupInfo>("group 1 is the free default");
    }
    for (const QKReactionGroupInfo* group : tables.Rows<QKReactionGroupInfo>()) {
        if (group->CostType() < 0 || group->CostType() > 2) findings.Add(*group, "CostType", "outside 0 to 2");
    }
    ExpectIds<QKReactionInfo>(tables, findings, {{1, 1}}, "the default reaction");
}

void CheckProgression(const ShippedTables& tables, Findings& findings) {
    const auto tasks = tables.Rows<QKTaskInfo>();
    ExpectIdsFromOne(tasks, findings);
    // With five such rows, at least three are still left to draw after the first and last are
    // skipped.
    if (std::count_if(tasks.begin(), tasks.end(), [](const QKTaskInfo* t) { return t->ActivityId() == 0; }) < 5) {
        findings.AddTable<QKTaskInfo>("fewer than five rows with ActivityId 0 (the draw skips the first and last row)");
    }

    // Holds the row just before in the file, whatever its chain. Targets are compared only when
    // both rows have the same TaskType, so the levels of a chain must stand together and in order
    // for the rule to cover them.
    const QKTaskSystemInfo* previous = nullptr;
    for (const QKTaskSystemInfo* level : tables.Rows<QKTaskSystemInfo>()) {
        ExpectReference<QKPlayerDataInfo>(tables, findings, *level, "PlayerDataId", level->PlayerDataId());
        if (level->SystemType() != 1) findings.Add(*level, "SystemType", "not 1");
        // Integer division drops the level: Id 203 is level 3 of chain 2, as 203 / 100 = 2.
        if (level->Id() / 100 != level->TaskType()) findings.Add(*level, "TaskType", "ids are chain x 100 + level");
        // The key is stored as text, so a non-numeric value would load without complaint and is
        // only caught here.
        if (!ReadsAsInteger(level->TaskNameKey())) findings.Add(*level, "TaskNameKey", "not a decimal integer");
        if (level->Popup() < 1 || level->Popup() > 3) findings.Add(*level, "Popup", "outside 1 to 3");
        if (previous && previous->TaskType() == level->TaskType() && level->TaskTarget() <= previous->TaskTarget()) {
            findings.Add(*level, "TaskTarget", "does not rise within its chain");
        }
        previous = level;
    }

    ExpectIds<QKPlayerDataInfo>(tables, findings, {{1, 14}}, "the statistics");
    for (const QKPlayerDataInfo* counter : tables.Rows<QKPlayerDataInfo>()) {
        // With this rule either number finds the same statistic; a row whose two numbers differ is
        // reported.
        if (counter->DataType() != counter->Id()) findings.Add(*counter, "DataType", "equal to the Id");
        if (counter->SaveType() < 1 || counter->SaveType() > 4) findings.Add(*counter, "SaveType", "outside 1 to 4");
    }

    const auto ranks = tables.Rows<QKRankInfo>();
    // Taken from the AI type table, so that the RankAI lists below are checked against the real
    // number of types and not a fixed one.
    const std::size_t aiTypes = tables.Rows<QKAItypeInfo>().size();
    ExpectIds<QKRankInfo>(tables, findings, {{1, 5}}, "the league ranks");
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        const QKRankInfo& rank = *ranks[i];
        if (rank.RankLevel() != rank.Id()) findings.Add(rank, "RankLevel", "equal to the Id");
        if (rank.RankScore() >= rank.RankMaxScore()) findings.Add(rank, "RankScore", "not below RankMaxScore");
        if (rank.StartMinScore() >= rank.StartMaxScore()) {
            findings.Add(rank, "StartMinScore", "not below StartMaxScore");
        }
        if (rank.AddMinScore() >= rank.AddMaxScore()) findings.Add(rank, "AddMinScore", "not below AddMaxScore");
        // The ranks must join without gap or overlap: if one ends at 1000, the next starts at
        // 1000. The rank below is the previous row, so the file has to list the ranks in rising
        // order.
        if (i > 0 && rank.RankScore() != ranks[i - 1]->RankMaxScore()) {
            findings.Add(rank, "RankScore", "must equal the RankMaxScore of the rank below");
        }
        // Only stages 1 to 5 have lists of their own. RankAI gives the nearest of them for other
        // stages, so going further would check the same list twice.
        for (int stage = 1; stage <= 5; ++stage) {
            const std::string column = "RankAI" + std::to_string(stage);
            ExpectWeights(rank, column, rank.RankAI(stage), findings);
            if (rank.RankAI(stage).size() != aiTypes) findings.Add(rank, column, "one weight per AI type");
        }
    }
    if (const QKRankInfo* seasonRank = tables.Find<QKRankInfo>(3)) {
        if (SplitAtBars(seasonRank->AdvancedReward()).size() != 3) {
            findings.Add(*seasonRank, "AdvancedReward", "three season skins");
        }
        for (int season = 0; season < 3; ++season) {
            // SeasonRewardSkin gives 0 for a piece that it cannot read, and that 0 is looked up
            // like any other Id, so a mistyped skin number is reported here as well.
            ExpectReference<QKSkinInfo>(tables, findings, *seasonRank, "AdvancedReward",
                                        seasonRank->SeasonRewardSkin(season));
        }
    }

    // A set, because repeated names do not help: forty rows that share twenty names count as
    // twenty. At least 31 different names are needed.
    std::set<std::string> opponentNames;
    for (const QKRankingForm* row : tables.Rows<QKRankingForm>()) {
        opponentNames.insert(row->Name());
        if (row->Icon().empty()) findings.Add(*row, "Icon", "empty");
    }
    if (opponentNames.size() <= 30) findings.AddTable<QKRankingForm>("30 or fewer distinct names for the league");

    ExpectNotEmpty(tables.Rows<QKQuestionnaireInfo>(), findings, "the questionnaire shows them");
    for (const QKUnlockFormInfo* row : tables.Rows<QKUnlockFormInfo>()) {
        ExpectReference<QKUIFormInfo>(tables, findings, *row, "FormId", row->FormId());
    }
}

void CheckEvent(const ShippedTables& tables, Findings& findings) {
    ExpectIds<QKActivityInfo>(tables, findings, {{10501, 10505}}, "the five event boxes");
    // The boxes are compared in file order, and the number of ducks must strictly rise from one
    // box to the next.
    const QKActivityInfo* previous = nullptr;
    for (const QKActivityInfo* box : tables.Rows<QKActivityInfo>()) {
        // A SkinId of 0 or less means a box without a skin, which is allowed.
        if (box->SkinId() > 0) ExpectReference<QKSkinInfo>(tables, findings, *box, "SkinId", box->SkinId());
        if (previous && box->DucksNum() <= previous->DucksNum()) findings.Add(*box, "DucksNum", "does not rise");
        previous = box;
    }

    const auto days = tables.Rows<QKActivitySignInInfo>();
    for (const QKActivitySignInInfo* day : days) {
        ExpectReference<QKGoodsInfo>(tables, findings, *day, "PropId", day->PropId());
        if (day->PropNum() <= 0) findings.Add(*day, "PropNum", "below 1");
    }
    // Collects the Sort values of one event and orders them, so the days may stand anywhere in the
    // table. Equality with 1 to 14 then catches a missing day, a repeated one and one too many in
    // a single comparison.
    for (const int event : {110, 111, 112}) {
        std::vector<int> sorts;
        for (const QKActivitySignInInfo* day : days) {
            if (day->ActivityId() == event) sorts.push_back(day->Sort());
        }
        std::sort(sorts.begin(), sorts.end());
        // Makes fourteen entries, which std::iota then fills with 1 to 14.
        std::vector<int> expected(14);
        std::iota(expected.begin(), expected.end(), 1);
        if (sorts != expected) {
            findings.AddTable<QKActivitySignInInfo>("event " + std::to_string(event) +
                                                    " needs days Sort 1 to 14 once each");
        }
    }
}

void CheckPlatformAndScreens(const ShippedTables& tables, Findings& findings) {
    std::set<std::string> eventNames;
    for (const QKEventInfo* row : tables.Rows<QKEventInfo>()) {
        // insert reports through second whether the name was new, so one pass finds repeats and
        // the finding falls on the later row. The test for an empty name comes first, which keeps
        // empty names out of the set.
        if (row->EventName().empty() || !eventNames.insert(row->EventName()).second) {
            findings.Add(*row, "EventName", "empty or repeated");
        }
    }
    ExpectIds<QKLanguageTypeInfo>(tables, findings, {{1, 30}}, "the languages");

    // The comparison is exact and case-sensitive, so "top" would be reported.
    const std::set<std::string> groups = {"Base", "Battle", "First", "Second", "Third", "Top"};
    for (const QKUIFormInfo* form : tables.Rows<QKUIFormInfo>()) {
        if (!groups.contains(form->UIGroupName())) findings.Add(*form, "UIGroupName", "not one of the six form groups");
        if (form->AssetName().empty()) findings.Add(*form, "AssetName", "empty");
    }
}

}  // namespace qk::main::testing
