// The game's 41 data-table row classes in load order: the one list that the table names, the row-type
// registry, the build tool's table of schemas and the data check all come from.
#pragma once

#include <array>
#include <string_view>

#include "game/data/tables/QKActivityInfo.h"
#include "game/data/tables/QKActivitySignInInfo.h"
#include "game/data/tables/QKAItypeInfo.h"
#include "game/data/tables/QKCultivateInfo.h"
#include "game/data/tables/QKCustomizeInfo.h"
#include "game/data/tables/QKEntityInfo.h"
#include "game/data/tables/QKEventInfo.h"
#include "game/data/tables/QKExpressionInfo.h"
#include "game/data/tables/QKFaceInfo.h"
#include "game/data/tables/QKFoodInfo.h"
#include "game/data/tables/QKFxInfo.h"
#include "game/data/tables/QKGoodsInfo.h"
#include "game/data/tables/QKLanguageTypeInfo.h"
#include "game/data/tables/QKLuckyWheelInfo.h"
#include "game/data/tables/QKMapItemInfo.h"
#include "game/data/tables/QKMusicInfo.h"
#include "game/data/tables/QKNameInfo.h"
#include "game/data/tables/QKNewExpressionInfo.h"
#include "game/data/tables/QKOnLineTakInfo.h"
#include "game/data/tables/QKParamInfo.h"
#include "game/data/tables/QKPlayerDataInfo.h"
#include "game/data/tables/QKPropInfo.h"
#include "game/data/tables/QKQuestionnaireInfo.h"
#include "game/data/tables/QKRankInfo.h"
#include "game/data/tables/QKRankingForm.h"
#include "game/data/tables/QKReactionGroupInfo.h"
#include "game/data/tables/QKReactionInfo.h"
#include "game/data/tables/QKRedDotInfo.h"
#include "game/data/tables/QKSceneInfo.h"
#include "game/data/tables/QKShopInfo.h"
#include "game/data/tables/QKSignInInfo.h"
#include "game/data/tables/QKSkinInfo.h"
#include "game/data/tables/QKSnakeBodyColorInfo.h"
#include "game/data/tables/QKSoundInfo.h"
#include "game/data/tables/QKStaticFaceInfo.h"
#include "game/data/tables/QKSurvivalGameInfo.h"
#include "game/data/tables/QKTaskInfo.h"
#include "game/data/tables/QKTaskSystemInfo.h"
#include "game/data/tables/QKTestAIInfo.h"
#include "game/data/tables/QKUIFormInfo.h"
#include "game/data/tables/QKUnlockFormInfo.h"

namespace qk::main {

// Turns a list of row classes into compile-time data: their count, and an array of their schemas
// in the order written. DataRowTypes is the one list made here, DataTableSchemas refers to its
// array, and FindDataTableSchema searches that array by name. Code that needs the classes
// themselves deduces the pack from a DataRowTypes value, as MakeRegistry does for the row-class
// registry. A class's place in the list therefore sets the place of its schema and of its table
// name, so moving an entry changes the load order.
template <class... Rows>
struct DataRowTypeList {
    // Follows the list by itself, 41 for the 41 classes below; QKDataTableNameList sizes its array
    // of names by it.
    static constexpr std::size_t Count = sizeof...(Rows);
    // The expansion keeps the pack's order, so Schemas[0] belongs to QKActivityInfo and
    // Schemas[40] to QKUnlockFormInfo. A row class without a static Schema usable in a constant
    // expression stops the build here.
    static constexpr std::array<qk::TableSchemaView, Count> Schemas{Rows::Schema...};
};

using DataRowTypes = DataRowTypeList<
    QKActivityInfo,
    QKActivitySignInInfo,
    QKAItypeInfo,
    QKCultivateInfo,
    QKCustomizeInfo,
    QKEntityInfo,
    QKEventInfo,
    QKExpressionInfo,
    QKFaceInfo,
    QKFoodInfo,
    QKFxInfo,
    QKGoodsInfo,
    QKLanguageTypeInfo,
    QKLuckyWheelInfo,
    QKMapItemInfo,
    QKMusicInfo,
    QKNameInfo,
    QKNewExpressionInfo,
    QKOnLineTakInfo,
    QKParamInfo,
    QKPlayerDataInfo,
    QKPropInfo,
    QKQuestionnaireInfo,
    QKRankInfo,
    QKRankingForm,
    QKReactionGroupInfo,
    QKReactionInfo,
    QKRedDotInfo,
    QKSceneInfo,
    QKShopInfo,
    QKSignInInfo,
    QKSkinInfo,
    QKSnakeBodyColorInfo,
    QKSoundInfo,
    QKStaticFaceInfo,
    QKSurvivalGameInfo,
    QKTaskInfo,
    QKTaskSystemInfo,
    QKTestAIInfo,
    QKUIFormInfo,
    QKUnlockFormInfo>;

// Every table's schema, in load order.
inline constexpr const auto& DataTableSchemas = DataRowTypes::Schemas;

// The schema of the table with that name ("SkinInfo"), or null.
constexpr const qk::TableSchemaView* FindDataTableSchema(std::string_view name) {
    // The whole name is compared, case included. "SkinInfo_Event" is not cut at the '_' here;
    // LoadDataTable does that split for itself.
    for (const qk::TableSchemaView& schema : DataTableSchemas) {
        // The loop variable has to stay a reference: the address returned is that of the static
        // array's element, valid for the whole run, where a copy's would dangle.
        if (schema.Name == name) return &schema;
    }
    return nullptr;
}

}  // namespace qk::main
