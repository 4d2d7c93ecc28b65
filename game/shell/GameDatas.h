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
    // Play time adds a frame at a time: in a float it would count too fast after days of play and
    // then stop.
    double totalSeconds = 0;
    double sessionSeconds = 0;
    double levelGameOverSeconds = 0;
    double levelCompletedSeconds = 0;
    std::string lastLoginTime;
    int secretButtonClickCount = 0;
    // Keys banked by won levels towards the reward chest (0..3). A record saved before the chest
    // has no such key and loads with none banked.
    int keyCount = 0;
};

}  // namespace game
