// Building the UI demo: the registry of UI components, the atlas hand-in by the game's path rule, the
// template instantiated into the active scene, the list's generated rows and the controls' handlers.
#include "app/snake/UiDemo.h"

#include <cmath>
#include <memory>

#include "framework/core/AssetUtility.h"
#include "runtime/engine/assets/SpriteAtlas.h"
#include "runtime/engine/assets/templates/ComponentRegistry.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/UIRegistration.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/engine/ui/widgets/InteractionRegistration.h"
#include "runtime/engine/ui/widgets/Slider.h"

namespace snake {
namespace {

constexpr std::string_view kAtlasRoot = "UI";
constexpr std::string_view kContentPath = "Panel/ScrollView/Viewport/Content";
constexpr std::string_view kRowTemplateName = "RowTemplate";
constexpr std::string_view kCounterPath = "Panel/Counter";
constexpr std::string_view kVolumePath = "Panel/Volume";
constexpr std::string_view kVolumeValuePath = "Panel/VolumeValue";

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

std::string CountText(int count) { return "Count: " + std::to_string(count); }
std::string PercentText(float share) { return std::to_string(static_cast<int>(std::lround(share * 100.0f))) + "%"; }

}  // namespace

UiDemo::UiDemo(engine::Engine& engine) : m_Engine(engine) {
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
    engine::GameObject& root = engine::InstantiateTemplate(*layout, registry, engine.Loop().ActiveScene());
    m_Root = root;
    GenerateRows(root);
    WireControls(root);
}

UiDemo::~UiDemo() {
    m_Engine.Assets().Atlases().AtlasRequested().Unsubscribe(m_AtlasToken);
    engine::Destroy(m_Root.Get());
}

void UiDemo::LoadRequestedAtlas(const std::string& atlasName,
                                const engine::SpriteAtlasManager::AtlasCallback& handIn) {
    const std::string path = qk::AssetUtility::GetAtlasAsset(atlasName, kAtlasRoot);
    // A failure is logged by the asset system, naming the path; that atlas's images stay blank.
    if (const auto* atlas = m_Engine.Assets().LoadNow<engine::SpriteAtlas>(path)) handIn(*atlas);
}

void UiDemo::GenerateRows(engine::GameObject& root) {
    engine::Transform* content = root.transform().Find(kContentPath);
    engine::Transform* rowTemplate = content ? content->Find(kRowTemplateName) : nullptr;
    if (!rowTemplate) {
        engine::Log::Error("UI demo: template '" + std::string(kTemplatePath) + "' has no '" +
                           std::string(kContentPath) + "/" + std::string(kRowTemplateName) +
                           "'; the list shows only its written rows");
        return;
    }
    for (int number = 1; number <= kGeneratedRows; ++number) {
        engine::GameObject& row = engine::Instantiate(rowTemplate->gameObject(), content);
        const std::string label = "Row " + std::to_string(number);
        row.SetName(label);
        if (auto* text = row.GetComponentInChildren<engine::Text>(true)) text->SetText(label);
        row.SetActive(true);
    }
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
