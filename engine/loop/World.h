#pragma once
// The world: scenes, clocks, the frame loop and the engine services components reach through
// world(). One frame, in this order:
//
//   1. input events of this frame are applied (fingers, keys, axes, clicks, app events)
//   2. pointer presses go to interface elements
//   3. Started() of components that became live
//   4. zero or more physics steps of 0.02 s of scaled time, each: PhysicsStep() of every live
//      component, routines waiting for a physics step, physics-step tweens, then the systems'
//      physics step (the physics world and its trigger callbacks)
//   5. Started() of components that became live during the physics steps
//   6. Frame() of every live component
//   7. routines and delayed calls that are due
//   8. frame tweens
//   9. LateFrame() of every live component
//  10. the systems' after-late-frame work (animators, camera brain), then drawing
//  11. audio voices advance on the unscaled clock
//  12. end-of-frame destruction, then a pending scene switch
//
// A component created during a frame gets its first Frame() in the next one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"

namespace engine {

class Input;
class RoutineScheduler;
class TweenRunner;
class AudioMixer;
class EventSystem;
class Services;
class PreferenceStore;
class Random;
class Assets;

// Engine parts that live outside engine_core (physics, animation, cameras, drawing) hook into
// the frame through this interface.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void PhysicsStep(World&) {}
    virtual void AfterLateFrame(World&) {}
    virtual void Draw(World&) {}
    // Called before an object leaves the world for good (destruction or scene unload).
    virtual void ObjectDestroyed(GameObject&) {}
};

// Builds a named scene's objects into a (not yet live) scene.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual std::vector<std::string> SceneNames() const = 0;
    // Returns false with a readable error when the scene does not exist or fails to load.
    virtual bool BuildScene(std::string_view name, Scene& into, std::string& error) = 0;
};

// A background scene load. Progress climbs to 0.9 and stops there while activation is held
// back; once allowed, the switch happens at the end of a frame and progress reads 1.
class SceneLoad {
public:
    // Where the progress of a load with activation held back stops.
    static constexpr float kHeldProgress = 0.9f;

    const std::string& SceneName() const { return sceneName_; }
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool Failed() const { return failed_; }
    bool allowSceneActivation = true;

private:
    friend class World;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

// What a run reports about the game beyond the engine's own figures; the game fills it in.
struct RunRecord {
    std::string outcome = "none";  // "completed", "failed" or "none"
    std::string level;             // level number as the player sees it
    std::string levelAsset;        // the level asset that was played ("Levels/Lv3")
    bool levelEnded = false;       // the end panel has opened
};

struct WorldConfig {
    std::string dataDir;      // where prefs and notifications are kept; empty: nothing is saved
    std::string contentRoot;  // content/ folder; empty: no content
    unsigned long long seed = 1;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Nothing this world does is ever drawn (a headless run): work that only feeds the picture
    // may be skipped, where no rule of the game reads what it would have written.
    bool nothingDrawn = false;
};

class World {
public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world most recently created and still alive (for static lookups of the game).
    static World* Current();

    const WorldConfig& Config() const { return config_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return *input_; }
    RoutineScheduler& routines() { return *routines_; }
    TweenRunner& tweens() { return *tweens_; }
    AudioMixer& audio() { return *audio_; }
    EventSystem& events() { return *events_; }
    Services& services() { return *services_; }
    PreferenceStore& prefs() { return *prefs_; }
    Random& random() { return *random_; }
    Assets& assets() { return *assets_; }
    RunRecord& runRecord() { return runRecord_; }
    int ScreenWidth() const { return config_.screenWidth; }
    int ScreenHeight() const { return config_.screenHeight; }
    bool NothingDrawn() const { return config_.nothingDrawn; }
    void SetScreenSize(int width, int height);

    // Frame ---------------------------------------------------------------------------------
    // Runs one frame that took unscaledDeltaTime seconds of real time.
    void Step(float unscaledDeltaTime);
    void AddSystem(std::shared_ptr<WorldSystem> system);
    // The world's T, added on first use (constructed from args).
    template <class T, class... Args>
    T& SystemOf(Args&&... args) {
        if (T* existing = FindSystem<T>()) return *existing;
        auto made = std::make_shared<T>(std::forward<Args>(args)...);
        AddSystem(made);
        return *made;
    }
    // The first system that is a T, or null. Each type's answer is kept until a system is
    // added: a failed cast per system per lookup is what components asking at start paid.
    template <class T>
    T* FindSystem() const {
        for (const auto& [type, found] : foundSystems_)
            if (*type == typeid(T)) return static_cast<T*>(found);
        T* found = nullptr;
        for (const auto& s : systems_)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        foundSystems_.emplace_back(&typeid(T), found);
        return found;
    }
    // A callback run once at the end of the current frame, after destruction.
    void AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

    // App events ----------------------------------------------------------------------------
    void SetAppPaused(bool paused);
    bool AppPaused() const { return appPaused_; }
    // Tells every live component the app is quitting; the loop stops after this frame.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }

