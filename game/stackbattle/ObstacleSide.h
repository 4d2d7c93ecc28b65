#pragma once
// Which column a cylinder or wall faces: left of x -1 the left one, else the right one.

namespace engine {
class GameObject;
}

namespace game {

class BaseStackControl;

BaseStackControl* ColumnFacing(const engine::GameObject& obstacle);

// Destroys the soldier through the column the obstacle faces, if it stands in that column.
// Returns whether it did.
bool DestroySoldierFacing(const engine::GameObject& obstacle, engine::GameObject& soldier);

}  // namespace game
