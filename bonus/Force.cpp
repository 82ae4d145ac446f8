/*
 * Draws a sideways and an upward part on the first frame, logs the pair, and applies it once to
 * the object's body as a scaled force.
 */
#include "bonus/Force.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/physics/Body.h"

using platform::Body;
using platform::FieldReader;
using platform::MissingObjectError;
using platform::Random;
using platform::Vec2;

void Force::ReadFields(FieldReader& fields) {
    fields.Optional("radius", radius);
}

void Force::OnFirstFrame() {
    Random& random = GetEngine().Rng();
    const float sideways = random.Range(-kMaxSideways, kMaxSideways);
    const float up = random.Range(kMinUp, kMaxUp);
    const Vec2 push{sideways, up};
    char line[64];
    std::snprintf(line, sizeof line, "(%.2f, %.2f)", push.x, push.y);
    GetEngine().GetLog().Info(line);

    Body* body = Object().Get<Body>();
    if (!body) {
        throw MissingObjectError("'" + Object().Path() + "' carries no Body to push");
    }
    // A draw of (10, 4) becomes a force of (400, 160); the log shows the pair before scaling.
    body->AddForce(push * kStrength);
}
