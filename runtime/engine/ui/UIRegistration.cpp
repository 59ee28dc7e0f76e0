// The UI components as template types. Fields per type (lower camel case, as templates write them):
//   rect transform: anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta (Vector2)
//   every graphic (Image, RawImage, Text): color, raycastTarget, maskable
//   Canvas: renderMode, sortingOrder, sortingLayerName, overrideSorting, planeDistance, scaleFactor,
//           referencePixelsPerUnit, worldCamera (path of an object with a Camera)
//   CanvasScaler: uiScaleMode, scaleFactor, referenceResolution, screenMatchMode, matchWidthOrHeight,
//           referencePixelsPerUnit
//   CanvasGroup: alpha, interactable, blocksRaycasts, ignoreParentGroups
//   Image: sprite ("atlas/name"), type, preserveAspect, fillCenter, fillMethod, fillAmount, fillClockwise,
//           fillOrigin, pixelsPerUnitMultiplier, alphaHitTestMinimumThreshold, detailTexture (a sprite
//           field: the picture that the scrolling-detail material tiles over the image)
//   RawImage: uvRect ([x, y, width, height])
//   Text: text, fontSize, fontStyle, alignment, horizontalOverflow, verticalOverflow, lineSpacing,
//           richText, resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize
//   Mask: showMaskGraphic        RectMask2D: padding ([left, bottom, right, top])
//   Shadow, Outline: effectColor, effectDistance, useGraphicAlpha
//   HorizontalLayoutGroup, VerticalLayoutGroup: padding ([left, right, top, bottom]), childAlignment,
//           spacing, childForceExpandWidth, childForceExpandHeight, childControlWidth, childControlHeight,
//           childScaleWidth, childScaleHeight, reverseArrangement
//   GridLayoutGroup: padding, childAlignment, startCorner, startAxis, cellSize, spacing, constraint,
//           constraintCount
//   ContentSizeFitter: horizontalFit, verticalFit
//   LayoutElement: ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth,
//           flexibleHeight, layoutPriority
//   SafeAreaFitter: none
#include "runtime/engine/ui/UIRegistration.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/engine/assets/SpriteAtlasManager.h"
#include "runtime/engine/assets/templates/ComponentRegistry.h"
#include "runtime/engine/assets/templates/TemplateSprites.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/ShaderProperty.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/CanvasGroup.h"
#include "runtime/engine/ui/CanvasScaler.h"
#include "runtime/engine/ui/ContentSizeFitter.h"
#include "runtime/engine/ui/GridLayoutGroup.h"
#include "runtime/engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/LayoutElement.h"
#include "runtime/engine/ui/Mask.h"
#include "runtime/engine/ui/RawImage.h"
#include "runtime/engine/ui/RectMask2D.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/SafeAreaFitter.h"
#include "runtime/engine/ui/Shadow.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/VideoPlayer.h"

