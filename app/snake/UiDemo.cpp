// Building the UI demo: the registry of UI components, the atlas hand-in by the game's path rule, the
// template instantiated into the active scene, the list's cells and the controls' handlers.
#include "app/snake/UiDemo.h"

#include <any>
#include <cmath>
#include <memory>

#include "framework/core/AssetUtility.h"
#include "framework/core/GameEntryBase.h"
#include "framework/ui/EffectsRegistration.h"
#include "framework/ui/ScrollList.h"
#include "framework/ui/ScrollListRegistration.h"
#include "framework/ui/UIUtils.h"
#include "game/ui/BigNum.h"
#include "game/ui/ItemRender.h"
#include "runtime/appfw/resource/ResourceComponent.h"
#include "runtime/engine/assets/SpriteAtlas.h"
#include "runtime/engine/assets/templates/ComponentRegistry.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/UIRegistration.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/engine/ui/widgets/InteractionRegistration.h"
#include "runtime/engine/ui/widgets/Slider.h"

namespace snake {
namespace {

constexpr std::string_view kAtlasRoot = "UI";
constexpr std::string_view kListPath = "Panel/ScrollView";
constexpr std::string_view kCounterPath = "Panel/Counter";
constexpr std::string_view kVolumePath = "Panel/Volume";
constexpr std::string_view kVolumeValuePath = "Panel/VolumeValue";
constexpr std::string_view kBigNumbersPath = "Panel/BigNumbers";

// What each counter button does to the count.
struct CounterButton {
    std::string_view path;
    int add;      // added to the count
    bool resets;  // sets the count to zero instead
};
constexpr CounterButton kCounterButtons[] = {
    {"Panel/Buttons/AddOne", 1, false},
    {"Panel/Buttons/AddTen", 10, false},
    {"Panel/Buttons/Reset", 0, true},
};

// The component of that type on the object at `path` below `root`; nullptr (logged) when either is missing.
template <class T>
T* FindPart(engine::GameObject& root, std::string_view path, std::string_view typeName) {
    engine::Transform* object = root.transform().Find(path);
    T* part = object ? object->gameObject().GetComponent<T>() : nullptr;
    if (!part)
        engine::Log::Error("UI demo: template '" + std::string(UiDemo::kTemplatePath) + "' has no " +
                           std::string(typeName) + " at '" + std::string(path) + "'; it does nothing");
    return part;
}

// One cell of the demo list: an icon of the common atlas, the entry's index and a greeting in one of
// the scripts the text renderer shows.
class DemoEntryItem final : public qk::main::ItemRender {
public:
    static constexpr int kIcons = 16;  // "ui_Common_icon_1" to "_16"
    static constexpr std::string_view kGreetings[] = {
        "English: welcome to the arena",        "中文：欢迎来到竞技场",
        "日本語：アリーナへようこそ",           "한국어: 경기장에 오신 것을 환영합니다",
        "العربية: مرحبا بكم في الساحة",         "Русский: Добро пожаловать на арену",
    };

    explicit DemoEntryItem(engine::Transform& cell) : ItemRender(cell) {
        if (engine::Transform* icon = cell.Find("Icon")) m_Icon = icon->gameObject().GetComponent<engine::Image>();
        if (engine::Transform* index = cell.Find("Index")) m_Index = index->gameObject().GetComponent<engine::Text>();
        if (engine::Transform* label = cell.Find("Label")) m_Label = label->gameObject().GetComponent<engine::Text>();
    }

