// The markup of LinkImageText: anchor tags replaced and recorded, quad tags given pooled images at the
// layout's places, link boxes measured from the glyph quads, and clicks matched against them.
// GCC 12 under the sanitizers reports uninitialised reads inside std::regex's own automaton code
// (std::function moves); the warning is the library's, not this file's.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include "framework/ui/LinkImageText.h"

#include <charconv>
#include <regex>

#include "framework/core/QKDebug.h"
#include "framework/ui/UIUtils.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/RectTransformUtility.h"
#include "runtime/engine/ui/UIRegistration.h"
#include "runtime/engine/ui/events/BaseRaycaster.h"

namespace qk {

std::function<engine::Sprite(const std::string&)> LinkImageText::funLoadSprite;

namespace {

constexpr int kVerticesPerCharacter = 4;

// "." of the single-line patterns is [\s\S]: it matches line breaks too.
const std::regex& ImageRegex() {
    static const std::regex pattern(R"(<quad name=([\s\S]+?) size=(\d*\.?\d+%?) width=(\d*\.?\d+%?) />)");
    return pattern;
}

const std::regex& HrefRegex() {
    static const std::regex pattern(R"(<a href=([^>\n\s]+)>([\s\S]*?)(</a>))");
    return pattern;
}

// Code points in UTF-8 text (continuation bytes are not counted).
int CodePoints(std::string_view text) {
    int count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// A size of the quad pattern: a decimal number, or a percentage of the font size (as the text layout
// reads it, so the image fills the place the layout leaves).
float ParseQuadSize(std::string_view text, float fontSize) {
    const bool percent = !text.empty() && text.back() == '%';
    if (percent) text.remove_suffix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return 0.0f;
    return percent ? value * fontSize / 100.0f : value;
}

std::string_view SpriteNameOf(std::string_view name) {
    const auto slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

std::string LinkImageText::GetOutputText(const std::string& outputText) {
    std::string builder;
    m_HrefInfos.clear();
    int builderLength = 0;  // code points
    auto cursor = outputText.cbegin();
    for (auto it = std::sregex_iterator(outputText.begin(), outputText.end(), HrefRegex()); it != std::sregex_iterator();
         ++it) {
        const std::smatch& match = *it;
        const std::string_view before(&*cursor, static_cast<std::size_t>(match[0].first - cursor));
        builder.append(before);
        builderLength += CodePoints(before);
        const std::string label = match[2].str();
        const int labelLength = CodePoints(label);
        HrefInfo info;
        info.startIndex = builderLength * kVerticesPerCharacter;
        info.endIndex = (builderLength + labelLength) * kVerticesPerCharacter - 1;
        info.name = match[1].str();
        m_HrefInfos.push_back(std::move(info));
        builder += label;
        builderLength += labelLength;
        cursor = match[0].second;
    }
    builder.append(cursor, outputText.cend());
    return builder;
}

void LinkImageText::SetVerticesDirty() {
    // A text going away makes no images.
    if (!gameObject().IsDestroying()) UpdateQuadImage();
    Text::SetVerticesDirty();
}

void LinkImageText::UpdateQuadImage() {
    m_OutputText = GetOutputText(GetText());
    m_ImagesVertexIndex.clear();
    for (auto it = std::sregex_iterator(m_OutputText.begin(), m_OutputText.end(), ImageRegex());
         it != std::sregex_iterator(); ++it) {
        const std::smatch& match = *it;
        const auto before = std::string_view(m_OutputText).substr(0, static_cast<std::size_t>(match.position(0)));
        m_ImagesVertexIndex.push_back(CodePoints(before) * kVerticesPerCharacter + kVerticesPerCharacter - 1);
        engine::Image* image = PoolImage(m_ImagesVertexIndex.size() - 1);
        if (!image) continue;
        const std::string name = match[1].str();
        const float size = ParseQuadSize(match[2].str(), static_cast<float>(FontSize()));
        const std::string& current = image->GetSprite().name;
        if (current.empty() || current != SpriteNameOf(name)) LoadSprite(*image, name);
        image->rectTransform().SetSizeDelta({size, size});
        image->SetEnabled(true);
    }
    for (std::size_t i = m_ImagesVertexIndex.size(); i < m_ImagesPool.size(); ++i)
        if (engine::Image* unused = m_ImagesPool[i].Get()) unused->SetEnabled(false);
}

// The pool's image for the tag at `index`, made when the pool is short.
engine::Image* LinkImageText::PoolImage(std::size_t index) {
    std::erase_if(m_ImagesPool, [](const engine::Ref<engine::Image>& image) { return !image.Get(); });
    if (m_ImagesPool.empty()) {
        std::vector<engine::Image*> children;
        gameObject().GetComponentsInChildren(false, children);
        for (engine::Image* child : children) m_ImagesPool.emplace_back(child);
    }
    if (index >= m_ImagesPool.size()) {
        engine::GameObject& object = gameObject().GetScene().CreateGameObject("Image", &transform());
        object.SetLayer(gameObject().Layer());
        auto& rect = object.AddComponent<engine::RectTransform>();
        // Anchored at the text's pivot: the place's vertices are pivot-relative.
        rect.SetAnchorMin(rectTransform().Pivot());
        rect.SetAnchorMax(rectTransform().Pivot());
        object.transform().SetLocalPosition({});
        object.transform().SetLocalRotation(engine::Quaternion::Identity());
        object.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        m_ImagesPool.emplace_back(&object.AddComponent<engine::Image>());
    }
    return index < m_ImagesPool.size() ? m_ImagesPool[index].Get() : nullptr;
}

void LinkImageText::LoadSprite(engine::Image& image, const std::string& name) const {
    if (funLoadSprite) {
        image.SetSprite(funLoadSprite(name));
        return;
    }
    UIUtils::ReplaceImageInAtlas(&image, name, false);
}

void LinkImageText::OnPopulateMesh(engine::VertexHelper& mesh) {
    Text::OnPopulateMesh(mesh);
    PlaceImages();
    m_ImagesVertexIndex.clear();
    MeasureLinks();
}

// Each image over its tag's place in the layout (places cut off by truncation keep the image where it
// was). The layout draws nothing at a place, so there is no placeholder quad to collapse.
void LinkImageText::PlaceImages() {
    const engine::TextGeneration& layout = LastGeneration();
    for (std::size_t i = 0; i < m_ImagesVertexIndex.size() && i < m_ImagesPool.size(); ++i) {
        engine::Image* image = m_ImagesPool[i].Get();
        if (!image) continue;
        const int character = m_ImagesVertexIndex[i] / kVerticesPerCharacter;
        for (const engine::GlyphQuad& quad : layout.quads) {
            if (quad.page != engine::GlyphQuad::NoPage || quad.characterIndex != character) continue;
            const engine::Vector2 size = image->rectTransform().SizeDelta();
            image->rectTransform().SetAnchoredPosition(
                {quad.position[0].x + size.x * 0.5f, quad.position[0].y + size.y * 0.5f});
            break;
        }
    }
}

// One box per layout line that the label's characters reach, around their quads.
void LinkImageText::MeasureLinks() {
    const engine::TextGeneration& layout = LastGeneration();
    for (HrefInfo& link : m_HrefInfos) {
        link.boxes.clear();
        const int first = link.startIndex / kVerticesPerCharacter;
        const int end = (link.endIndex + 1) / kVerticesPerCharacter;
        int boxLine = -1;
        engine::Vector2 min, max;
        std::size_t line = 0;
        for (const engine::GlyphQuad& quad : layout.quads) {
            while (line + 1 < layout.lines.size() && layout.lines[line + 1].startCharacterIndex <= quad.characterIndex)
                ++line;
            if (quad.characterIndex < first || quad.characterIndex >= end) continue;
            if (boxLine != static_cast<int>(line)) {
                if (boxLine >= 0) link.boxes.emplace_back(min.x, min.y, max.x - min.x, max.y - min.y);
                boxLine = static_cast<int>(line);
                min = max = quad.position[0];
            }
            for (const engine::Vector2& p : quad.position) {
                min = {std::min(min.x, p.x), std::min(min.y, p.y)};
                max = {std::max(max.x, p.x), std::max(max.y, p.y)};
            }
        }
        if (boxLine >= 0) link.boxes.emplace_back(min.x, min.y, max.x - min.x, max.y - min.y);
    }
}

void LinkImageText::OnPointerClick(engine::PointerEventData& eventData) {
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            rectTransform(), eventData.Position, engine::EventCameraOf(eventData.PointerPressRaycast), local))
        return;
    for (const HrefInfo& link : m_HrefInfos) {
        for (const engine::Rect& box : link.boxes) {
            if (!box.Contains(local)) continue;
            m_OnHrefClick.Emit(link.name);
            return;
        }
    }
}

void LinkImageText::ReadFields(engine::TemplateFields& fields) { engine::ReadTextFields(*this, fields); }

}  // namespace qk
