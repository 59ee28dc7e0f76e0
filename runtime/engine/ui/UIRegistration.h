// Registers the UI toolkit with the template component registry: the rect transform reader and every
// UI component by type name with its fields, so forms can be written as templates.
#pragma once

namespace engine {

class ComponentRegistry;
class SpriteAtlasManager;
class TemplateFields;
class Text;

// Field names are the components' property names in lower camel case ("anchorMin", "fillAmount");
// enumerations are written by their value names ("Sliced", "ScreenSpaceCamera", "UpperLeft"); sizes
// in canvas units; colours as [r, g, b, a] in 0..1. The full list is in UIRegistration.cpp. An
// Image's "sprite" is "atlas/sprite name", bound through `atlases` when its atlas is there (at once,
// or when it arrives); without `atlases` the field is reported and skipped.
void RegisterUIComponents(ComponentRegistry& registry, SpriteAtlasManager* atlases);

// The fields of "Text", for text components of other types (graphic fields included).
void ReadTextFields(Text& text, TemplateFields& fields);

}  // namespace engine
