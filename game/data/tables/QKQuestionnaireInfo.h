// The QuestionnaireInfo table's row. One question of the player questionnaire, shown in file order (Id = question
// number and the key of the chosen answer).
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto QuestionnaireInfoSchema = qk::MakeSchema("QuestionnaireInfo", {
    {"QuestionnaireTip1", qk::ColumnType::String},
    {"QuestionnaireTip2", qk::ColumnType::String},
    {"Btn1Name", qk::ColumnType::String},
    {"Btn2Name", qk::ColumnType::String},
    {"Btn3Name", qk::ColumnType::String},
    {"Btn4Name", qk::ColumnType::String},
    {"Btn5Name", qk::ColumnType::String},
    {"EventKey", qk::ColumnType::String},
});

class QKQuestionnaireInfo final : public qk::QKDataRow<QuestionnaireInfoSchema> {
public:
    // Text id of the question.
    const std::string& QuestionnaireTip1() const { return String<"QuestionnaireTip1">(); }
    // Text id of a second line; empty: none.
    const std::string& QuestionnaireTip2() const { return String<"QuestionnaireTip2">(); }
    // First answer ("0" to "5" shown as written, else a text id); empty: no button.
    const std::string& Btn1Name() const { return String<"Btn1Name">(); }
    // Second answer, as Btn1Name.
    const std::string& Btn2Name() const { return String<"Btn2Name">(); }
    // Third answer, as Btn1Name.
    const std::string& Btn3Name() const { return String<"Btn3Name">(); }
    // Fourth answer, as Btn1Name.
    const std::string& Btn4Name() const { return String<"Btn4Name">(); }
    // Fifth answer, as Btn1Name.
    const std::string& Btn5Name() const { return String<"Btn5Name">(); }
    // Analytics parameter key (lower-cased) of the chosen answer's number.
    const std::string& EventKey() const { return String<"EventKey">(); }
};

}  // namespace qk::main
