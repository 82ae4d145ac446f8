#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"

// The game scene's controller. For now it holds the egg families, the four egg slots and the
// names of the drawing layers the game scene's eggs are put on.
class Controller : public BehaviourOf<Controller> {
public:
    static constexpr const char* kTypeName = "Controller";

    // The egg families, one per egg folder of the same name in StaticValues.
    enum EggType : std::int32_t { WRAPPERS = 0, PLAIN = 1, CHARACTERS = 2 };

    // The front slot, in the centre.
    static constexpr Vec3 pos_1{0, 0, -5};
    // The left slot.
    static constexpr Vec3 pos_2{-5, 0, -5};
    // The back slot, behind the front one; only its size and drawing layer tell them apart.
    static constexpr Vec3 pos_3{0, 0, 0};
    // The right slot.
    static constexpr Vec3 pos_4{5, 0, -5};

    // The drawing layer of the back egg, drawn first.
    static constexpr const char* bottomLayer = "bottom";
    // The drawing layer of the side eggs.
    static constexpr const char* middleLayer = "middle";
    // The drawing layer of the front egg, drawn last.
    static constexpr const char* defaultLayer = "default";
};
