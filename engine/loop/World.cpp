/*
 * Drives one world: runs its frames, moves objects and components through their life cycle, and
 * replaces scenes. Step() calls the hooks, routines, tweens and systems in a fixed order, then
 * destroys, switches scenes and frees memory at the end of the frame. Activation, listing and
 * teardown share a few component flags, and each change that affects whether a component may run
 * bumps hookEpoch_, which tells RunHook() to rebuild its short list. Removed objects pass from the
 * destroy queue to a graveyard and are freed only in ReleaseDead(), after the raw pointers to
 * their components have left the hook lists.
 */
#include "engine/loop/World.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioMixer.h"
#include "engine/content/Cloner.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/RoutineSet.h"
#include "engine/services/Services.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
World* gCurrent = nullptr;
// A frame longer than this is cut short rather than running a burst of physics steps.
constexpr int kMaxPhysicsStepsPerFrame = 16;
// A background load reaches 0.3, 0.6 and then 0.9 on successive frames, so with activation allowed
// it switches at the end of its third frame at the head of the queue.
constexpr float kLoadProgressPerFrame = 0.3f;
constexpr float kHeldLoadProgress = SceneLoad::kHeldProgress;

// Lists a parent before its children. Callers take this snapshot first because the hooks they run
// may change the tree.
void PreOrder(GameObject& obj, std::vector<GameObject*>& out) {
    out.push_back(&obj);
    for (const auto& child : obj.Children()) PreOrder(*child, out);
}
}  // namespace

World* World::Current() {
    return gCurrent;
}

// Templates and staging are not live, so components added there are neither listed nor activated
// until their tree moves to a live scene.
World::World(WorldConfig config)
    : config_(std::move(config)),
      templates_(*this, "Templates", false),
      staging_(*this, "Staging", false),
      keepAlive_(*this, "KeepAlive", true),
      active_(std::make_unique<Scene>(*this, "Untitled", true)) {
    input_ = std::make_unique<Input>();
    routines_ = std::make_unique<RoutineScheduler>(*this);
    tweens_ = std::make_unique<TweenRunner>();
    audio_ = std::make_unique<AudioMixer>();
    events_ = std::make_unique<EventSystem>(*this);
    // A press on a control is the interface's alone; game input never sees it.
    input_->SetInterfacePressTest([this](Vec2 p) { return events_->IsInteractiveAt(p); });
    services_ = std::make_unique<Services>(config_.dataDir);
    prefs_ = std::make_unique<PreferenceStore>(config_.dataDir);
    random_ = std::make_unique<Random>(config_.seed);
    assets_ = std::make_unique<Assets>(*this, config_.contentRoot);
    // Remembers the world that was current, so that when a nested world ends the outer one becomes
    // current again.
    previousCurrent_ = gCurrent;
    gCurrent = this;
}

// Teardown hooks run here, in the body, while the services and scheduler still exist; members are
// destroyed only afterwards.
World::~World() {
    UnloadScene(*active_);
    UnloadScene(keepAlive_);
    FlushDestroyed();
    ReleaseDead();
    if (gCurrent == this) gCurrent = previousCurrent_;
}

void World::SetScreenSize(int width, int height) {
    config_.screenWidth = width;
    config_.screenHeight = height;
}

void World::AddSystem(std::shared_ptr<WorldSystem> system) {
    systems_.push_back(std::move(system));
    // The cache also holds null answers, so a type looked up before its system was added would
    // otherwise stay missing.
    foundSystems_.clear();
}

// The frame ------------------------------------------------------------------------------------

