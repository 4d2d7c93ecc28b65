/*
 * Pairs each member of the player record with the text key it has in the stored JSON.
 * StartOperations saves and loads the record through this list.
 */
#include "game/shell/GameDatas.h"

#include "engine/reflect/Reflect.h"

namespace game {

// A key ties a member to earlier saves: under a changed name the old value is no longer found, and
// a new member left out here is not stored.
ZUVO_RECORD(GameDatas) {
    t.Field("coinCount", &GameDatas::coinCount);
    t.Field("gemCount", &GameDatas::gemCount);
    t.Field("soundOn", &GameDatas::soundOn);
    t.Field("haptic", &GameDatas::haptic);
    t.Field("music", &GameDatas::music);
    t.Field("notification", &GameDatas::notification);
    t.Field("musicVolume", &GameDatas::musicVolume);
    t.Field("soundFXVolume", &GameDatas::soundFXVolume);
    t.Field("levelInd", &GameDatas::levelInd);
    t.Field("lastPlayedLevelInd", &GameDatas::lastPlayedLevelInd);
    t.Field("randomizeLevel", &GameDatas::randomizeLevel);
    t.Field("totalSeconds", &GameDatas::totalSeconds);
    t.Field("sessionSeconds", &GameDatas::sessionSeconds);
    t.Field("levelGameOverSeconds", &GameDatas::levelGameOverSeconds);
    t.Field("levelCompletedSeconds", &GameDatas::levelCompletedSeconds);
    t.Field("lastLoginTime", &GameDatas::lastLoginTime);
    t.Field("secretButtonClickCount", &GameDatas::secretButtonClickCount);
    t.Field("keyCount", &GameDatas::keyCount);
}

}  // namespace game
