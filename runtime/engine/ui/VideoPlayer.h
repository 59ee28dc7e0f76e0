// VideoPlayer: the component that plays a form's video clip. This build decodes no video: a clip is
// named by its asset path and "plays" as a state the form can start, stop and test, drawing nothing,
// so that a template that brings no clip shows its still art instead.
#pragma once

#include <string>
#include <utility>

#include "runtime/engine/scene/Component.h"

namespace engine {

class VideoPlayer final : public Behaviour<VideoPlayer> {
public:
    const std::string& Clip() const { return m_Clip; }
    void SetClip(std::string clip) { m_Clip = std::move(clip); }
    bool HasClip() const { return !m_Clip.empty(); }
    // Plays from the start; nothing without a clip.
    void Play() { m_Playing = HasClip(); }
    void Stop() { m_Playing = false; }
    bool IsPlaying() const { return m_Playing; }

protected:
    void OnDisable() override { m_Playing = false; }

private:
    std::string m_Clip;  // asset path of the clip; empty: none
    bool m_Playing = false;
};

}  // namespace engine