namespace engine {
namespace {

// Calls `set` with the field's value when present and well formed.
template <class T, class Set>
void Field(TemplateFields& fields, std::string_view name, Set set) {
    // Only a scratch value: when the read fails the setter is not called and the component keeps
    // what it had. Default values therefore live in the component classes, not in these readers.
    T value{};
    if (fields.Read(name, value)) set(value);
}

// An enumeration written by its value name.
template <class E, class Set>
void EnumField(TemplateFields& fields, std::string_view name, std::initializer_list<std::pair<const char*, E>> names,
               Set set) {
    std::string text;
    // A field that was not read ends here, before the lookup, so leaving it out is not reported as
    // an unknown value name.
    if (!fields.Read(name, text)) return;
    for (const auto& [valueName, value] : names) {
        // Compares the characters exactly, upper and lower case included: "sliced" does not match
        // "Sliced".
        if (text == valueName) {
            set(value);
            // Leaving at the first match means the error below is reached only when no name fits.
            return;
        }
    }
    std::string known;
    // The separator is skipped while the list is still empty, so two entries give "Horizontal,
    // Vertical" with no comma at either end.
    for (const auto& entry : names) known += (known.empty() ? "" : ", ") + std::string(entry.first);
    // The setter has not run at this point, so a misspelt name leaves the component's value
    // unchanged, and the message lists the names that would have worked.
    fields.Error(name, "has no value '" + text + "' (one of: " + known + ")");
}

// A list of exactly `count` numbers.
template <class T, class Set>
void ListField(TemplateFields& fields, std::string_view name, std::size_t count, Set set) {
    std::vector<T> values;
    if (!fields.Read(name, values)) return;
    // The setters passed in index the list directly, v[0] to v[3], so a wrong length has to stop
    // here. With count 4, a list of three is reported as "needs 4 numbers, has 3" and nothing is
    // set.
    if (values.size() != count) {
        fields.Error(name, "needs " + std::to_string(count) + " numbers, has " + std::to_string(values.size()));
        return;
    }
    set(values);
}

// One table for both the text's "alignment" and the layout groups' "childAlignment", so the two
// accept the same nine names. At namespace scope the array behind the list lives as long as the
// program.
constexpr std::initializer_list<std::pair<const char*, TextAnchor>> kAnchors = {
    {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};

void ReadRectTransform(GameObject& object, TemplateFields& f) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    // An object that already has a rect transform keeps it, and only the fields the template names
    // are changed; otherwise one is added first, so the setters below always have a target.
    if (!rect) rect = &object.AddComponent<RectTransform>();
    // The order of these calls, not the order of the fields in the template, decides the order in
    // which the setters run: anchors and pivot first, then size, then position.
    Field<Vector2>(f, "anchorMin", [&](Vector2 v) { rect->SetAnchorMin(v); });
    Field<Vector2>(f, "anchorMax", [&](Vector2 v) { rect->SetAnchorMax(v); });
    Field<Vector2>(f, "pivot", [&](Vector2 v) { rect->SetPivot(v); });
    Field<Vector2>(f, "sizeDelta", [&](Vector2 v) { rect->SetSizeDelta(v); });
    Field<Vector2>(f, "anchoredPosition", [&](Vector2 v) { rect->SetAnchoredPosition(v); });
}

// The fields shared by the graphics. The Image, RawImage and Text readers call this before reading
// their own, so a field added here becomes available to all three.
void ReadGraphic(Graphic& g, TemplateFields& f) {
    // The value type is named in each Field call because it appears only inside the helper and
    // cannot be deduced from the lambda.
    Field<Color>(f, "color", [&](Color v) { g.SetColor(v); });
    Field<bool>(f, "raycastTarget", [&](bool v) { g.SetRaycastTarget(v); });
    Field<bool>(f, "maskable", [&](bool v) { g.SetMaskable(v); });
}

void ReadCanvasScaler(CanvasScaler& s, TemplateFields& f) {
    using Mode = CanvasScaler::ScaleMode;
    using Match = CanvasScaler::ScreenMatchMode;
    // The enumeration type has to be written out: the compiler cannot deduce it from a nested
    // braced list of names and values.
    EnumField<Mode>(f, "uiScaleMode", {{"ConstantPixelSize", Mode::ConstantPixelSize},
                                       {"ScaleWithScreenSize", Mode::ScaleWithScreenSize}},
                    [&](Mode v) { s.SetUiScaleMode(v); });
    // The fields are read whatever uiScaleMode says. One that the chosen mode has no use for is
    // still passed to its setter and is not reported.
    Field<float>(f, "scaleFactor", [&](float v) { s.SetScaleFactor(v); });
    Field<Vector2>(f, "referenceResolution", [&](Vector2 v) { s.SetReferenceResolution(v); });
    EnumField<Match>(f, "screenMatchMode", {{"MatchWidthOrHeight", Match::MatchWidthOrHeight},
                                            {"Expand", Match::Expand}, {"Shrink", Match::Shrink}},
                     [&](Match v) { s.SetScreenMatchMode(v); });
    Field<float>(f, "matchWidthOrHeight", [&](float v) { s.SetMatchWidthOrHeight(v); });
    Field<float>(f, "referencePixelsPerUnit", [&](float v) { s.SetReferencePixelsPerUnit(v); });
}

void ReadCanvasGroup(CanvasGroup& g, TemplateFields& f) {
    // The number goes to the setter as written; this reader does no limiting of its own.
    Field<float>(f, "alpha", [&](float v) { g.SetAlpha(v); });
    Field<bool>(f, "interactable", [&](bool v) { g.SetInteractable(v); });
    Field<bool>(f, "blocksRaycasts", [&](bool v) { g.SetBlocksRaycasts(v); });
    Field<bool>(f, "ignoreParentGroups", [&](bool v) { g.SetIgnoreParentGroups(v); });
}

// The image draws with a scrolling-detail material of its own at once; the picture goes onto the
// material the image has when it arrives, which a screen may meanwhile have swapped for a shared copy.
void ReadDetailTexture(Image& image, TemplateFields& f) {
    // Checked before the material is made, so an image without this field keeps the material it
    // already has.
    if (!f.Has("detailTexture")) return;
    // A new material for each image, so the picture set on it later does not show up on other
    // images. It is assigned before the sprite is asked for, so the callback finds it even if it
    // runs at once.
    image.SetMaterial(std::make_shared<Material>("ScrollingDetail", ShaderKind::ScrollingDetail));
    // Captures a Ref and not the image itself, because the callback may run after the image is
    // gone; Get then gives null and the picture is dropped.
    ReadTemplateSprite(f, "detailTexture", [target = Ref<Image>(image)](const Sprite& sprite) {
        Image* live = target.Get();
        Material* material = live ? live->GetMaterial().get() : nullptr;
        // The kind is checked again because the material is looked up on arrival: if it has been
        // replaced by one of another kind, that one is left untouched.
        if (material && material->Kind() == ShaderKind::ScrollingDetail)
            material->SetTexture(ShaderProperty::kDetailTex, sprite.texture);
    });
}

// Reads the graphic fields, sets up the detail material, starts the sprite request and then reads
// the drawing options. A problem with the sprite is reported but does not return, so the remaining
// fields still take effect.
void ReadImage(Image& image, TemplateFields& f, SpriteAtlasManager* atlases) {
    ReadGraphic(image, f);
    ReadDetailTexture(image, f);
    std::string path;
    if (f.Read("sprite", path)) {
        // Splits at the last slash, so the atlas name may contain slashes itself: "ui/icons/coin"
        // means sprite "coin" in atlas "ui/icons".
        const std::size_t slash = path.rfind('/');
        // Tested before the path's form, so without atlases each sprite field gets this one
        // message, even when its path is malformed too.
        if (!atlases) {
            f.Error("sprite", "'" + path + "' cannot be bound: the UI was registered without sprite atlases");
        } else if (slash == std::string::npos || slash == 0 || slash + 1 == path.size()) {
            // Both halves must have text: "coin" has no slash, "/coin" has it at 0, and "icons/"
            // has it at 5 with 5 + 1 equal to the length 6. An empty path has no slash and ends
            // here as well.
            f.Error("sprite", "'" + path + "' is not \"atlas/sprite name\"");
        } else {
            // The atlas may arrive later; the image (or a copy made meanwhile) may be gone by then.
            auto request = [atlases, path, where = f.Where()](Image& requester) {
                // The request owns copies of the path and of the template position, since the
                // locals and the field reader are not kept for it. It takes the image as an
                // argument, so the same request can be run again for a copy, and the Ref below
                // then follows that copy and not the first image.
                atlases->RequestSprite(path.substr(0, path.rfind('/')), path.substr(path.rfind('/') + 1),
                                       [target = Ref<Image>(requester), path, where](const Sprite* sprite) {
                                           Image* live = target.Get();
                                           if (!live) return;
                                           // Cleared before the checks below, so any answer ends
                                           // the request, whether the sprite was found, missing or
                                           // no longer wanted. An image that has had its answer no
                                           // longer carries a request for its copies to repeat.
                                           live->SetPendingSpriteRequest(nullptr);
                                           // A sprite the game set meanwhile is newer than the template's.
                                           if (live->HasSprite()) return;
                                           // A null sprite means the request was answered without
                                           // a result. It is logged with the saved position and
                                           // not through the field reader, which belongs to the
                                           // template read that started the request.
                                           if (!sprite) {
                                               Log::Error(where + ": no sprite '" + path + "'; the image shows none");
                                               return;
                                           }
                                           live->SetSprite(*sprite);
                                       });
            };
            // Stored before it is run: if the atlas answers at once, the callback clears the
            // stored request during the next call. The other way round, an image that already has
            // its sprite would be left marked as waiting.
            image.SetPendingSpriteRequest(request);
            request(image);
        }
    }
    using Type = Image::Type;
    using Method = Image::FillMethod;
    EnumField<Type>(f, "type", {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Tiled", Type::Tiled},
                                {"Filled", Type::Filled}},
                    [&](Type v) { image.SetType(v); });
    Field<bool>(f, "preserveAspect", [&](bool v) { image.SetPreserveAspect(v); });
    Field<bool>(f, "fillCenter", [&](bool v) { image.SetFillCenter(v); });
    EnumField<Method>(f, "fillMethod", {{"Horizontal", Method::Horizontal}, {"Vertical", Method::Vertical},
                                        {"Radial90", Method::Radial90}, {"Radial180", Method::Radial180},
                                        {"Radial360", Method::Radial360}},
                      [&](Method v) { image.SetFillMethod(v); });
    Field<float>(f, "fillAmount", [&](float v) { image.SetFillAmount(v); });
    Field<bool>(f, "fillClockwise", [&](bool v) { image.SetFillClockwise(v); });
    // Written as a whole number, unlike fillMethod, which is written by name.
    Field<int>(f, "fillOrigin", [&](int v) { image.SetFillOrigin(v); });
    Field<float>(f, "pixelsPerUnitMultiplier", [&](float v) { image.SetPixelsPerUnitMultiplier(v); });
    Field<float>(f, "alphaHitTestMinimumThreshold", [&](float v) { image.SetAlphaHitTestMinimumThreshold(v); });
}

void ReadRawImage(RawImage& image, TemplateFields& f) {
    ReadGraphic(image, f);
    // The indexing relies on ListField having checked for exactly four numbers.
    ListField<float>(f, "uvRect", 4, [&](const std::vector<float>& v) { image.SetUvRect({v[0], v[1], v[2], v[3]}); });
}

void ReadText(Text& text, TemplateFields& f) {
    ReadGraphic(text, f);
    // The lambda has its own copy of the string, so it can move it into the setter.
    Field<std::string>(f, "text", [&](std::string v) { text.SetText(std::move(v)); });
    Field<int>(f, "fontSize", [&](int v) { text.SetFontSize(v); });
    EnumField<FontStyle>(f, "fontStyle", {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold},
                                          {"Italic", FontStyle::Italic}, {"BoldAndItalic", FontStyle::BoldAndItalic}},
                         [&](FontStyle v) { text.SetFontStyle(v); });
    // Uses the shared anchor table, so a name added there is accepted here and by the layout
    // groups alike.
    EnumField<TextAnchor>(f, "alignment", kAnchors, [&](TextAnchor v) { text.SetAlignment(v); });
    EnumField<HorizontalWrapMode>(f, "horizontalOverflow",
                                  {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}},
                                  [&](HorizontalWrapMode v) { text.SetHorizontalOverflow(v); });
    EnumField<VerticalWrapMode>(f, "verticalOverflow",
                                {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}},
                                [&](VerticalWrapMode v) { text.SetVerticalOverflow(v); });
    Field<float>(f, "lineSpacing", [&](float v) { text.SetLineSpacing(v); });
    Field<bool>(f, "richText", [&](bool v) { text.SetSupportRichText(v); });
    Field<bool>(f, "resizeTextForBestFit", [&](bool v) { text.SetResizeTextForBestFit(v); });
    // Both size limits are passed on whether or not best fit is turned on, so a template may
    // prepare them for code that enables it later.
    Field<int>(f, "resizeTextMinSize", [&](int v) { text.SetResizeTextMinSize(v); });
    Field<int>(f, "resizeTextMaxSize", [&](int v) { text.SetResizeTextMaxSize(v); });
}