void World::Step(float unscaledDeltaTime) {
    // A negative frame time counts as zero, so the clocks never run backwards.
    const float dt = std::max(0.0f, unscaledDeltaTime);
    time_.unscaledDeltaTime_ = dt;
    time_.realTime_ += dt;
    if (appPaused_) {
        // A paused app runs no frame; it only listens for the resume.
        time_.deltaTime_ = 0;
        // Input is still polled, since the event that resumes the app may come from there. Real
        // time has already advanced above, but game time, the frame count and the destroy queue
        // stand still.
        input_->BeginFrame(*this);
        return;
    }
    ++time_.frameCount_;
    time_.deltaTime_ = dt * time_.timeScale_;
    time_.gameTime_ += time_.deltaTime_;

    // Input comes after the clocks because a scripted source applies events by the real time this
    // frame has reached.
    input_->BeginFrame(*this);
    events_->ProcessPointer();
    RunPendingStarts();

    physicsAccumulator_ += time_.deltaTime_;
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the sum a hair below 0.02. The
    // accumulator may then end slightly negative, which the next frame makes up.
    while (physicsAccumulator_ + 1e-7 >= time_.fixedDeltaTime_ && steps < kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= time_.fixedDeltaTime_;
        RunPhysicsStep();
        ++steps;
    }
    // Drops the time that the cap left over. A frame of 1 s at scale 1 is worth 50 steps: 16 run,
    // covering 0.32 s, and the other 0.68 s is discarded instead of piling up. A tiny negative
    // remainder is kept.
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = std::min<double>(physicsAccumulator_, 0);
    RunPendingStarts();

    RunHook(frameList_, &Component::Frame);
    routines_->ResumeFrame();
    tweens_->AdvanceFrame(time_.deltaTime_, dt);
    RunHook(lateList_, &Component::LateFrame);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterLateFrame(*this);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Draw(*this);
    audio_->Advance(dt);

    FlushDestroyed();
    AdvanceSceneLoads();
    ReleaseDead();
    // The list is moved out before it runs, so a callback that queues another one adds it to the
    // next frame's list.
    auto callbacks = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& fn : callbacks) fn();
}

void World::RunPhysicsStep() {
    // While this flag is set, DeltaTime() returns the fixed step, so the same component code works
    // in both kinds of update.
    time_.inPhysicsStep_ = true;
    time_.physicsTime_ += time_.fixedDeltaTime_;
    RunHook(physicsList_, &Component::PhysicsStep);
    routines_->ResumePhysicsStep();
    tweens_->AdvancePhysicsStep(time_.fixedDeltaTime_);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(*this);
    time_.inPhysicsStep_ = false;
}

// Whether a component's per-frame hooks may be called. Whoever changes one of these three flags
// must bump hookEpoch_, or RunHook() goes on using a stale short list.
bool World::Runs(const Component& c) {
    return c.enabledState_ && c.started_ && !c.destroying_;
}

void World::RunHook(HookList& list, void (Component::*hook)()) {
    // The short list holds positions in list.all, in the same order, and is rebuilt only when the
    // epoch has moved since the last rebuild. In a frame where nothing switches, the idle
    // components cost nothing.
    if (list.compactedAt != hookEpoch_) {
        list.live.clear();
        for (size_t i = 0; i < list.all.size(); ++i)
            if (Runs(*list.all[i])) list.live.push_back(static_cast<std::uint32_t>(i));
        list.compactedAt = hookEpoch_;
    }
    // Components added during the loop wait for the next frame.
    const size_t n = list.all.size();
    for (size_t k = 0; k < list.live.size(); ++k) {
        const size_t i = list.live[k];
        Component* c = list.all[i];
        if (Runs(*c)) (c->*hook)();
        // With live positions 0 and 3, if component 0 switches on component 2, the pass goes on
        // over 1, 2 and 3, so 2 runs in its usual place. One switched on at an earlier position
        // waits for the next pass.
        if (list.compactedAt != hookEpoch_) {
            // One switched on or off mid-pass: finish over every listed one, so that one switched
            // on further down still runs this frame.
            for (size_t j = i + 1; j < std::min(n, list.all.size()); ++j) {
                c = list.all[j];
                if (Runs(*c)) (c->*hook)();
            }
            return;
        }
    }
}

