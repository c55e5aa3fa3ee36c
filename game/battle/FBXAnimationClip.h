// FBXAnimationClip: the soldier figure's clips, triggered on its animator by the
// enumerator's name ("TRunning", "TIdle", "TDeath").
#pragma once

enum class FBXAnimationClip {
    TRunning = 0,
    TIdle = 1,
    TDeath = 2,
};

// The trigger name of a clip: its enumerator as written.
inline const char* FBXAnimationClipName(FBXAnimationClip clip) {
    switch (clip) {
        case FBXAnimationClip::TRunning:
            return "TRunning";
        case FBXAnimationClip::TIdle:
            return "TIdle";
        case FBXAnimationClip::TDeath:
            return "TDeath";
    }
    return "";
}
