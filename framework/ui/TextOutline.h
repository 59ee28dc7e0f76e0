// TextOutline: a mesh effect for texts outlined by a shader: every glyph quad grows by the outline
// width and carries its unenlarged texture box (uv1, uv2), inside which the shader keeps its samples.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/math/Color.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/ui/MeshModifier.h"

namespace engine {
class TemplateFields;
}

namespace qk {

class TextOutline : public engine::Behaviour<TextOutline, engine::BaseMeshEffect> {
public:
    engine::Color OutlineColor = engine::Color::White();
    int OutlineWidth = 0;                         // UI units; 0 turns the effect off
    std::shared_ptr<engine::Material> OutlineMat;  // its shader draws the outline

    // Asks the canvas for the texture channels 1 and 2 that carry the glyph boxes.
    void SetShaderChannels();
    // Puts the outline material of this colour and width on the graphic (shared by every text with
    // both equal); width 0 puts the default material back.
    void SetParams();
    void _Refresh();

    void ModifyMesh(engine::VertexHelper& mesh) override;
    // "OutlineColor", "OutlineWidth", "OutlineMat" (a shader kind name: "TextOutline").
    void ReadFields(engine::TemplateFields& fields);

    static float _Min(float a, float b, float c);
    static float _Max(float a, float b, float c);
    static engine::Vector2 _Min(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c);
    static engine::Vector2 _Max(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void _ProcessVertices();
    static void _SetNewPosAndUV(engine::UIVertex& vertex, int outlineWidth, engine::Vector2 posCenter,
                                engine::Vector2 triangleX, engine::Vector2 triangleY, engine::Vector2 uvX,
                                engine::Vector2 uvY, engine::Vector2 uvMin, engine::Vector2 uvMax);

    std::shared_ptr<engine::Material> mOutlineMat;

    // Main-thread scratch and the shared materials, keyed by colour and width.
    static std::vector<engine::UIVertex> m_VetexList;
    static std::map<std::string, std::shared_ptr<engine::Material>> m_outlineMatDic;
    // Added to the process-state resets (ProcessStateResets) by the .cpp.
    static const bool s_ResetAdded;
};

}  // namespace qk