void World::RunPendingStarts() {
    // Indexed because Started() may activate more components and grow the queue; those are started
    // in this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        // Cleared before the checks, so a component that was switched off while waiting can be
        // queued again when it is next enabled.
        c->startQueued_ = false;
        if (c->destroying_ || c->started_ || !c->enabledState_) continue;
        c->started_ = true;
        // Having started is part of what Runs() tests, so the short lists are out of date now.
        ++hookEpoch_;
        c->Started();
    }
    startQueue_.clear();
}

// App events -----------------------------------------------------------------------------------

void World::ForEachLiveComponent(const std::function<void(Component&)>& fn) {
    // Collects the objects of both live scenes before calling anything, so a callback that creates
    // or moves objects does not disturb the walk. Components that are enabled but not yet started
    // are called too.
    std::vector<GameObject*> objects;
    for (Scene* scene : {active_.get(), &keepAlive_})
        for (const auto& root : scene->roots_) PreOrder(*root, objects);
    for (GameObject* obj : objects)
        for (size_t i = 0; i < obj->components_.size(); ++i) {
            Component* c = obj->components_[i].get();
            if (c->enabledState_ && !c->destroying_) fn(*c);
        }
}

void World::SetAppPaused(bool paused) {
    // Repeating the current state does nothing, so components hear only real changes.
    if (appPaused_ == paused) return;
    appPaused_ = paused;
    // A device goes quiet in the background; the game's own pause of sounds stays its own.
    audio_->SetSuspended(paused);
    ForEachLiveComponent([paused](Component& c) { c.AppPaused(paused); });
}

void World::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    ForEachLiveComponent([](Component& c) { c.AppQuitting(); });
}

// Lifecycle ------------------------------------------------------------------------------------

void World::ListComponent(Component& c) {
    // Listing happens once per component, even if its object is inactive or later moves between
    // live scenes. The order of listing is the order in which hooks run.
    if (c.listed_) return;
    c.listed_ = true;
    ++hookEpoch_;
    if (c.hooks_ & kHookFrame) frameList_.all.push_back(&c);
    if (c.hooks_ & kHookLateFrame) lateList_.all.push_back(&c);
    if (c.hooks_ & kHookPhysicsStep) physicsList_.all.push_back(&c);
}

void World::ActivateComponent(Component& c) {
    if (c.destroying_) return;
    // Created() runs once, when the object is first active, even if the component itself is
    // switched off.
    if (!c.created_) {
        c.created_ = true;
        c.Created();
    }
    // Tested after Created(), which may have disabled or destroyed the component or deactivated
    // its object. A component already enabled is left alone, so repeated calls are harmless.
    if (c.enabled_ && !c.enabledState_ && c.owner_->activeInHierarchy_ && !c.destroying_) {
        c.enabledState_ = true;
        ++hookEpoch_;
        c.Enabled();
        // Started() is put off to RunPendingStarts(). The flag keeps a component that is switched
        // off and on again while waiting from being queued twice.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.push_back(&c);
        }
    }
}

void World::DeactivateComponent(Component& c, bool stopRoutines) {
    if (c.enabledState_) {
        c.enabledState_ = false;
        ++hookEpoch_;
        c.Disabled();
    }
    // Routines stop when the object goes inactive or the component is torn down, but not when only
    // the component's own switch is turned off.
    if (stopRoutines && c.routines_) routines_->StopAllOf(c);
}

void World::OnComponentAdded(Component& c) {
    // In a scene that is not live nothing happens yet; SetObjectScene() and ApplyActivation()
    // catch up when the tree goes live.
    if (!c.owner_->scene_->live_) return;
    ListComponent(c);
    if (c.owner_->activeInHierarchy_) ActivateComponent(c);
}

void World::OnEnabledChanged(Component& c) {
    if (!c.owner_->scene_->live_ || !c.owner_->activeInHierarchy_) return;
    if (c.enabled_)
        ActivateComponent(c);
    else
        DeactivateComponent(c, false);
}

