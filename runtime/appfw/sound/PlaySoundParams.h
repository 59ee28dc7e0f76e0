// How one sound plays: its place among the group's agents, loudness, pitch, looping, fade-in and
// whether it sounds in space.
#pragma once

namespace appfw {

struct PlaySoundParams {
    float Time = 0.0f;                // seconds into the clip to start at
    bool MuteInSoundGroup = false;
    bool Loop = false;
    int Priority = 0;                 // higher keeps its agent against lower ones (-128..128)
    float VolumeInSoundGroup = 1.0f;  // 0..1, times the group's volume
    float FadeInSeconds = 0.0f;
    float Pitch = 1.0f;
    float SpatialBlend = 0.0f;        // 0 plain stereo .. 1 fully positional
    float MaxDistance = 100.0f;       // world units where a positional sound falls silent
};

}  // namespace appfw
