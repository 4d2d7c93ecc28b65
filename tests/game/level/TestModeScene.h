/*
 * Builds the JSON text of a complete small level, so a test can run the game manager and the level
 * together without loading scene content. Nothing is parsed here: the caller gets a string and
 * hands it to a scene builder, so a mistake in the text or in a spliced field only shows up there.
 * The objects refer to each other by name path, which ties the manager, stages, cameras and brain
 * together.
 */
#pragma once
// A "Level" scene that carries its own level (the GameManager in test mode): two stages, the
// level's virtual cameras and a camera brain. Extra GameManager fields are spliced in.

#include <string>

namespace game::leveltest {

// Both arguments land directly after an existing field, so a non-empty one must begin with its own
// comma, such as `, "someField": 5`. Left empty, each leaves the JSON valid.
inline std::string TestModeScene(const std::string& managerFields = "", const std::string& levelFields = "") {
    // Each "ref" spells out the path from a root object, so renaming or moving an object means
    // changing its refs too. Of the four virtual cameras only "Game" starts active.
    return R"([
  { "name": "GameManager", "components": [ { "type": "GameManager", "test": true )" +
           managerFields + R"( } ] },
  { "name": "Sun", "components": [ { "type": "Light", "intensity": 1.5 } ] },
  { "name": "Main Camera", "tag": "MainCamera",
    "components": [ { "type": "Camera" },
                    { "type": "CameraBrain", "defaultBlend": { "style": "Linear", "duration": 3 } } ] },
  { "name": "Sounds", "components": [ { "type": "MakeNoiseZuvo", "_sourceCount": 3 }, { "type": "GiveMeTheMusic" } ] },
  { "name": "Level",
    "components": [ { "type": "LevelManagerSimple",
      "levelStages": [ {"ref": "Level/Stage1"}, {"ref": "Level/Stage2"} ],
      "someCustomBlend": { "style": "Custom", "duration": 0.7,
                           "curve": [ {"time": 0, "value": 0}, {"time": 0.5, "value": 0.9}, {"time": 1, "value": 1} ] },
      "gameCam": {"ref": "Level/Cams/Game"}, "gameCam2X": {"ref": "Level/Cams/Game2X"},
      "onSuccessCam": {"ref": "Level/Cams/Success"}, "onFailCam": {"ref": "Level/Cams/Fail"},
      "myBrain": {"ref": "Main Camera"} )" +
           levelFields + R"( } ],
    "children": [
      { "name": "Stage1", "components": [ { "type": "StageSetupSimple", "musicType": 1, "stageObjects": {"ref": "Level/Stage1/Objects"} } ],
        "children": [ { "name": "Objects" } ] },
      { "name": "Stage2", "components": [ { "type": "StageSetupSimple", "musicType": 2, "stageObjects": {"ref": "Level/Stage2/Objects"} } ],
        "children": [ { "name": "Objects" } ] },
      { "name": "Cams", "children": [
        { "name": "Game", "transform": { "position": [0, 3, -8] }, "components": [ { "type": "VirtualCamera" } ] },
        { "name": "Game2X", "active": false, "transform": { "position": [0, 6, -12] }, "components": [ { "type": "VirtualCamera" } ] },
        { "name": "Success", "active": false, "transform": { "position": [4, 2, 4] }, "components": [ { "type": "VirtualCamera" } ] },
        { "name": "Fail", "active": false, "transform": { "position": [-4, 2, 4] }, "components": [ { "type": "VirtualCamera" } ] } ] }
    ] }
])";
}

}  // namespace game::leveltest