// Hooks run after every flag of the subtree is up to date; each hook re-checks the current
// state, so a hook that toggles another object cannot make a component run twice.
void World::ApplyActivation(GameObject& obj) {
    std::vector<GameObject*> objects;
    PreOrder(obj, objects);
    for (GameObject* o : objects) o->RefreshActiveInHierarchy();
    if (!obj.scene_->live_) return;
    for (GameObject* o : objects) {
        // Indexed because a hook may add components to this same object while it is being walked.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (o->activeInHierarchy_)
                ActivateComponent(c);
            else
                DeactivateComponent(c, true);
        }
    }
}

void World::OnActiveChanged(GameObject& obj) {
    ApplyActivation(obj);
}

void World::SetObjectScene(GameObject& obj, Scene& scene) {
    std::vector<GameObject*> objects;
    PreOrder(obj, objects);
    for (GameObject* o : objects) {
        o->scene_ = &scene;
        if (scene.live_)
            for (auto& c : o->components_) ListComponent(*c);
    }
}

void World::OnReparented(GameObject& obj) {
    ++hierarchyVersion_;
    // A child belongs to its parent's scene; an object left without a parent stays in the scene it
    // was in.
    Scene* target = obj.parent_ ? obj.parent_->scene_ : obj.scene_;
    if (target != obj.scene_) SetObjectScene(obj, *target);
    ApplyActivation(obj);
}

void World::BringToLife(GameObject& root) {
    SetObjectScene(root, *root.scene_);
    ApplyActivation(root);
}

// Objects --------------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    Scene& scene = parent ? *parent->scene_ : *active_;
    return scene.CreateObject(std::move(name), parent);
}

// Moves ownership of the tree from its present list, either its parent's children or its scene's
// roots, to the new one. The tree must be in that list. Components are listed before activation,
// so all are registered when the first hook runs.
GameObject& World::Adopt(GameObject& stagedRoot, GameObject* parent, Scene* scene) {
    Scene& from = *stagedRoot.scene_;
    Scene& to = parent ? *parent->scene_ : (scene ? *scene : *active_);
    std::unique_ptr<GameObject> owned;
    auto& fromList = stagedRoot.parent_ ? stagedRoot.parent_->children_ : from.roots_;
    for (auto it = fromList.begin(); it != fromList.end(); ++it)
        if (it->get() == &stagedRoot) {
            owned = std::move(*it);
            fromList.erase(it);
            break;
        }
    GameObject& obj = *owned;
    obj.parent_ = parent;
    obj.transform_.PoseChanged();
    if (parent)
        parent->children_.push_back(std::move(owned));
    else
        to.roots_.push_back(std::move(owned));
    SetObjectScene(obj, to);
    ApplyActivation(obj);
    return obj;
}

GameObject& World::Instantiate(const GameObject& original, GameObject* parent) {
    GameObject& staged = CloneTree(original, staging_);
    return Adopt(staged, parent);
}

GameObject& World::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
    GameObject& staged = CloneTree(original, staging_);
    staged.transform().SetLocalPositionAndRotation(position, rotation);
    GameObject& obj = Adopt(staged, parent);
    // Without a parent the local pose is already the world pose. Under a parent the same numbers
    // would be read relative to it, so the pose is set again in world space.
    if (parent) {
        obj.transform().SetPosition(position);
        obj.transform().SetRotation(rotation);
    }
    return obj;
}

// The whole tree moves, because a child cannot be in a different scene from its root.
void World::KeepAlive(GameObject& obj) {
    GameObject* root = &obj;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == &keepAlive_) return;
    Adopt(*root, nullptr, &keepAlive_);
}

void World::Destroy(GameObject& obj, float delaySeconds) {
    // The due time is on the scaled game clock, so a delay stretches in slow motion and does not
    // run down while the time scale is zero. A negative delay counts as none.
    destroyQueue_.push_back({Ref<GameObject>(&obj), {}, time_.gameTime_ + std::max(0.0f, delaySeconds)});
}

