#pragma once
// A component type with one shared instance, made on first use: Singleton<T>::Instance(world)
// returns the T found in the scene, or one on a new object "<T> (Singleton)" kept alive across
// scene loads. Once the app quits or the instance is destroyed it hands out nothing (with a
// warning), so nothing is made again while everything is being torn down.
//
//   class Leaderboard : public Singleton<Leaderboard> { ... };
//   Leaderboard* board = Leaderboard::Instance(world);

#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/loop/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/services/Services.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance(engine::World& world) {
        if (m_ShuttingDown) {
            world.services().log().Log("[Singleton] Instance '" + TypeName() +
                                       "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> hold(m_Lock);
        if (!m_Instance) {
            m_Instance = world.FindFirst<T>(true);
            if (!m_Instance) {
                engine::GameObject& holder = world.CreateObject(TypeName() + " (Singleton)");
                m_Instance = &holder.AddComponent<T>();
                world.KeepAlive(holder);
            }
        }
        return m_Instance.Get();
    }

    static bool ShuttingDown() { return m_ShuttingDown; }

    void AppQuitting() override { m_ShuttingDown = true; }
    void Destroyed() override { m_ShuttingDown = true; }

private:
    static std::string TypeName() {
        if (const engine::TypeInfo* type = engine::TypeRegistry::Get().Of<T>()) return type->name;
        return typeid(T).name();
    }

    static inline engine::Ref<T> m_Instance;
    static inline std::mutex m_Lock;
    static inline bool m_ShuttingDown = false;
};

}  // namespace game
