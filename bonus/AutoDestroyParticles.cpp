/*
 * Schedules the object's own removal on its first frame, timed from the effect's duration plus the
 * linger; an object without an effect makes it throw instead.
 */
#include "bonus/AutoDestroyParticles.h"

#include "platform/core/Engine.h"
#include "platform/render/ParticleEffect.h"

using platform::MissingObjectError;
using platform::ParticleEffect;

void AutoDestroyParticles::OnFirstFrame() {
    thisParticleSystem = Object().Get<ParticleEffect>();
    if (!thisParticleSystem) {
        throw MissingObjectError("'" + Object().Path() + "' carries no ParticleEffect");
    }
    if (thisParticleSystem->Loops()) {
        return;
    }
    GetEngine().DestroyAfter(Object(), thisParticleSystem->Duration() + kLinger);
}