// Takes the base type so that Outline can use it too; the registration of "Outline" forwards to
// it.
void ReadShadow(Shadow& s, TemplateFields& f) {
    Field<Color>(f, "effectColor", [&](Color v) { s.SetEffectColor(v); });
    Field<Vector2>(f, "effectDistance", [&](Vector2 v) { s.SetEffectDistance(v); });
    Field<bool>(f, "useGraphicAlpha", [&](bool v) { s.SetUseGraphicAlpha(v); });
}

void ReadLayoutGroupBase(LayoutGroup& g, TemplateFields& f) {
    // The order is left, right, top, bottom, in whole numbers: [4, 8, 2, 6] gives 4 left, 8 right,
    // 2 top and 6 bottom. RectMask2D has a field of the same name but orders it left, bottom,
    // right, top.
    ListField<int>(f, "padding", 4, [&](const std::vector<int>& v) { g.SetPadding({v[0], v[1], v[2], v[3]}); });
    EnumField<TextAnchor>(f, "childAlignment", kAnchors, [&](TextAnchor v) { g.SetChildAlignment(v); });
}

void ReadRowLayout(HorizontalOrVerticalLayoutGroup& g, TemplateFields& f) {
    // The base fields come first. The rest apply to rows and columns alike, so both group types
    // share this reader and a new field here reaches both.
    ReadLayoutGroupBase(g, f);
    Field<float>(f, "spacing", [&](float v) { g.SetSpacing(v); });
    Field<bool>(f, "childForceExpandWidth", [&](bool v) { g.SetChildForceExpandWidth(v); });
    Field<bool>(f, "childForceExpandHeight", [&](bool v) { g.SetChildForceExpandHeight(v); });
    Field<bool>(f, "childControlWidth", [&](bool v) { g.SetChildControlWidth(v); });
    Field<bool>(f, "childControlHeight", [&](bool v) { g.SetChildControlHeight(v); });
    Field<bool>(f, "childScaleWidth", [&](bool v) { g.SetChildScaleWidth(v); });
    Field<bool>(f, "childScaleHeight", [&](bool v) { g.SetChildScaleHeight(v); });
    Field<bool>(f, "reverseArrangement", [&](bool v) { g.SetReverseArrangement(v); });
}

