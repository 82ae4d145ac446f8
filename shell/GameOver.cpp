/*
 * Each showing writes a log line, then requests the ad.
 */
#include "shell/GameOver.h"

#include "ads/AdEmpty.h"
#include "platform/core/Engine.h"

void GameOver::OnShown() {
    GetEngine().GetLog().Info("游戏结束");
    AdEmpty::Instance()->ADShowChaPing();
}
