// The carousel turns and the hand-over to the bonus game.

#include "collection/Gallery.h"
#include "egg/ClickMe.h"
#include "egg/Controller.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteDrawer.h"
#include "platform/tween/Tweener.h"

using platform::SceneObject;
using platform::Tweener;
using platform::Tweens;
using platform::Vec3;

namespace {
// The drawing order and the shake come this long before the moves end.
constexpr float kSettleLead = 0.2f;
}  // namespace

void Controller::LeftClicked() {
    TurnLeftwards(true);
}

void Controller::RightClicked() {
    if (!BeginTurn(*GO_2)) {
        return;
    }
    SceneObject& front = *GO_1;
    SceneObject& left = *GO_2;
    SceneObject& back = *GO_3;
    SceneObject& right = *GO_4;
    MoveToSlot(left, pos_1, bigEggSize);
    MoveToSlot(back, pos_2, smallEggSize);
    MoveToSlot(right, pos_3, smallEggSize);
    MoveToSlot(front, pos_4, smallEggSize);
    GO_1 = left;
    GO_2 = back;
    GO_3 = right;
    GO_4 = front;
    FinishTurn();
}

void Controller::LeftClicked_WithoutToy() {
    // The front egg has just been opened and is on its way to the shelf; it only takes the
    // left role, and comes back into the left slot as a fresh egg.
    TurnLeftwards(false);
}

void Controller::TurnLeftwards(bool moveFront) {
    if (!BeginTurn(*GO_4)) {
        return;
    }
    SceneObject& front = *GO_1;
    SceneObject& left = *GO_2;
    SceneObject& back = *GO_3;
    SceneObject& right = *GO_4;
    MoveToSlot(right, pos_1, bigEggSize);
    if (moveFront) {
        MoveToSlot(front, pos_2, smallEggSize);
    }
    MoveToSlot(left, pos_3, smallEggSize);
    MoveToSlot(back, pos_4, smallEggSize);
    GO_1 = right;
    GO_2 = front;
    GO_3 = left;
    GO_4 = back;
    FinishTurn();
}

void Controller::DisplayBonus() {
    for (SceneObject* egg : Eggs()) {
        egg->Hide();
    }
    Gallery::SaveGallery();
    GetEngine().LoadScene("bonusscene");
}

bool Controller::BeginTurn(SceneObject& arriving) {
    if (!enableRotation) {
        return false;
    }
    BeginBusy();
    ResetEggPositions();
    for (SceneObject* egg : Eggs()) {
        EggOf(*egg).enableClick = false;
    }
    // While the eggs pass each other, the back egg on its way to a side is drawn over the
    // other back-layer pictures, and the arriving egg over everything.
    SceneObject& back = *GO_3;
    DrawerOf(back).SetOrder(2);
    ChildDrawerOf(back).SetOrder(1);
    DrawerOf(arriving).SetLayer(defaultLayer);
    ChildDrawerOf(arriving).SetLayer(defaultLayer);
    return true;
}

void Controller::MoveToSlot(SceneObject& egg, Vec3 slot, Vec3 size) {
    Tweener& tweens = Tweens(egg);
    // A shake still running would put the egg back where the shake began once the move is over.
    tweens.StopAll(egg);
    tweens.MoveTo(egg, slot, rotationTime);
    tweens.ScaleTo(egg, size, rotationTime);
}

void Controller::FinishTurn() {
    StartRoutine(ResetSortingOrdersRoutine(rotationTime - kSettleLead));
    Schedule("EggShake", rotationTime - kSettleLead);
}
