// Building the UI demo: the registry of UI components, the atlas hand-in by the game's path rule, the
// template instantiated into the active scene and the list's generated rows.
#include "app/snake/UiDemo.h"

#include "framework/core/AssetUtility.h"
#include "runtime/engine/assets/SpriteAtlas.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/UIRegistration.h"

namespace snake {
namespace {

constexpr std::string_view kAtlasRoot = "UI";
constexpr std::string_view kContentPath = "Panel/ScrollView/Viewport/Content";
constexpr std::string_view kRowTemplateName = "RowTemplate";

}  // namespace

UiDemo::UiDemo(engine::Engine& engine) : m_Engine(engine) {
    engine::SpriteAtlasManager& atlases = engine.Assets().Atlases();
    engine::RegisterUIComponents(m_Registry, &atlases);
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
    engine::GameObject& root = engine::InstantiateTemplate(*layout, m_Registry, engine.Loop().ActiveScene());
    m_Root = root;
    GenerateRows(root);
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

}  // namespace snake