    // Scenes --------------------------------------------------------------------------------
    Scene& ActiveScene() { return *active_; }
    Scene& KeepAliveScene() { return keepAlive_; }
    // Objects kept here survive scene loads; templates are built here and never go live.
    Scene& TemplateScene() { return templates_; }
    Scene& StagingScene() { return staging_; }
    void SetSceneSource(SceneSource* source) { sceneSource_ = source; }
    SceneSource* GetSceneSource() const { return sceneSource_; }
    // Replaces the active scene at the end of this frame. False when the name is unknown.
    bool LoadScene(std::string_view name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    // Builds and activates a scene now (start-up and tests). False with error on failure.
    bool LoadSceneNow(std::string_view name, std::string* error = nullptr);
    const std::string& LastSceneError() const { return lastSceneError_; }
    // Content the game cannot go on without could not be built (the scene a load was waiting
    // for, the level, the runner). The first such problem is kept; a run reads it and ends with
    // it instead of waiting for a level that will never come.
    void ReportContentFailure(std::string problem) {
        if (contentFailure_.empty()) contentFailure_ = std::move(problem);
    }
    const std::string& ContentFailure() const { return contentFailure_; }
    void ClearContentFailure() { contentFailure_.clear(); }

    // Moves the root of obj's tree to the keep-alive scene.
    void KeepAlive(GameObject& obj);

    // Objects -------------------------------------------------------------------------------
    // A new object in the active scene (or under parent).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A copy of original (a template or a live object) with references inside it remapped.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    // Moves a staged or template-built tree into a scene (default: the active one) under parent
    // and brings it to life.
    GameObject& Adopt(GameObject& stagedRoot, GameObject* parent = nullptr, Scene* scene = nullptr);
    // Destroyed at the end of this frame (after an optional delay in scaled seconds).
    void Destroy(GameObject& obj, float delaySeconds = 0);
    void Destroy(Component& component);

    // Searches of the live scenes (active first, then keep-alive).
    GameObject* Find(std::string_view pathOrName) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        if (T* t = active_->FindFirst<T>(includeInactive)) return t;
        return keepAlive_.FindFirst<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        auto out = active_->FindAll<T>(includeInactive);
        for (T* t : keepAlive_.FindAll<T>(includeInactive)) out.push_back(t);
        return out;
    }

    // Counts for tests and benchmarks.
    size_t LiveFrameComponentCount() const { return frameList_.all.size(); }

    // Used by GameObject and Component ------------------------------------------------------
    void OnComponentAdded(Component& c);
    void OnActiveChanged(GameObject& obj);
    void OnEnabledChanged(Component& c);
    void OnReparented(GameObject& obj);
    // Grows whenever any object changes parent, so a reader that resolved something up the
    // parent chain knows when to look again.
    std::uint64_t HierarchyVersion() const { return hierarchyVersion_; }

private:
    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double dueGameTime;
    };

    void RunPendingStarts();
    void RunPhysicsStep();
    // One hook's listed components in listing order, and the places of those that could run when
    // it was last compacted: most components a level lists sit switched off at any one time.
    struct HookList {
        std::vector<Component*> all;
        std::vector<std::uint32_t> live;
        std::uint64_t compactedAt = ~std::uint64_t{0};
    };
    static bool Runs(const Component& c);
    void RunHook(HookList& list, void (Component::*hook)());
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c, bool stopRoutines);
    void ApplyActivation(GameObject& obj);
    void ListComponent(Component& c);
    void SetObjectScene(GameObject& obj, Scene& scene);
    void BringToLife(GameObject& root);
    void ForEachLiveComponent(const std::function<void(Component&)>& fn);
    void TearDown(GameObject& obj);
    void TearDown(Component& c);
    void FlushDestroyed();
    void ReleaseDead();
    void UnloadScene(Scene& scene);
    void AdvanceSceneLoads();
    bool SwitchScene(const std::string& name, std::string* error);

    WorldConfig config_;
    Time time_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenRunner> tweens_;
    std::unique_ptr<AudioMixer> audio_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Assets> assets_;
    std::vector<std::shared_ptr<WorldSystem>> systems_;
    mutable std::vector<std::pair<const std::type_info*, WorldSystem*>> foundSystems_;
    RunRecord runRecord_;

    Scene templates_;
    Scene staging_;
    Scene keepAlive_;
    std::unique_ptr<Scene> active_;
    SceneSource* sceneSource_ = nullptr;
    std::string lastSceneError_;
    std::string contentFailure_;
    std::string pendingSceneName_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;

    std::uint64_t hierarchyVersion_ = 0;
    HookList frameList_, lateList_, physicsList_;
    std::vector<Component*> startQueue_;
    // Grows whenever a listed component may have started or stopped running.
    std::uint64_t hookEpoch_ = 0;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<std::function<void()>> endOfFrame_;
    double physicsAccumulator_ = 0;
    bool listsDirty_ = false;
    bool appPaused_ = false;
    bool quitRequested_ = false;
    World* previousCurrent_ = nullptr;
};

}  // namespace engine