void World::Destroy(Component& component) {
    destroyQueue_.push_back({{}, Ref<Component>(&component), time_.gameTime_});
}

void World::TearDown(Component& c) {
    if (c.destroying_) return;
    // Disabled() comes before Destroyed(), and Destroyed() is called only if Created() once ran.
    DeactivateComponent(c, true);
    c.destroying_ = true;
    ++hookEpoch_;
    if (c.created_) c.Destroyed();
    routines_->ComponentDestroyed(c);
    listsDirty_ = true;
}

void World::TearDown(GameObject& obj) {
    if (obj.destroying_) return;
    std::vector<GameObject*> objects;
    PreOrder(obj, objects);
    // Marks, disables, then destroys, each over the whole tree, so every object is already marked
    // when the first Disabled() runs and the disabling pass is complete before the first
    // Destroyed().
    for (GameObject* o : objects) o->destroying_ = true;
    for (GameObject* o : objects)
        for (size_t i = 0; i < o->components_.size(); ++i) DeactivateComponent(*o->components_[i], true);
    for (GameObject* o : objects) {
        for (size_t i = 0; i < o->components_.size(); ++i) TearDown(*o->components_[i]);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->ObjectDestroyed(*o);
    }
}

void World::FlushDestroyed() {
    // Destroyed() hooks may destroy more; a few rounds settle every chain.
    for (int round = 0; round < 8 && !destroyQueue_.empty(); ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : destroyQueue_)
            (p.dueGameTime <= time_.gameTime_ ? due : later).push_back(std::move(p));
        // Entries not yet due go back before any hook runs, so a Destroy() made by a hook joins
        // the queue and is handled in the next round.
        destroyQueue_ = std::move(later);
        if (due.empty()) break;
        for (auto& p : due) {
            if (GameObject* obj = p.object.Get()) {
                // Covers an object queued twice, and a child queued along with its parent: tearing
                // down the parent marks the child, which then leaves with the parent's tree.
                if (obj->destroying_) continue;
                TearDown(*obj);
                auto& siblings = obj->parent_ ? obj->parent_->children_ : obj->scene_->roots_;
                for (auto it = siblings.begin(); it != siblings.end(); ++it)
                    if (it->get() == obj) {
                        // Only unlinked here, not freed, since the hook lists and start queue
                        // still point at its components.
                        graveyard_.push_back(std::move(*it));
                        siblings.erase(it);
                        break;
                    }
            } else if (Component* c = p.component.Get()) {
                if (c->destroying_) continue;
                TearDown(*c);
                auto& list = c->owner_->components_;
                for (auto it = list.begin(); it != list.end(); ++it)
                    if (it->get() == c) {
                        componentGraveyard_.push_back(std::move(*it));
                        list.erase(it);
                        break;
                    }
            }
        }
    }
}

void World::ReleaseDead() {
    // Dead pointers leave the lists before the graveyards are emptied. Erasing shifts positions,
    // so the epoch moves to force the short lists to be rebuilt.
    if (listsDirty_) {
        auto dead = [](Component* c) { return c->destroying_; };
        for (auto* list : {&frameList_.all, &lateList_.all, &physicsList_.all, &startQueue_})
            list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
        ++hookEpoch_;
        listsDirty_ = false;
    }
    componentGraveyard_.clear();
    graveyard_.clear();
}

// Tears down and unlinks the roots but frees nothing; that is left to ReleaseDead().
void World::UnloadScene(Scene& scene) {
    for (auto& root : scene.roots_) TearDown(*root);
    for (auto& root : scene.roots_) graveyard_.push_back(std::move(root));
    scene.roots_.clear();
}

// Searches -------------------------------------------------------------------------------------

GameObject* World::Find(std::string_view pathOrName) const {
    if (GameObject* o = active_->Find(pathOrName)) return o;
    return keepAlive_.Find(pathOrName);
}

