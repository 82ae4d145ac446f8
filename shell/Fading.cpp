/*
 * Moves one opacity value toward 0 or 1 on each overlay pass and paints the texture over the whole
 * screen with it. The level events and BeginFade only set the direction; the next pass continues
 * from the current alpha, so a fade reversed midway does not jump.
 */
#include "shell/Fading.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/render/OverlayPainter.h"

using platform::Color;
using platform::Engine;
using platform::FieldReader;
using platform::OperationTable;
using platform::OverlayPainter;
using platform::Texture;

void Fading::ReadFields(FieldReader& fields) {
    fadeOutTexture = fields.OptionalAsset<Texture>("fadeOutTexture");
    fields.Optional("fadeSpeed", fadeSpeed);
}

const OperationTable& Fading::Operations() const {
    static const OperationTable table = OperationTable::For<Fading>()
                                            .Add("OnLevelLoaded", &Fading::OnLevelLoaded)
                                            .Add("OnLevelEnded", &Fading::OnLevelEnded);
    return table;
}

float Fading::BeginFade(int direction) {
    fadeDir = direction;
    return fadeSpeed;
}

void Fading::OnLevelLoaded() {
    fadeDir = -1;
}

void Fading::OnLevelEnded() {
    fadeDir = 1;
}

void Fading::OnOverlay(OverlayPainter& painter) {
    Engine& engine = GetEngine();
    // At speed 0.8 a frame of 0.05 s moves alpha by 0.04, and a full fade takes 1 / 0.8 = 1.25 s.
    alpha += static_cast<float>(fadeDir) * fadeSpeed * engine.Time().frameTime;
    // The step is still added after a fade has finished; without the clamp alpha would run past
    // the end and a reversal would start late.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    Color color = painter.GetColor();
    color.a = alpha;
    painter.SetColor(color);
    painter.SetDepth(drawDepth);
    painter.DrawTexture(0, 0, static_cast<float>(engine.Device().screenWidth),
                        static_cast<float>(engine.Device().screenHeight), fadeOutTexture);
}
