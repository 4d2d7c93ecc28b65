#pragma once
// The saved player record: one shared object every component reads and writes directly. It is
// stored as JSON under the preference key "GameDatas" (keys are the field names, in this order).

#include <string>

namespace game {

struct GameDatas {
    int coinCount = 0;
    int gemCount = 0;
    bool soundOn = false;
    bool haptic = false;
    bool music = false;
    bool notification = false;
    float musicVolume = 1.0f;
    float soundFXVolume = 1.0f;
    int levelInd = 0;
    int lastPlayedLevelInd = 0;
    bool randomizeLevel = false;
    float totalSeconds = 0;
    float sessionSeconds = 0;
    float levelGameOverSeconds = 0;
    float levelCompletedSeconds = 0;
    std::string lastLoginTime;
    int secretButtonClickCount = 0;
};

}  // namespace game