    // `data`: the entry's index (int).
    void SetData(const std::any& data) override {
        ItemRender::SetData(data);
        const int* index = std::any_cast<int>(&data);
        if (!index) return;
        if (engine::Text* text = m_Index.Get()) text->SetText(std::to_string(*index));
        if (engine::Text* text = m_Label.Get()) text->SetText(std::string(kGreetings[*index % std::size(kGreetings)]));
        if (engine::Image* icon = m_Icon.Get())
            qk::UIUtils::ReplaceImageInAtlas(icon, "Common/ui_Common_icon_" + std::to_string(1 + *index % kIcons), false);
    }

private:
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Text> m_Index;
    engine::Ref<engine::Text> m_Label;
};

std::string CountText(int count) { return "Count: " + std::to_string(count); }

// Balances as the screens show them: units, then letter codes.
std::string BigNumbersText() {
    const qk::main::BigNum samples[] = {qk::main::BigNum(12345), qk::main::BigNum(2147483647),
                                        qk::main::BigNum(1.5f, 13), qk::main::BigNum(1.23e16),
                                        qk::main::BigNum(4.2f, 4152)};
    std::string text = "Big numbers:";
    for (const qk::main::BigNum& sample : samples) text += "  " + sample.Show(true);
    return text;
}
std::string PercentText(float share) { return std::to_string(static_cast<int>(std::lround(share * 100.0f))) + "%"; }

}  // namespace

UiDemo::UiDemo(engine::Engine& engine, int firstEntry) : m_Engine(engine) {
    if (!qk::GameEntryBase::Resource) {
        m_Resource = std::make_unique<appfw::ResourceComponent>(engine.Assets());
        qk::GameEntryBase::Resource = m_Resource.get();
    }
    engine::SpriteAtlasManager& atlases = engine.Assets().Atlases();
    m_AtlasToken = atlases.AtlasRequested().Subscribe(
        [this](const std::string& atlasName, const engine::SpriteAtlasManager::AtlasCallback& handIn) {
            LoadRequestedAtlas(atlasName, handIn);
        });

    const auto* layout = engine.Assets().LoadNow<engine::ObjectTemplate>(kTemplatePath);
    if (!layout) {
        engine::Log::Error("UI demo: cannot load the layout template '" + std::string(kTemplatePath) +
                           "'; nothing is shown");
        return;
    }
    // Only needed while the tree is built: the factories and readers are not kept.
    engine::ComponentRegistry registry;
    engine::RegisterUIComponents(registry, &atlases);
    engine::RegisterUIInteractionComponents(registry);
    qk::RegisterScrollListComponents(registry);
    qk::RegisterEffectComponents(registry);
    engine::GameObject& root = engine::InstantiateTemplate(*layout, registry, engine.Loop().ActiveScene());
    m_Root = root;
    FillList(root, firstEntry);
    WireControls(root);
}

UiDemo::~UiDemo() {
    m_Engine.Assets().Atlases().AtlasRequested().Unsubscribe(m_AtlasToken);
    // The list goes at the end of the frame; its cells must not call into views gone before.
    if (qk::ScrollList* list = m_List.Get()) list->onCellForRowAtIndexPath = {};
    engine::Destroy(m_Root.Get());
    if (m_Resource && qk::GameEntryBase::Resource == m_Resource.get()) {
        qk::UIUtils::CleanCache();
        qk::GameEntryBase::Resource = nullptr;
    }
}

void UiDemo::LoadRequestedAtlas(const std::string& atlasName,
                                const engine::SpriteAtlasManager::AtlasCallback& handIn) {
    const std::string path = qk::AssetUtility::GetAtlasAsset(atlasName, kAtlasRoot);
    // A failure is logged by the asset system, naming the path; that atlas's images stay blank.
    if (const auto* atlas = m_Engine.Assets().LoadNow<engine::SpriteAtlas>(path)) handIn(*atlas);
}

void UiDemo::FillList(engine::GameObject& root, int firstEntry) {
    auto* list = FindPart<qk::ScrollList>(root, kListPath, "ScrollList");
    if (!list) return;
    m_List = list;
    // The list's pattern: one view per cell object, made at its first render and reused for every
    // index the cell shows afterwards.
    list->onCellForRowAtIndexPath = [this](int index, engine::Transform& cell, qk::UICell*) {
        std::unique_ptr<qk::main::ItemRender>& view = m_Entries[cell.Id()];
        if (!view) view = std::make_unique<DemoEntryItem>(cell);
        view->SetData(std::any(index));
    };
    list->childCount = kEntries;  // shown when the list starts, on the first frame
    if (firstEntry > 0)
        list->onInitScrollList = [handle = engine::Ref<qk::ScrollList>(list), firstEntry] {
            if (qk::ScrollList* started = handle.Get()) started->JumpToViewItem(firstEntry, 0.0f);
        };
}

void UiDemo::WireControls(engine::GameObject& root) {
    // The handlers own what they use: the count is shared by the three buttons, and the labels are
    // checked handles, so a handler that outlives the demo or its labels does nothing harmful.
    if (auto* counter = FindPart<engine::Text>(root, kCounterPath, "Text")) {
        auto count = std::make_shared<int>(0);
        counter->SetText(CountText(*count));
        for (const CounterButton& entry : kCounterButtons) {
            auto* button = FindPart<engine::Button>(root, entry.path, "Button");
            if (!button) continue;
            button->OnClick().Subscribe([count, entry, label = engine::Ref<engine::Text>(counter)] {
                *count = entry.resets ? 0 : *count + entry.add;
                if (engine::Text* text = label.Get()) text->SetText(CountText(*count));
            });
        }
    }
    if (auto* bigNumbers = FindPart<engine::Text>(root, kBigNumbersPath, "Text")) bigNumbers->SetText(BigNumbersText());
    auto* volume = FindPart<engine::Slider>(root, kVolumePath, "Slider");
    auto* volumeValue = FindPart<engine::Text>(root, kVolumeValuePath, "Text");
    if (volume && volumeValue) {
        volumeValue->SetText(PercentText(volume->NormalizedValue()));
        volume->OnValueChanged().Subscribe(
            [label = engine::Ref<engine::Text>(volumeValue), slider = engine::Ref<engine::Slider>(volume)](float) {
                engine::Text* text = label.Get();
                engine::Slider* source = slider.Get();
                if (text && source) text->SetText(PercentText(source->NormalizedValue()));
            });
    }
}

}  // namespace snake