void ReadGrid(GridLayoutGroup& g, TemplateFields& f) {
    using G = GridLayoutGroup;
    ReadLayoutGroupBase(g, f);
    EnumField<G::Corner>(f, "startCorner", {{"UpperLeft", G::Corner::UpperLeft}, {"UpperRight", G::Corner::UpperRight},
                                            {"LowerLeft", G::Corner::LowerLeft}, {"LowerRight", G::Corner::LowerRight}},
                         [&](G::Corner v) { g.SetStartCorner(v); });
    EnumField<G::Axis>(f, "startAxis", {{"Horizontal", G::Axis::Horizontal}, {"Vertical", G::Axis::Vertical}},
                       [&](G::Axis v) { g.SetStartAxis(v); });
    Field<Vector2>(f, "cellSize", [&](Vector2 v) { g.SetCellSize(v); });
    // A pair, one gap for each axis, where the row and column groups take a single number under
    // the same name.
    Field<Vector2>(f, "spacing", [&](Vector2 v) { g.SetSpacing(v); });
    EnumField<G::Constraint>(f, "constraint", {{"Flexible", G::Constraint::Flexible},
                                               {"FixedColumnCount", G::Constraint::FixedColumnCount},
                                               {"FixedRowCount", G::Constraint::FixedRowCount}},
                             [&](G::Constraint v) { g.SetConstraint(v); });
    // Read whatever the constraint is, so a count given together with "Flexible" is passed on
    // without a message.
    Field<int>(f, "constraintCount", [&](int v) { g.SetConstraintCount(v); });
}

