// The questionnaire's rows: ProblemItem, one question with its text lines and answer buttons, and
// BtnItem, one answer button with its selection mark.
#pragma once

#include <string_view>

#include "game/ui/CellList.h"
#include "game/ui/ItemRender.h"

namespace engine {
class Text;
}

namespace qk::main {

class QKQuestionnaireInfo;

// Made on a copy of its row's hidden "BtnItem"; a press records answer mIndex + 1 of its question.
class BtnItem : public ItemRender {
public:
    explicit BtnItem(engine::Transform& tf);

    // The question and position the button stands for in its row's next question.
    void SetPlace(int group, int index) {
        mGroup = group;
        mIndex = index;
    }
    // "0" to "5" shown as written, any other name as the text of that dictionary key; the button
    // shows without its mark.
    void ShowName(std::string_view name);
    void Show();
    void Close();
    // The mark shows exactly when `index` is this button's.
    void Select(int index);
    void OnBtnSelectClick();

    bool IsSelected() const;
    int Group() const { return mGroup; }
    int Index() const { return mIndex; }

private:
    engine::Ref<engine::GameObject> mSelect;
    engine::Ref<engine::Text> mText_Name;
    int mGroup = 0;
    int mIndex = 0;
};

// Made on a copy of the form's hidden "ProblemItem"; kept and reused across openings, its buttons too.
class ProblemItem : public ItemRender {
public:
    explicit ProblemItem(engine::Transform& tf);

    // "<id>、<question>", the optional second line, one button per non-empty answer cell, the marks
    // of the answer already chosen.
    void Show(const QKQuestionnaireInfo& info);
    void ShowItem(std::string_view name);
    void Close();
    // Only for its own question: every button shows whether it is the chosen answer.
    void SelctIndex(int group);

    int QuestionId() const { return m_QuestionId; }
    int ButtonCount() const { return num; }
    const CellList<BtnItem>& Buttons() const { return mItemList; }

private:
    engine::Ref<engine::Text> mText_Tip1;
    engine::Ref<engine::Text> mText_Tip2;
    engine::Ref<engine::Transform> mParent;
    engine::Ref<engine::Transform> mTemplate;
    CellList<BtnItem> mItemList;
    int m_QuestionId = 0;  // the row shown (info.Id)
    int num = 0;            // buttons in use
};

}  // namespace qk::main
