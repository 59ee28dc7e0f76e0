// LinkImageText: a UI text that shows sprites inline (<quad name=N size=S width=W />) and makes
// spans clickable (<a href=target>label</a>): a click on a label raises onHrefClick with its target.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/engine/core/Signal.h"
#include "runtime/engine/math/Rect.h"
#include "runtime/engine/render/Sprite.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/events/EventHandlers.h"

namespace engine {
class Image;
class TemplateFields;
}

namespace qk {

// Indices count vertices of the output text as four per character (code point), tags included: a
// character's quad is 4 x its index. Inline images sit at the text layout's place for their tag.
class LinkImageText : public engine::Behaviour<LinkImageText, engine::Text>, public engine::IPointerClickHandler {
public:
    struct HrefInfo {
        int startIndex = 0;  // first vertex of the label
        int endIndex = 0;    // last vertex of the label
        std::string name;    // the link's target
        std::vector<engine::Rect> boxes;  // one per line the label covers, local space, at the last mesh build
    };
    // The link's target.
    using HrefClickEvent = engine::Signal<const std::string&>;

    // Sprite loader for quad names; none: the name is "atlas/sprite" and binds through the UI's atlases.
    static std::function<engine::Sprite(const std::string&)> funLoadSprite;

    LinkImageText() = default;
    // A copy is a text of its own: it finds its images among its own children, and its click event
    // starts without the original's handlers.
    LinkImageText(const LinkImageText& other) : Behaviour(other) {}

    HrefClickEvent& onHrefClick() { return m_OnHrefClick; }

    // Rebuilds the output text and the inline images, then marks the mesh dirty.
    void SetVerticesDirty() override;
    void UpdateQuadImage();
    // `outputText` with every anchor tag replaced by its label; records the links.
    virtual std::string GetOutputText(const std::string& outputText);

    void OnPointerClick(engine::PointerEventData& eventData) override;

    const std::string& OutputText() const { return m_OutputText; }
    // Per quad tag, in order: the index of the last vertex of its character; emptied by a mesh build.
    const std::vector<int>& ImagesVertexIndex() const { return m_ImagesVertexIndex; }
    const std::vector<HrefInfo>& HrefInfos() const { return m_HrefInfos; }
    const std::vector<engine::Ref<engine::Image>>& ImagesPool() const { return m_ImagesPool; }

    // The fields of a Text.
    void ReadFields(engine::TemplateFields& fields);

protected:
    void OnPopulateMesh(engine::VertexHelper& mesh) override;
    const std::string& LayoutText() const override { return m_OutputText; }

private:
    engine::Image* PoolImage(std::size_t index);
    void LoadSprite(engine::Image& image, const std::string& name) const;
    void PlaceImages();
    void MeasureLinks();

    std::string m_OutputText;
    std::vector<engine::Ref<engine::Image>> m_ImagesPool;
    std::vector<int> m_ImagesVertexIndex;
    std::vector<HrefInfo> m_HrefInfos;
    HrefClickEvent m_OnHrefClick;
};

}  // namespace qk