void ReadFitter(ContentSizeFitter& c, TemplateFields& f) {
    using Fit = ContentSizeFitter::FitMode;
    // Named because both fits use it. The array behind the list lives as long as this variable, so
    // it is still valid in both calls.
    const std::initializer_list<std::pair<const char*, Fit>> modes = {
        {"Unconstrained", Fit::Unconstrained}, {"MinSize", Fit::MinSize}, {"PreferredSize", Fit::PreferredSize}};
    EnumField<Fit>(f, "horizontalFit", modes, [&](Fit v) { c.SetHorizontalFit(v); });
    EnumField<Fit>(f, "verticalFit", modes, [&](Fit v) { c.SetVerticalFit(v); });
}

void ReadLayoutElement(LayoutElement& e, TemplateFields& f) {
    Field<bool>(f, "ignoreLayout", [&](bool v) { e.SetIgnoreLayout(v); });
    // A written 0 is set like any other number, which is not the same as leaving the field out:
    // that keeps the element's own value.
    Field<float>(f, "minWidth", [&](float v) { e.SetMinWidth(v); });
    Field<float>(f, "minHeight", [&](float v) { e.SetMinHeight(v); });
    Field<float>(f, "preferredWidth", [&](float v) { e.SetPreferredWidth(v); });
    Field<float>(f, "preferredHeight", [&](float v) { e.SetPreferredHeight(v); });
    Field<float>(f, "flexibleWidth", [&](float v) { e.SetFlexibleWidth(v); });
    Field<float>(f, "flexibleHeight", [&](float v) { e.SetFlexibleHeight(v); });
    Field<int>(f, "layoutPriority", [&](int v) { e.SetLayoutPriority(v); });
}

}  // namespace

