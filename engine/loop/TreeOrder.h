#pragma once
// Where an object stands in a pre-order walk of the world, for lists kept in the order a scene
// search would have found their members.

#include <cstddef>
#include <vector>

namespace engine {

class GameObject;
class World;

// Its scene (the active one first, then the kept-alive one), then the sibling index of each
// level from the root down. Comparing two keys compares their walk order.
std::vector<size_t> TreeOrderKey(World& world, const GameObject& obj);

}  // namespace engine
