// Reading form templates ahead of their first open: headless runs step frames faster than the asset
// worker reads, so a form asked for on a timeline (the HUD half a second into a battle) would arrive
// after the timeline had moved on.
#pragma once

#include <span>

#include "game/ui/UIFormId.h"

namespace snake {

// Reads each form's template now, with the sprites it names, so that it opens in the frame it is asked
// for. A form the UI form table or the assets lack is left to its open, which names what is missing.
void PreloadFormTemplates(std::span<const qk::main::UIFormId> forms);
// Makes `count` idle instances of the form's loaded template (appfw::UIComponent::ReserveUIForm), so
// that its first opens in play make none; nothing without the UI component, the table row or the
// loaded template.
void ReserveFormInstances(qk::main::UIFormId form, int count);
// The same for entity templates by entity table row (the showcase snake a form shows in its picture);
// a row or template the data lacks is left to the show, which names what is missing.
void PreloadEntityTemplates(std::span<const int> entityTypeIds);

}  // namespace snake