namespace detail {

// Sits outside the unnamed namespace, so unlike the other readers it can be named from other
// files. It writes some of the canvas's members directly.
void ReadCanvasFields(Canvas& canvas, TemplateFields& f) {
    // The mode goes straight into the member, as do the plane distance and the camera, so no
    // setter runs for these three while the template is read. The remaining fields use the
    // setters.
    EnumField<RenderMode>(f, "renderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                            {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}},
                          [&](RenderMode v) { canvas.m_RenderMode = v; });
    Field<int>(f, "sortingOrder", [&](int v) { canvas.SetSortingOrder(v); });
    Field<std::string>(f, "sortingLayerName", [&](const std::string& v) { canvas.SetSortingLayerName(v); });
    Field<bool>(f, "overrideSorting", [&](bool v) { canvas.SetOverrideSorting(v); });
    Field<float>(f, "planeDistance", [&](float v) { canvas.m_PlaneDistance = v; });
    Field<float>(f, "scaleFactor", [&](float v) { canvas.SetScaleFactor(v); });
    Field<float>(f, "referencePixelsPerUnit", [&](float v) { canvas.SetReferencePixelsPerUnit(v); });
    // Bound once the whole template exists, before anything wakes.
    f.Reference("worldCamera", canvas.m_WorldCamera);
}

}  // namespace detail

// The way in for other files, since ReadText is visible only in this one. It reads the graphic
// fields as well, so a caller should not read them again.
void ReadTextFields(Text& text, TemplateFields& fields) { ReadText(text, fields); }

// Only stores readers under their type names; no component is created or read here. A type name or
// field name changed here no longer matches the templates that use the old one.
void RegisterUIComponents(ComponentRegistry& registry, SpriteAtlasManager* atlases) {
    // Handed over separately and without a type name, because this reader works on the object and
    // finds or adds the rect transform itself.
    registry.SetRectTransformReader(ReadRectTransform);
    registry.Register<Canvas>("Canvas", detail::ReadCanvasFields);
    registry.Register<CanvasScaler>("CanvasScaler", ReadCanvasScaler);
    registry.Register<CanvasGroup>("CanvasGroup", ReadCanvasGroup);
    // The lambda carries the atlas pointer to the reader, and the sprite requests copy it further.
    // The manager must therefore outlive this registration and the requests still held by images.
    // A null pointer is accepted: images then load without their sprites.
    registry.Register<Image>("Image", [atlases](Image& image, TemplateFields& f) { ReadImage(image, f, atlases); });
    registry.Register<RawImage>("RawImage", ReadRawImage);
    registry.Register<Text>("Text", ReadText);
    registry.Register<Mask>("Mask", [](Mask& m, TemplateFields& f) {
        Field<bool>(f, "showMaskGraphic", [&](bool v) { m.SetShowMaskGraphic(v); });
    });
    registry.Register<RectMask2D>("RectMask2D", [](RectMask2D& m, TemplateFields& f) {
        ListField<float>(f, "padding", 4, [&](const std::vector<float>& v) { m.SetPadding({v[0], v[1], v[2], v[3]}); });
    });
    registry.Register<Shadow>("Shadow", ReadShadow);
    // ReadShadow takes a Shadow, so the lambda supplies a reader with Outline's own type and
    // passes the object on as its base.
    registry.Register<Outline>("Outline", [](Outline& o, TemplateFields& f) { ReadShadow(o, f); });
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup",
                                             [](HorizontalLayoutGroup& g, TemplateFields& f) { ReadRowLayout(g, f); });
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup",
                                           [](VerticalLayoutGroup& g, TemplateFields& f) { ReadRowLayout(g, f); });
    registry.Register<GridLayoutGroup>("GridLayoutGroup", ReadGrid);
    registry.Register<ContentSizeFitter>("ContentSizeFitter", ReadFitter);
    registry.Register<LayoutElement>("LayoutElement", ReadLayoutElement);
    // Has no fields to read, but is registered all the same so that templates can name the type.
    registry.Register<SafeAreaFitter>("SafeAreaFitter", [](SafeAreaFitter&, TemplateFields&) {});
    // The clip is the one field a template can set on a player; nothing here starts playback.
    registry.Register<VideoPlayer>("VideoPlayer", [](VideoPlayer& player, TemplateFields& f) {
        Field<std::string>(f, "clip", [&](std::string v) { player.SetClip(std::move(v)); });
    });
}

}  // namespace engine
