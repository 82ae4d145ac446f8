#pragma once

#include "platform/core/Behaviour.h"

// A panel shown when a game is over: each time it is shown it asks for an interstitial ad.
class GameOver : public platform::BehaviourOf<GameOver> {
public:
    static constexpr const char* kTypeName = "GameOver";

    void OnShown() override;
};
