#pragma once

#include "platform/audio/Clip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

// The presentation scene's button handler: each click plays a sound, counts the click on a
// label, fills a progress bar a little further, bounces a toy and sets off a sparkle burst.
class DemoClicker : public platform::BehaviourOf<DemoClicker> {
public:
    static constexpr const char* kTypeName = "DemoClicker";

    // Runs one click's worth of feedback.
    void Clicked();
    // The clicks so far.
    int Clicks() const { return clicks_; }

    void OnCreate() override;
    void ReadFields(platform::FieldReader& fields) override;
    const platform::OperationTable& Operations() const override;

private:
    platform::ClipRef sound_;
    platform::ObjectRef player_;    // carries the SoundPlayer; this object when not set
    platform::ObjectRef counter_;   // a Text that shows the count
    platform::ObjectRef progress_;  // a filled Image
    platform::ObjectRef toy_;       // bounced on each click
    platform::ObjectRef sparkles_;  // a ParticleEffect played on each click
    platform::Vec3 toyScale_ = platform::Vec3::One();
    int clicks_ = 0;
};
