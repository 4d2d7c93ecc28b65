/*
 * Gives physics tests a fresh world per test, short builders for objects with colliders and
 * bodies, and a way to advance time and read back trigger events. A test builds its scene,
 * attaches a logger to the objects it wants to hear from, steps the world and then takes the log.
 * The loggers write into one vector owned by the fixture, so the entries keep the order in which
 * callbacks arrived across objects.
 */
#pragma once
// A world with physics, shape builders and a component that logs trigger callbacks as
// "Receiver:Event:Other".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Layers.h"

namespace test {

class TriggerLog : public engine::Component {
public:
    // Not owned, and dereferenced without a check: it must be set before the first callback, as
    // Record does.
    std::vector<std::string>* log = nullptr;
    void TriggerEnter(engine::Collider& other) override { Add("Enter", other); }
    void TriggerStay(engine::Collider& other) override { Add("Stay", other); }
    void TriggerExit(engine::Collider& other) override { Add("Exit", other); }

private:
    void Add(const char* event, engine::Collider& other) {
        log->push_back(Name() + ":" + event + ":" + other.Name());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // Before the world: unloading it still reports exits to the loggers.
    std::vector<std::string> log;
    engine::World world;
    // Initialised from world, so it has to be declared after it.
    engine::PhysicsWorld& physics = engine::EnablePhysics(world);

    // The position is in world space with or without a parent: a root's local position is its
    // world position, while a child needs SetPosition to undo the parent's transform.
    engine::GameObject& Object(const std::string& name, const engine::Vec3& position,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject& go = world.CreateObject(name, parent);
        if (parent)
            go.transform().SetPosition(position);
        else
            go.transform().SetLocalPosition(position);
        return go;
    }
    // The size is the full edge length, so a box of size 1 at z = 5 has its faces at 4.5 and 5.5.
    engine::GameObject& Box(const std::string& name, const engine::Vec3& position, const engine::Vec3& size,
                            bool trigger = false, engine::GameObject* parent = nullptr) {
        engine::GameObject& go = Object(name, position, parent);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return go;
    }
    engine::GameObject& Ball(const std::string& name, const engine::Vec3& position, float radius = 0.5f,
                             bool trigger = false, engine::GameObject* parent = nullptr) {
        engine::GameObject& go = Object(name, position, parent);
        auto& ball = go.AddComponent<engine::SphereCollider>();
        ball.radius = radius;
        ball.isTrigger = trigger;
        return go;
    }
    // Works on an object that already has colliders, or on a parent whose children carry them.
    engine::Rigidbody& Body(engine::GameObject& go, bool kinematic = false) {
        auto& rb = go.AddComponent<engine::Rigidbody>();
        rb.isKinematic = kinematic;
        return rb;
    }
    void Record(engine::GameObject& go) { go.AddComponent<TriggerLog>().log = &log; }
    // One frame of one fixed step each.
    void Steps(int count = 1) {
        for (int i = 0; i < count; ++i) world.Step(engine::Time::kFixedDeltaTime);
    }
    std::vector<std::string> TakeLog() {
        auto out = std::move(log);
        // A moved-from vector has unspecified contents; clearing it makes sure the next batch
        // starts empty.
        log.clear();
        return out;
    }
};

}  // namespace test
