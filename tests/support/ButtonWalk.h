#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Recorder.h"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

// A walk over every button a person can reach in a scene, tapping them as a finger does: each
// button that is shown and not covered at its centre, in every state of the interface that
// earlier taps lead to. Buttons that need holding are held. A child never gives a parental
// gate's right answer; a parent does.
struct ButtonWalkOptions {
    bool answerGates = false;
    // Taps in a row before the walk stops going deeper.
    int maxDepth = 6;
};

// One tap of the walk: the taps that led there, the button tapped and what followed it (the
// recorder's events from the press until the interface settled).
struct ButtonTap {
    std::string scene;
    std::vector<std::string> before;
    std::string button;
    std::vector<platform::RecordedEvent> events;

    // The taps as one line, for failure messages.
    std::string Describe() const;
};

// Walks the scene, started as the app starts (the launch scene first), and returns every tap.
std::vector<ButtonTap> WalkButtons(const std::string& scene, ButtonWalkOptions options = {});

// Whether the event takes the user out of the app: an address or store page opened, or the
// host asked for its privacy policy page or its page of more content.
bool IsLinkOut(const platform::RecordedEvent& event);

// Whether the button is the right answer of a parental gate that is asking right now.
bool IsRightGateAnswer(platform::Engine& engine, const platform::SceneObject& button);
