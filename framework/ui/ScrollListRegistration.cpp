// The scroll list's template fields (named as the settings are) and its registration with UICell.
#include "framework/ui/ScrollListRegistration.h"

#include "framework/ui/ScrollList.h"
#include "framework/ui/UICell.h"
#include "runtime/engine/assets/templates/TemplateEnum.h"

namespace qk {

// Connects the scroll list to templates. ReadFields copies each named entry into the setting it
// belongs to, and RegisterScrollListComponents ties the names templates use to the ScrollList and
// UICell types. Reading only fills members: nothing here rebuilds the list or touches its pool.
void ScrollList::ReadFields(engine::TemplateFields& fields) {
    fields.Read("AddContentY", AddContentY);
    fields.Read("mIsAutoLayout", mIsAutoLayout);
    // Templates spell the value names given here, while SetArrangement and its siblings cast raw
    // integers, so the enumerators' numbers matter there but not here.
    engine::ReadEnum(fields, "arrangement", {{"Horizontal", Arrangement::Horizontal}, {"Vertical", Arrangement::Vertical}},
             arrangement);
    fields.Read("rowSpace", rowSpace);
    fields.Read("columuSpace", columuSpace);
    engine::ReadEnum(fields, "horizontalAlign",
             {{"Left", HorizontalAlign::Left}, {"Middle", HorizontalAlign::Middle}, {"Right", HorizontalAlign::Right}},
             horizontalAlign);
    engine::ReadEnum(fields, "verticalAlign",
             {{"Top", VerticalAlign::Top}, {"Middle", VerticalAlign::Middle}, {"Bottom", VerticalAlign::Bottom}},
             verticalAlign);
    fields.Read("marginTop", marginTop);
    fields.Read("marginBottom", marginBottom);
    fields.Read("marginLeft", marginLeft);
    fields.Read("marginRight", marginRight);
    fields.Read("mForceRender", mForceRender);
    fields.Read("mHorizontalCenter", mHorizontalCenter);
    fields.Read("mIsSort", mIsSort);
    // Covers "item" through the header's ReferenceFields table, which pairs the name with its
    // member.
    ReferenceFields.Read(*this, fields);
    fields.Read("viewPort", viewPort);
    fields.Read("childCount", childCount);
    fields.Read("maxPerLine", maxPerLine);
}

void RegisterScrollListComponents(engine::ComponentRegistry& registry) {
    registry.Register<ScrollList>("ScrollList");
    registry.Register<UICell>("UICell");
}

}  // namespace qk
