// Shader property names as small ids (looked up once, compared as ints on the draw path), the ids
// of the properties the engine's shader kinds read, and the little list both materials and
// property blocks keep their values in.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Shader {
public:
    // The id of a property name, the same for the whole run; names never seen before get the next id.
    // Main thread only.
    static int PropertyToID(std::string_view name);
    // The name behind an id; "" for ids never handed out.
    static const std::string& PropertyName(int id);
};

// Ids of the properties the shader kinds read; PropertyToID gives these same ids for these names.
namespace ShaderProperty {
inline constexpr int kMainTex = 0;    // "_MainTex": texture drawn (a block's overrides the renderer's)
inline constexpr int kColor = 1;      // "_Color": tint multiplied into the vertex colour
inline constexpr int kFloatA = 2;     // "_FloatA": brightness; RGB x (1 + value); 0 = unchanged
inline constexpr int kFloatC = 3;     // "_FloatC": visibility; alpha x value; 1 shown, 0 hidden
inline constexpr int kRadius = 4;     // "_Radius": circle ring radius, world units
inline constexpr int kCenter = 5;     // "_Center": circle ring centre offset from the object, world units (x, y)
inline constexpr int kDetailTex = 6;  // "_DetailTex": scrolling detail texture, with its scale and offset
inline constexpr int kThickness = 7;  // "_Thickness": circle ring width, world units
inline constexpr int kBuiltInCount = 8;
}  // namespace ShaderProperty

// Values by property id, in the order first set. A handful of entries each, so a linear search beats
// a map and copying stays cheap.
template <class T>
class ShaderPropertyList {
public:
    const T* Find(int id) const {
        for (const auto& [key, value] : m_Entries)
            if (key == id) return &value;
        return nullptr;
    }
    T* Find(int id) { return const_cast<T*>(std::as_const(*this).Find(id)); }
    // The entry for id, added with `initial` when missing.
    T& Get(int id, const T& initial) {
        if (T* found = Find(id)) return *found;
        m_Entries.emplace_back(id, initial);
        return m_Entries.back().second;
    }
    void Set(int id, const T& value) { Get(id, value) = value; }
    void Clear() { m_Entries.clear(); }
    // Room for `entries` values, so that copying a list of that many in does not allocate.
    void Reserve(int entries) { m_Entries.reserve(static_cast<std::size_t>(entries)); }
    bool Empty() const { return m_Entries.empty(); }

private:
    std::vector<std::pair<int, T>> m_Entries;
};

}  // namespace engine
