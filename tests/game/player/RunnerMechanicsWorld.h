#pragma once
// The runner template on a straight 100 m course, set up for a level, with a sound player that
// knows the pickup sounds and a main camera; course objects are made beside it in code.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/spline/SplinePath.h"
#include "game/audio/AudioClipsZuvo.h"
#include "game/audio/MakeNoiseZuvo.h"
#include "tests/game/player/RunnerTestWorld.h"

namespace test {

class RunnerMechanicsWorld {
public:
    RunnerMechanicsWorld() {
        engine::GameObject& course = r.world.CreateObject("Course");
        path = &course.AddComponent<engine::SplinePath>();
        path->points = {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}};
        // The runner was made before the course; followers take a course when they start.
        r.follower->spline = path;
        r.runner->dollarRollEngine->GetComponent<engine::SplineFollower>()->spline = path;
        engine::GameObject& cam = r.world.CreateObject("Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>();

        engine::GameObject& sounds = r.world.CreateObject("Sounds");
        sounds.SetActive(false);
        noise = &sounds.AddComponent<game::MakeNoiseZuvo>();
        for (int id : {3, 4, 11, 26, 65, 67}) {
            game::AudioClipsZuvo entry;
            entry.id = id;
            entry.clip = {engine::AudioClip::Make("fx" + std::to_string(id), 5)};
            noise->AudioList.push_back(entry);
        }
        sounds.SetActive(true);
        r.manager->_makeNoise = noise;
        r.manager->_zuvoPlayerController = r.runner;
        r.runner->Setup();
        r.Frames(2);
    }

    // Voices of the sound player now playing the effect id.
    int Playing(int id) const {
        int n = 0;
        for (const auto& source : noise->_sources)
            if (source && source->IsPlaying() && source->clip &&
                source->clip->name == "fx" + std::to_string(id))
                ++n;
        return n;
    }

    // A trigger box somewhere off the course; Touch puts it on the runner.
    engine::GameObject& Volume(const std::string& name, engine::Vec3 size = engine::Vec3(1)) {
        engine::GameObject& o = r.world.CreateObject(name);
        o.transform().SetPosition({50, 1, 0});
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = size;
        return o;
    }
    void Touch(engine::GameObject& volume) {
        volume.transform().SetPosition(r.character->transform().Position() + engine::Vec3(0, 0.9f, 0));
        r.Frames(3);
    }

    RunnerTestWorld r;
    game::MakeNoiseZuvo* noise = nullptr;
    engine::SplinePath* path = nullptr;
};

}  // namespace test
