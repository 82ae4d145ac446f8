/*
 * Listens for horizontal swipes in a routine started at the first frame and passes them to the
 * controller as left or right clicks, after TurnAllowed agrees.
 */
#include "egg/CarouselSwipe.h"

#include "egg/Controller.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/ui/InterfaceSystem.h"

using platform::Engine;
using platform::FieldReader;
using platform::InterfaceSystem;

void CarouselSwipe::ReadFields(FieldReader& fields) {
    controller = fields.Component<Controller>("controller");
    fields.Optional("minSwipeDist", settings.minSwipeDist);
    fields.Optional("maxSwipeTime", settings.maxSwipeTime);
}

void CarouselSwipe::OnFirstFrame() {
    gesture_ = std::make_shared<TouchGesture>(GetEngine(), settings);
    StartRoutine(gesture_->CheckHorizontalSwipes(
        [this] {
            if (TurnAllowed()) {
                controller->LeftClicked();
            }
        },
        [this] {
            if (TurnAllowed()) {
                controller->RightClicked();
            }
        }));
}

bool CarouselSwipe::TurnAllowed() const {
    Engine& engine = GetEngine();
    if (engine.Time().EffectiveScale() <= 0) {
        return false;
    }
    const auto* ui = engine.System<InterfaceSystem>();
    // The start of the swipe counts, not its end, so a swipe begun on a button is dropped even if
    // it ends elsewhere. Without an interface system nothing can be hit.
    return !ui || !ui->HitTest(gesture_->startPos);
}