GameObject* World::FindWithTag(std::string_view tag) const {
    if (GameObject* o = active_->FindWithTag(tag)) return o;
    return keepAlive_.FindWithTag(tag);
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    auto out = active_->FindAllWithTag(tag);
    for (GameObject* o : keepAlive_.FindAllWithTag(tag)) out.push_back(o);
    return out;
}

// Scenes ---------------------------------------------------------------------------------------

bool World::SwitchScene(const std::string& name, std::string* error) {
    // The new scene is built completely, and not live, before the old one is touched, so a failed
    // build leaves the current scene running. Any text in problem refuses the switch, even if
    // BuildScene() returned true.
    auto next = std::make_unique<Scene>(*this, name, false);
    std::string problem;
    if (!sceneSource_) problem = "no content is loaded, so there is no scene \"" + name + "\"";
    if (problem.empty() && !sceneSource_->BuildScene(name, *next, problem) && problem.empty())
        problem = "scene \"" + name + "\" could not be built";
    if (!problem.empty()) {
        lastSceneError_ = problem;
        if (error) *error = problem;
        std::fprintf(stderr, "scene load refused: %s\n", problem.c_str());
        return false;
    }
    // The old objects are torn down and freed before their Scene is replaced, because they hold
    // pointers to it.
    UnloadScene(*active_);
    FlushDestroyed();
    ReleaseDead();
    active_ = std::move(next);
    active_->live_ = true;
    // Snapshot the roots: their hooks may create more roots, which come to life on their own.
    std::vector<GameObject*> roots;
    for (auto& r : active_->roots_) roots.push_back(r.get());
    // Lists the components of every root before activating any, so hooks run with the whole scene
    // registered.
    for (GameObject* r : roots) SetObjectScene(*r, *active_);
    for (GameObject* r : roots) ApplyActivation(*r);
    return true;
}

bool World::LoadSceneNow(std::string_view name, std::string* error) {
    return SwitchScene(std::string(name), error);
}

namespace {
bool SceneExists(SceneSource* source, std::string_view name) {
    if (!source) return false;
    const auto names = source->SceneNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

bool World::LoadScene(std::string_view name) {
    // Checked when asked, so a wrong name fails at the call and leaves the load queue as it was.
    if (!SceneExists(sceneSource_, name)) {
        lastSceneError_ = "unknown scene \"" + std::string(name) + "\"";
        return false;
    }
    auto load = std::make_shared<SceneLoad>();
    load->sceneName_ = std::string(name);
    // Starts at the held mark, so the switch comes at the end of this frame if no other load is
    // ahead. Of two loads asked for in one frame, the second happens a frame later.
    load->progress_ = kHeldLoadProgress;
    loads_.push_back(load);
    return true;
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string_view name) {
    if (!SceneExists(sceneSource_, name)) {
        lastSceneError_ = "unknown scene \"" + std::string(name) + "\"";
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    load->sceneName_ = std::string(name);
    loads_.push_back(load);
    return load;
}

void World::AdvanceSceneLoads() {
    if (loads_.empty()) return;
    // Loads complete one at a time, in the order they were asked for.
    auto load = loads_.front();
    load->progress_ = std::min(kHeldLoadProgress, load->progress_ + kLoadProgressPerFrame);
    // Only the first load is advanced, so one that is held back also keeps those behind it
    // waiting.
    if (load->progress_ < kHeldLoadProgress || !load->allowSceneActivation) return;
    // Taken off the queue before the switch, so hooks of the new scene can ask for further loads;
    // the local pointer keeps this one alive.
    loads_.erase(loads_.begin());
    std::string error;
    if (SwitchScene(load->sceneName_, &error)) {
        load->progress_ = 1;
    } else {
        load->failed_ = true;
        ReportContentFailure("scene \"" + load->sceneName_ + "\" could not be loaded: " + error);
    }
    // Set on failure too, so code waiting on IsDone() is released and must ask Failed() how it
    // ended.
    load->done_ = true;
}

}  // namespace engine
