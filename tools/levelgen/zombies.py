"""Zombie sections of runner courses, and the zombie body they place.

A course lists its zombie content under "sections" (metres along the course, sideways offsets
in metres from the centre line, + is right):

  {"kind": "chasers", "at": 35, "lanes": [1.1, 1.9]}             zombies beside the track that chase
  {"kind": "horde", "at": 70, "lanes": [-1.2, -0.4, 0.4, 1.2]}    a line across the track
  {"kind": "weapon", "at": 55, "lane": -0.9, "weapon": "Blower"}  picked up by running through it
  {"kind": "runaways", "at": 128, "lanes": [-1.9, 1.7]}           zombies that flee from the runner, then wander
  {"kind": "pen", "at": 100, "lanes": [-3.3, -4.0]}               zombies behind a fence they break through
  {"kind": "boss", "at": 175, "lane": 0, "health": 9, "lives": 3, "armour": true}
  {"kind": "storm", "at": 5, "to": 120}                            thunder from "at", rain until "to"
  {"kind": "gate", "at": 146, "lanes": [-0.9, 0, 0.9]}            guards whose death opens a barrier
  {"kind": "slide", "from": 80, "to": 110, "lane": "Right"}       a zip line over the course
  {"kind": "finishSlide", "from": 150, "to": 180}
  {"kind": "torch" | "brokenLamp" | "corpse" | "bobbing" | "dissolve", "at": d, "lane": x}

A group ("chasers", "horde", "runaways", "pen") with "drops": true leaves a gem on the track ahead
of each zombie killed in it.

A section belongs to the stage whose range holds its distance and is shown with that stage.
"""
import math
import random
import reaction

ZOMBIE = "Zombie"
SHIRTS = [[0.42, 0.30, 0.55, 1], [0.60, 0.35, 0.25, 1], [0.30, 0.42, 0.60, 1]]
BLOOD = [0.55, 0.05, 0.06, 1]
# Bones of the body: name, parent in the animated rig, local position in the rig, and the piece a
# skin wears on it (mesh, offset from the bone, size).
BONES = [
    ("Pelvis", None, [0, 0.95, 0], ("Box", [0, 0, 0], [0.42, 0.24, 0.26])),
    ("Chest", "Pelvis", [0, 0.1, 0], ("Box", [0, 0.3, 0], [0.48, 0.55, 0.28])),
    ("Head", "Chest", [0, 0.62, 0], ("Sphere", [0, 0.16, 0], [0.34, 0.36, 0.34])),
    ("UpArmL", "Chest", [-0.32, 0.52, 0], ("Box", [0, -0.15, 0], [0.13, 0.32, 0.13])),
    ("LowArmL", "UpArmL", [0, -0.32, 0], ("Box", [0, -0.15, 0], [0.11, 0.32, 0.11])),
    ("UpArmR", "Chest", [0.32, 0.52, 0], ("Box", [0, -0.15, 0], [0.13, 0.32, 0.13])),
    ("LowArmR", "UpArmR", [0, -0.32, 0], ("Box", [0, -0.15, 0], [0.11, 0.32, 0.11])),
    ("LegL", "Pelvis", [-0.12, -0.05, 0], ("Box", [0, -0.43, 0], [0.16, 0.86, 0.16])),
    ("LegR", "Pelvis", [0.12, -0.05, 0], ("Box", [0, -0.43, 0], [0.16, 0.86, 0.16])),
]
# Arms reach forward, as zombies do.
REST_ROTATION = {"UpArmL": [-80, 0, 0], "UpArmR": [-80, 0, 0]}
MUSCLE = {name: i for i, (name, *_rest) in enumerate(BONES)}


def rig_path(name):
    chain = []
    while name:
        chain.append(name)
        name = next(b[1] for b in BONES if b[0] == name)
    return "/".join(reversed(chain))


def ref(path, component=None):
    r = {"ref": path}
    if component: r["component"] = component
    return r


def mesh(mesh_name, color):
    return {"type": "MeshRenderer", "mesh": mesh_name, "inlineMaterials": [{"color": color}]}


def shadow(root, build=1):
    """The dark disc on the ground under the body; it goes with the skin that wears it."""
    size = round(0.95 * build, 3)
    return {"name": "Shadow", "transform": {"position": [0, 0.03, 0], "scale": [size, 0.005, size]},
            "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "inlineMaterials": [SHADOW], "castShadows": False},
                           {"type": "ZombieShadow", "body": ref(root + "/Ragdoll/Pelvis"), "ground": ref(root),
                            "restHeight": round(BONES[0][2][1] * build, 3)}]}


def file_mesh(path):
    """A node of a character file (tools/chargen); its colours are the file's own."""
    return {"type": "MeshRenderer", "mesh": path}


def skin(root, name, body, build=1):
    """A look: the file's skinned body, on joints that stand on the ragdoll's bones with the
    animated bones' size, so it follows the animation, the tumbling ragdoll, and a limb shrunk
    away after breaking off."""
    pieces = [shadow(root, build)]
    for bone, *_rest in BONES:
        pieces.append({"name": bone, "transform": {"position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
                       "components": [{"type": "ZombieSkinPiece", "bone": ref(root + "/Ragdoll/" + bone),
                                       "sizer": ref(root + "/Rig/" + rig_path(bone))}]})
    return {"name": name, "active": False, "components": [{"type": "SkinnedMeshRenderer", "mesh": body}],
            "children": pieces}


def rig(build=1):
    def node(name):
        _n, _p, pos, _piece = next(b for b in BONES if b[0] == name)
        obj = {"name": name, "transform": {"position": pos, "rotation": REST_ROTATION.get(name, [0, 0, 0])}}
        kids = [node(b[0]) for b in BONES if b[1] == name]
        if kids: obj["children"] = kids
        return obj
    return {"name": "Rig", "transform": {"scale": [build] * 3}, "children": [node("Pelvis")]}


def rest_world(name):
    """World position of a bone in the rest pose (arms turned forward)."""
    pos = [0.0, 0.0, 0.0]
    chain = rig_path(name).split("/")
    rot_x = 0.0
    for bone in chain:
        local = next(b[2] for b in BONES if b[0] == bone)
        a = math.radians(rot_x)
        y = local[1] * math.cos(a) - local[2] * math.sin(a)
        z = local[1] * math.sin(a) + local[2] * math.cos(a)
        pos = [pos[0] + local[0], pos[1] + y, pos[2] - z if rot_x else pos[2] + z]
        rot_x += REST_ROTATION.get(bone, [0])[0]
    return [round(v, 3) for v in pos]


def ragdoll(root, build=1):
    bones = []
    for name, _p, _pos, (m, offset, size) in BONES:
        # Capsules, not boxes: a dying zombie switches its box colliders off, and the limp body
        # must still land on the ground.
        collider = {"type": "CapsuleCollider", "center": offset, "radius": round(min(size[0], size[2]) / 2, 3),
                    "height": max(size[1], min(size[0], size[2]))}
        if m == "Sphere": collider = {"type": "SphereCollider", "center": offset, "radius": size[0] / 2}
        bones.append({"name": name, "transform": {"position": rest_world(name),
                                                  "rotation": REST_ROTATION.get(name, [0, 0, 0])},
                      "components": [{"type": "Rigidbody", "mass": 4, "isKinematic": True}, collider]})
    muscles = [{"rigidbody": ref(root + "/Ragdoll/" + n), "target": ref(root + "/Rig/" + rig_path(n))}
               for n, *_r in BONES]
    return {"name": "Ragdoll", "transform": {"scale": [build] * 3}, "components": [
        {"type": "Puppet", "mode": "Kinematic", "killDuration": 1, "muscles": muscles},
        {"type": "PuppetBehaviour", "getUpTime": 1}], "children": bones}


def loose(name, bone, file, build=1):
    """A piece dismemberment throws, the file's node of its name; it collides as its bone's box."""
    _n, _p, _pos, (_m, _offset, size) = next(b for b in BONES if b[0] == bone)
    return {"name": name, "active": False,
            "components": [file_mesh(file + "#" + name), {"type": "Rigidbody", "mass": 2},
                           {"type": "BoxCollider", "size": [round(v * build, 3) for v in size]}]}


# Armour a zombie may wear: the slot it belongs to, its name, the bone it sits on, mesh, offset
# from the bone and size. A hit that does not kill knocks the first piece of every slot off.
ARMOUR = [
    ("head", "Helmet", "Head", "Sphere", [0, 0.24, 0], [0.4, 0.26, 0.4]),
    ("leftArm", "PauldronL", "UpArmL", "Box", [0, -0.04, 0], [0.22, 0.16, 0.22]),
    ("rightArm", "PauldronR", "UpArmR", "Box", [0, -0.04, 0], [0.22, 0.16, 0.22]),
    ("leftFoot", "GreaveL", "LegL", "Box", [0, -0.62, 0], [0.21, 0.36, 0.21]),
    ("rightFoot", "GreaveR", "LegR", "Box", [0, -0.62, 0], [0.21, 0.36, 0.21]),
    ("body", "Breastplate", "Chest", "Box", [0, 0.3, 0.03], [0.54, 0.5, 0.34]),
]
ARMOUR_FIELDS = {"head": "headArmors", "leftArm": "leftArmArmors", "rightArm": "rightArmArmors",
                 "leftFoot": "leftFootArmors", "rightFoot": "righFootArmors", "body": "bodyArmors"}
LOOSE_AHEAD = 0.6
# The bodies are drawn from character files (tools/chargen): the zombie's, and the boss's, a brute
# of its own with purple-grey skin, a torn red coat, a crown and glowing eyes, under the row of
# pips that shows the blows it can still take. Zombies that flee wear yellow, so a player tells
# them from the ones that chase.
ZOMBIE_FILE, BOSS_FILE = "Meshes/Zombie.glb", "Meshes/ZombieBoss.glb"
LOOKS = ["Body", "BodySkin1", "BodySkin2"]
RUNAWAY_LOOKS = ["BodyRunAway0", "BodyRunAway1", "BodyRunAway2"]
BOSS_BUILD = 1.35  # a boss is built this much bigger than a zombie, before its placement's size
# Templates written beside the levels: the looks, animation, whether it wears armour and
# whether it is a boss.
TEMPLATES = {
    "Zombie": {"controller": "Anim/ZombieController", "looks": LOOKS, "armour": False},
    "ZombieArmoured": {"controller": "Anim/ZombieController", "looks": LOOKS, "armour": True},
    "ZombieRunAway": {"controller": "Anim/ZombieRunAwayController", "looks": RUNAWAY_LOOKS, "armour": False,
                      "clips": {"idle": "ZombieIdle", "walk": "ZombieWander", "run": "ZombieFlee"}},
    "ZombieBoss": {"controller": "Anim/ZombieController", "looks": ["Body"], "armour": False, "boss": True},
    "ZombieBossArmoured": {"controller": "Anim/ZombieController", "looks": ["Body"], "armour": True, "boss": True},
}
SHADOW = {"color": [0.05, 0.06, 0.08, 0.42], "blendMode": "Fade"}


def armour(root, file, build=1):
    """The worn pieces (riding their bones) and their loose copies, which drop as free bodies."""
    worn, dropped, fields = [], [], {}
    for slot, name, bone, _m, offset, size in ARMOUR:
        worn.append({"name": name, "transform": {"position": offset},
                     "components": [file_mesh(file + "#" + name),
                                    {"type": "ZombieSkinPiece", "bone": ref(root + "/Ragdoll/" + bone)}]})
        # Loose copies start just clear of the body, in front of it, so they fall free of it.
        rest = rest_world(bone)
        at = [round(build * (rest[0] + offset[0] + (0.15 if rest[0] > 0.05 else -0.15 if rest[0] < -0.05 else 0)), 3),
              round(build * (rest[1] + offset[1]), 3), round(build * (rest[2] + offset[2] + LOOSE_AHEAD), 3)]
        dropped.append({"name": "Loose" + name, "active": False, "transform": {"position": at},
                        "components": [file_mesh(file + "#Loose" + name), {"type": "Rigidbody", "mass": 2},
                                       {"type": "BoxCollider", "size": [round(v * build, 3) for v in size]}]})
        fields.setdefault(ARMOUR_FIELDS[slot] + "Skinned", []).append(ref(root + "/Armour/" + name))
        fields.setdefault(ARMOUR_FIELDS[slot] + "Mesh", []).append(ref(root + "/Loose" + name))
    return [{"name": "Armour", "children": worn}] + dropped, fields


BAR_PIPS = 8       # most blows a boss's bar can show
BAR_HEIGHT = 2.3  # over the boss's feet, just over its crown, before its size
PIP_RED = [0.95, 0.15, 0.12, 1]


def health_bar(root, build):
    """Pips over the boss, one a blow it can take; laid out by the bar as the boss wakes."""
    pips = [{"name": "Pip%d" % i, "active": False, "transform": {"scale": [0.2, 0.2, 0.06]},
             "components": [mesh("Box", PIP_RED) | {"inlineMaterials": [{"color": PIP_RED,
                                                                          "emissionColor": [0.5, 0.05, 0.03, 1]}]}]}
            for i in range(BAR_PIPS)]
    return {"name": "HealthBar", "transform": {"position": [0, round(BAR_HEIGHT * build, 3), 0]},
            "components": [{"type": "ZombieHealthBar", "zombie": ref(root, "ZombieController"),
                            "pips": [ref(root + "/HealthBar/Pip%d" % i) for i in range(BAR_PIPS)],
                            "back": ref(root + "/HealthBar/Back"), "spacing": 0.26}],
            "children": [{"name": "Back", "transform": {"position": [0, 0, -0.04], "scale": [1, 0.3, 0.04]},
                          "components": [mesh("Box", [0.1, 0.08, 0.1, 1])]}] + pips}


def zombie_template(root):
    kind = TEMPLATES[root]
    clips = kind.get("clips", {"idle": "ZombieIdle", "walk": "ZombieRun", "run": "ZombieRun"})
    boss = kind.get("boss", False)
    build = BOSS_BUILD if boss else 1
    file = BOSS_FILE if boss else ZOMBIE_FILE
    # A boss has one look, and it falls in it.
    skins = [skin(root, "Skin%d" % i, file + "#" + look, build) for i, look in enumerate(kind["looks"])]
    hit_skins = [skin(root, "HitSkin0", file + "#BodyHit", build)]
    crown = {"name": "Crown", "transform": {"position": [0, 0.4, 0]},
             "components": [file_mesh(file + "#Crown"),
                            {"type": "ZombieSkinPiece", "bone": ref(root + "/Ragdoll/Head")}]}
    boss_skins = [{"name": "BossSkin0", "active": False, "children": [crown]}]
    loose_parts = [loose(name, bone, file, build) for name, bone in
                   (("LooseLowArmL", "LowArmL"), ("LooseUpArmL", "UpArmL"), ("LooseLowArmR", "LowArmR"),
                    ("LooseUpArmR", "UpArmR"), ("LooseHead", "Head"))]
    arm = lambda side: [ref(root + "/Rig/" + rig_path("LowArm" + side)), ref(root + "/Rig/" + rig_path("UpArm" + side))]
    controller = {
        "type": "ZombieController",
        "_zombiSkinsHolder": ref(root + "/Skins"), "_zombiHitSkinsHolder": ref(root + "/HitSkins"),
        "_zombiBossSkinsHolder": ref(root + "/BossSkins"),
        "_collider": ref(root), "_animator": ref(root), "_agent": ref(root),
        "_headPart": ref(root + "/Rig/" + rig_path("Head")),
        "_idleAnimationClips": [clips["idle"]], "_walkAnimationClips": [clips["walk"]],
        "_runAnimationClips": [clips["run"]]}
    worn = []
    if kind["armour"]:
        worn, fields = armour(root, file, build)
        controller.update(fields)
    damage = {
        "type": "ZombieDamageController",
        "ragdollPuppet": ref(root + "/Ragdoll"), "puppetBehaviour": ref(root + "/Ragdoll"),
        "_leftArmMuscleIndex": [MUSCLE["LowArmL"], MUSCLE["UpArmL"]],
        "_rightArmMuscleIndex": [MUSCLE["LowArmR"], MUSCLE["UpArmR"]],
        "_spineMuscleIndex": [MUSCLE["Head"], MUSCLE["Chest"]],
        "_leftArmJoints": arm("L"), "_rightArmJoints": arm("R"),
        "_headJoint": ref(root + "/Rig/" + rig_path("Head")),
        "_leftArmParts": [ref(root + "/LooseLowArmL"), ref(root + "/LooseUpArmL")],
        "_rightArmParts": [ref(root + "/LooseLowArmR"), ref(root + "/LooseUpArmR")],
        "_headPart": ref(root + "/LooseHead")}
    return {"template": {
        "name": root, "active": False,
        "components": [
            {"type": "CapsuleCollider", "isTrigger": False, "radius": 0.35, "height": 2, "center": [0, 1, 0]},
            {"type": "Animator", "controller": {"asset": kind["controller"]}},
            {"type": "NavAgent", "speed": 0.6, "angularSpeed": 720, "radius": 0.3},
            controller, damage, {"type": "CoinHit"}, {"type": "Flicker", "GFX": [ref(root)]},
            {"type": "DeactivateMe"}],
        "children": [rig(build), ragdoll(root, build),
                     {"name": "Skins", "children": skins}, {"name": "HitSkins", "children": hit_skins},
                     {"name": "BossSkins", "children": boss_skins}] + loose_parts + worn +
                    ([health_bar(root, build)] if boss else [])}}


def blow_fx_template():
    """The blow itself (a white flash of air), bits of the burst body, rags of its clothes and a
    puff of blood."""
    burst = lambda name, colour, size, life, speed, gravity, rate, duration=0.25: {"name": name, "components": [
        {"type": "ParticleEffect", "loop": False, "duration": duration, "startColor": colour, "startSize": size,
         "startLifetime": life, "startSpeed": speed, "gravityModifier": gravity, "emissionRate": rate,
         "coneAngle": 180}]}
    return {"template": {"name": "ZombieBlowFX", "active": False, "components": [
        {"type": "ParticleEffect", "loop": False, "duration": 0.25, "startColor": [0.45, 0.6, 0.35, 1],
         "startSize": 0.22, "startLifetime": 0.9, "startSpeed": 5.5, "gravityModifier": 1.6, "emissionRate": 160,
         "coneAngle": 180}],
        "children": [burst("Blood", BLOOD, 0.16, 0.7, 4, 1.2, 200, 0.3),
                     burst("Flash", [1, 1, 0.92, 0.85], 1.3, 0.25, 2.5, 0, 500, 0.05),
                     burst("Rags", SHIRTS[0], 0.3, 0.9, 5, 1.6, 50)]}}


def clip(name, length, curves, events=None, loop=True):
    c = {"name": name, "length": length, "loop": loop, "curves": curves}
    if events: c["events"] = events
    return c


def rot(path, keys):
    return {"path": "Rig/" + rig_path(path) if path else "", "property": "Rotation", "keys": keys}


def anim_controller():
    swing = lambda a: [[0, a, 0, 0], [0.25, -a, 0, 0], [0.5, a, 0, 0]]
    clips = [
        clip("ZombieIdle", 1.6, [rot("Chest", [[0, 5, 0, 4], [0.8, 8, 0, -4], [1.6, 5, 0, 4]]),
                                 rot("Head", [[0, 10, 0, 0], [0.8, 18, 8, 0], [1.6, 10, 0, 0]])]),
        # The chase: every quarter second the zombie steers for where the runner is now.
        clip("ZombieRun", 0.5, [rot("LegL", swing(35)), rot("LegR", swing(-35)),
                                rot("Chest", [[0, 18, 0, 0], [0.5, 18, 0, 0]]),
                                rot("UpArmL", [[0, -95, 0, 0], [0.25, -70, 0, 0], [0.5, -95, 0, 0]]),
                                rot("UpArmR", [[0, -70, 0, 0], [0.25, -95, 0, 0], [0.5, -70, 0, 0]])],
             [{"time": 0, "method": "SetRunAnimations", "argument": "Run"},
              {"time": 0.01, "method": "CalculatePathToPlayer"},
              {"time": 0.25, "method": "CalculatePathToPlayer"}]),
        clip("ZombieAttack", 0.5, [rot("Chest", [[0, 10, 0, 0], [0.3, 45, 0, 0], [0.5, 40, 0, 0]]),
                                   rot("UpArmL", [[0, -80, 0, 0], [0.3, -140, 0, 0]]),
                                   rot("UpArmR", [[0, -80, 0, 0], [0.3, -140, 0, 0]])],
             # It turns on its victim and lunges, then the bite lands.
             [{"time": 0.04, "method": "AttackState"}, {"time": 0.05, "method": "EatCollider"},
              {"time": 0.25, "method": "HitState"}, {"time": 0.3, "method": "Hit"}], loop=False),
        clip("ZombieEat", 0.6, [rot("Chest", [[0, 50, 0, 0], [0.3, 62, 0, 0], [0.6, 50, 0, 0]]),
                                rot("Head", [[0, 0, 0, 0], [0.3, 25, 0, 0], [0.6, 0, 0, 0]])]),
    ]
    return {"record": "AnimatorController", "fields": {
        "parameters": [{"name": "Run", "kind": "Trigger"}, {"name": "Attack", "kind": "Trigger"},
                       {"name": "ToDown", "kind": "Trigger"}, {"name": "Down", "kind": "Bool"},
                       {"name": "Speed", "kind": "Float"}],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            # Idle and Eat play the character file's clips, made from these; Run and Attack keep
            # their events.
            {"name": "Idle", "clip": ZOMBIE_FILE + "#Idle"}, {"name": "Run", "clip": "ZombieRun"},
            {"name": "Attack", "clip": "ZombieAttack", "loop": "Once"}, {"name": "Eat", "clip": ZOMBIE_FILE + "#Eat"}],
            "transitions": [
                {"from": "AnyState", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}],
                 "duration": 0.05},
                {"from": "AnyState", "to": "Run", "conditions": [{"parameter": "Run", "mode": "If"}],
                 "duration": 0.1},
                {"from": "Attack", "to": "Eat", "hasExitTime": True, "exitTime": 1, "duration": 0.1}]}],
        "clips": clips}}


FLEE_SECONDS = 3.0  # how long a zombie runs from the runner before it gives up and wanders


def runaway_controller():
    """A zombie that sees the runner runs away from it, screaming arms up, then wanders off."""
    def swing(path, a, period, length, x=0):
        keys, t, sign = [], 0.0, 1
        while t <= length + 1e-6:
            keys.append([round(t, 3), x + sign * a, 0, 0])
            t, sign = t + period / 2, -sign
        return rot(path, keys)
    flee_events = [{"time": 0, "method": "RunAwayState"}, {"time": 0, "method": "SetRunAnimations", "argument": "Run"}]
    flee_events += [{"time": round(0.01 + 0.25 * k, 3), "method": "CalculatePathToPlayer"}
                    for k in range(int(FLEE_SECONDS / 0.25))]
    flee_events.append({"time": FLEE_SECONDS - 0.05, "method": "CancelGroke"})
    clips = [
        clip("ZombieIdle", 1.6, [rot("Chest", [[0, 5, 0, 4], [0.8, 8, 0, -4], [1.6, 5, 0, 4]]),
                                 rot("Head", [[0, 10, 0, 0], [0.8, 18, 8, 0], [1.6, 10, 0, 0]])]),
        clip("ZombieFlee", FLEE_SECONDS, [swing("LegL", 40, 0.4, FLEE_SECONDS), swing("LegR", -40, 0.4, FLEE_SECONDS),
                                          swing("UpArmL", 25, 0.3, FLEE_SECONDS, -160),
                                          swing("UpArmR", -25, 0.3, FLEE_SECONDS, -160),
                                          rot("Chest", [[0, -8, 0, 0], [FLEE_SECONDS, -8, 0, 0]])],
             flee_events, loop=False),
        # Lost: it shambles about, looking around.
        clip("ZombieWander", 1.4, [swing("LegL", 15, 1.4, 1.4), swing("LegR", -15, 1.4, 1.4),
                                   rot("Head", [[0, 0, -30, 0], [0.7, 0, 30, 0], [1.4, 0, -30, 0]]),
                                   rot("Chest", [[0, 12, 0, 6], [0.7, 12, 0, -6], [1.4, 12, 0, 6]])]),
    ]
    return {"record": "AnimatorController", "fields": {
        "parameters": [{"name": "Run", "kind": "Trigger"}, {"name": "Attack", "kind": "Trigger"},
                       {"name": "ToDown", "kind": "Trigger"}, {"name": "Down", "kind": "Bool"},
                       {"name": "Speed", "kind": "Float"}],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "ZombieIdle"}, {"name": "Run", "clip": "ZombieFlee", "loop": "Once"},
            {"name": "WalkA", "clip": "ZombieWander"}],
            "transitions": [
                {"from": "AnyState", "to": "Run", "conditions": [{"parameter": "Run", "mode": "If"}],
                 "duration": 0.1}]}],
        "clips": clips}}


def assets():
    """Files written beside the levels: path under content/assets -> JSON."""
    files = {name + ".json": zombie_template(name) for name in TEMPLATES}
    files.update({"ZombieBlowFX.json": blow_fx_template(), "Anim/ZombieController.json": anim_controller(),
                  "Anim/ZombieRunAwayController.json": runaway_controller()})
    return files


# Course sections --------------------------------------------------------------------------------

# Each weapon in its own colour and shape: a leaf blower, a paint roller with its bucket, a
# canister vacuum on wheels (name, mesh, position, scale, rotation, colour).
DARK = [0.16, 0.16, 0.18, 1]
WEAPON_COLOURS = {"Blower": [1, 0.52, 0.1, 1], "Painter": [0.2, 0.62, 1, 1], "Vacuum": [0.9, 0.28, 0.78, 1]}
WEAPON_PROPS = {
    "Blower": [("Motor", "Box", [0, 0, -0.15], [0.34, 0.34, 0.38], [0, 0, 0], WEAPON_COLOURS["Blower"]),
               ("Fan", "Cylinder", [0.19, 0, -0.15], [0.3, 0.03, 0.3], [0, 0, 90], DARK),
               ("Handle", "Box", [0, 0.24, -0.15], [0.07, 0.14, 0.3], [0, 0, 0], DARK),
               ("Tube", "Cylinder", [0, -0.03, 0.3], [0.15, 0.3, 0.15], [90, 0, 0], [1, 0.7, 0.3, 1]),
               ("Nozzle", "Cylinder", [0, -0.03, 0.62], [0.21, 0.05, 0.21], [90, 0, 0], DARK)],
    "Painter": [("Roller", "Cylinder", [0, 0.3, 0.3], [0.2, 0.28, 0.2], [0, 0, 90], WEAPON_COLOURS["Painter"]),
                ("Frame", "Box", [0, 0.16, 0.22], [0.04, 0.26, 0.04], [30, 0, 0], [0.8, 0.8, 0.82, 1]),
                ("Handle", "Box", [0, 0.02, -0.05], [0.07, 0.07, 0.5], [0, 0, 0], [1, 0.82, 0.2, 1]),
                ("Bucket", "Cylinder", [0, -0.22, -0.32], [0.34, 0.18, 0.34], [0, 0, 0], [0.95, 0.95, 0.95, 1]),
                ("Paint", "Cylinder", [0, -0.03, -0.32], [0.3, 0.01, 0.3], [0, 0, 0], WEAPON_COLOURS["Painter"])],
    "Vacuum": [("Canister", "Capsule", [0, -0.08, -0.2], [0.36, 0.3, 0.36], [90, 0, 0], WEAPON_COLOURS["Vacuum"]),
               ("WheelL", "Cylinder", [-0.19, -0.24, -0.2], [0.16, 0.03, 0.16], [0, 0, 90], DARK),
               ("WheelR", "Cylinder", [0.19, -0.24, -0.2], [0.16, 0.03, 0.16], [0, 0, 90], DARK),
               ("Hose", "Cylinder", [0, 0.06, 0.2], [0.07, 0.22, 0.07], [60, 0, 0], [0.55, 0.55, 0.6, 1]),
               ("Head", "Box", [0, -0.1, 0.42], [0.38, 0.07, 0.14], [0, 0, 0], DARK)],
}
WEAPON_NAMES = {"Blower": "BLOWER", "Painter": "PAINTER", "Vacuum": "VACUUM"}
# What a shot of each weapon sends at its target: a gust, a spray of paint, a purple pull.
BLAST_COLOURS = {"Blower": [0.92, 0.96, 1, 0.85], "Painter": [0.2, 0.62, 1, 1], "Vacuum": [0.85, 0.4, 1, 0.9]}
BLAST_SPEED = 20
WEAPON_HEIGHT = 1.0  # the weapon floats this high over the track


class Stage:
    """The objects one stage shows while it is played."""

    def __init__(self, level_name, index, start, end):
        self.root_path = "%s/Stage%d/Objects" % (level_name, index + 1)
        # What the runner meets on the track, and what dresses the sides of it.
        self.path = self.root_path + "/Mechanics"
        self.dressing_path = self.root_path + "/Dressing"
        self.dressing = []
        self.start, self.end = start, end
        self.objects = []
        self.count = 0
        self.sleepers = []  # zombies placed asleep, not yet given a volume that wakes them

    def holds(self, at): return self.start <= at < self.end

    def unique(self, stem):
        self.count += 1
        return "%s%d" % (stem, self.count)


def place(path, at, lane, offset, vec, r):
    pos, yaw = path.sample(at)
    return vec(offset(pos, yaw, lane)), yaw


def zombie(stage, path, at, lane, helpers, health=50, see=4, boss=False, lives=0, behaviour="running",
           events=None, template=ZOMBIE, mechanism="Follow"):
    offset, vec, r = helpers
    spot, yaw = place(path, at, lane, offset, vec, r)
    name = stage.unique("Zombie")
    stage.objects.append({"instance": template, "name": name,
                          "transform": {"position": spot, "rotation": [0, r(yaw + 180), 0]}})
    setup = {"zombieGO": ref(stage.path + "/" + name), "zombieController": ref(stage.path + "/" + name,
                                                                               "ZombieController"),
             "boss": boss, "zombieBehaviour": behaviour, "zombieMechanismBehaviour": mechanism,
             "targetSeeRange": see, "health": health, "lives": [{} for _ in range(lives)],
             # Woken by a volume ahead of the group, so zombies far down the course cost nothing.
             "deactiveOnStart": True}
    if events: setup["eventingScripts"] = events
    spawn = "Spawn" + name[len("Zombie"):]
    stage.objects.append({"name": spawn, "transform": {"position": spot, "rotation": [0, r(yaw + 180), 0]},
                          "components": [{"type": "StaticZombieSetup", "staticZombie": setup}]})
    stage.sleepers.append(stage.path + "/" + name)
    return stage.path + "/" + spawn


GEM_BLUE = [0.3, 0.85, 1, 1]
TRACK_HALF = 0.9  # sideways reach of a pickup dropped on the track


def drop(stage, path, at, lane, helpers):
    """A gem that appears on the track where a zombie stood, once it is killed: the zombie's own
    stage event shows it. Returns the event for the zombie's placement."""
    offset, vec, r = helpers
    spot, yaw = place(path, at, max(-TRACK_HALF, min(TRACK_HALF, lane)), offset, vec, r)
    name = stage.unique("Drop")
    stage.objects.append({
        "name": name, "transform": {"position": [spot[0], 0.8, spot[2]], "rotation": [0, r(yaw), 0]},
        "components": [{"type": "BoxCollider", "isTrigger": True, "size": [0.8, 1.0, 0.8]},
                       {"type": "Collector", "_collectType": "WithPlayer", "_collectibleType": "Gem"}],
        "children": [{"name": "Spinner", "components": [{"type": "Spin", "speed": [0, 120, 0]}], "children": [
            {"name": "Stone", "transform": {"rotation": [45, 0, 45], "scale": [0.42, 0.42, 0.42]},
             "components": [mesh("Box", GEM_BLUE)]}]}]})
    event = name + "Shown"
    stage.objects.append({"name": event, "components": [
        {"type": "EventingScript", "eventing": {"activateObjects": [ref(stage.path + "/" + name)]}}]})
    return [ref(stage.path + "/" + event)]


def group(stage, path, section, helpers, **kind):
    """Zombies along a line of lanes; with "drops", each killed one leaves a gem ahead of where it stood."""
    for lane in section["lanes"]:
        at = section["at"] + section.get("spread", 0) * lane
        events = drop(stage, path, at + DROP_AHEAD, lane, helpers) if section.get("drops") else None
        zombie(stage, path, at, lane, helpers, see=section.get("see", 4), behaviour=section.get("behaviour", "running"),
               events=events, **kind)


DROP_AHEAD = 2.5  # metres past the zombie where its gem shows
WALL_BROWN = [0.5, 0.33, 0.18, 1]
PANEL = 1.6  # length of one fence panel along the course


def pen(stage, path, section, helpers):
    """Zombies penned beside the track behind a board fence; when they see the runner they break
    out through it, each panel they run into knocked away."""
    offset, vec, r = helpers
    fence = section.get("fence", 2.3 if section["lanes"][0] > 0 else -2.3)
    half = section.get("length", 8) / 2
    d = section["at"] - half
    while d < section["at"] + half - 0.01:
        spot, yaw = place(path, d + PANEL / 2, fence, offset, vec, r)
        stage.objects.append({
            "name": stage.unique("Fence"), "tag": "WallCollider",
            "transform": {"position": [spot[0], 0.6, spot[2]], "rotation": [0, r(yaw), 0]},
            "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                           {"type": "BoxCollider", "isTrigger": True, "size": [0.2, 1.2, PANEL]}],
            "children": [{"name": "Board%d" % k, "transform": {"position": [0, y, 0], "scale": [0.08, 0.22, PANEL - 0.05]},
                          "components": [mesh("Box", WALL_BROWN)]} for k, y in enumerate((-0.35, 0, 0.35))] +
                        [{"name": "Post", "transform": {"position": [0, 0, -PANEL / 2 + 0.05], "scale": [0.12, 1.2, 0.12]},
                          "components": [mesh("Box", [0.35, 0.24, 0.14, 1])]}]})
        d += PANEL
    group(stage, path, dict(section, see=section.get("see", 8)), helpers)


def storm(stage, path, section, helpers, length):
    """The packaged rain and thunder: its thunder starts as the runner passes "at"; its rain is
    the one the camera carries (the game manager takes the object named "Rain") and stops
    falling as the runner passes "to"."""
    _offset, _vec, r = helpers
    pos, yaw = path.sample(section["at"])
    name = stage.unique("Storm")
    stage.objects.append({"name": name, "instance": "FX/RainAndThunder",
                          "transform": {"position": [pos[0], 0, pos[2]], "rotation": [0, r(yaw), 0]}})
    if section.get("to", length) >= length: return
    end, end_yaw = path.sample(section["to"])
    stage.objects.append({"name": stage.unique("RainStops"),
                          "transform": {"position": [end[0], 2, end[2]], "rotation": [0, r(end_yaw), 0]},
                          "components": [{"type": "BoxCollider", "isTrigger": True, "size": [7, 4, 1]},
                                         {"type": "TriggerRelay", "tag": "Player", "once": True,
                                          "onEnter": [{"target": ref("%s/%s/Rain" % (stage.path, name)),
                                                       "component": "ParticleEffect", "method": "Stop"}]}]})


WAKE_AHEAD = 26  # metres before a group where its zombies wake up


def wake(stage, path, at, helpers):
    """Wakes the zombies placed since the last call when the runner comes within WAKE_AHEAD."""
    if not stage.sleepers: return
    _offset, _vec, r = helpers
    name = stage.unique("Wake")
    stage.objects.append({"name": name, "components": [
        {"type": "EventingScript", "eventing": {"activateObjects": [ref(z) for z in stage.sleepers]}}]})
    pos, yaw = path.sample(max(at - WAKE_AHEAD, 2))
    stage.objects.append(relay(name + "Volume", pos, yaw, r, stage.path + "/" + name))
    stage.sleepers = []


def weapon(stage, path, section, helpers):
    offset, vec, r = helpers
    spot, yaw = place(path, section["at"], section.get("lane", 0), offset, vec, r)
    kind = section["weapon"]
    props = [{"name": n, "transform": {"position": p, "rotation": rt, "scale": sc}, "components": [mesh(m, c)]}
             for n, m, p, sc, rt, c in WEAPON_PROPS[kind]]
    name = stage.unique(kind)
    root = stage.path + "/" + name
    reach = section.get("reach", 7)
    colour = WEAPON_COLOURS[kind]
    glow = {"color": colour[:3] + [0.45], "emissionColor": [c * 0.5 for c in colour[:3]] + [1], "blendMode": "Fade"}
    # A glowing ring with the weapon's name marks it on the course; it stays behind when taken.
    pad = {"name": "Pad", "transform": {"position": [0, 0.03 - WEAPON_HEIGHT, 0]}, "children": [
        {"name": "Glow", "transform": {"scale": [1.5, 0.005, 1.5]},
         "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "inlineMaterials": [glow]}]},
        {"name": "Shadow", "transform": {"position": [0, 0.01, 0], "scale": [0.75, 0.005, 0.75]},
         "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "inlineMaterials": [SHADOW],
                         "castShadows": False}]},
        {"name": "Label", "transform": {"position": [0, WEAPON_HEIGHT + 0.85, 0]},
         "components": [{"type": "Text3D", "text": WEAPON_NAMES[kind], "color": colour, "fontSize": 0.42,
                         "facesCamera": True}]}]}
    blast = {"name": "Blast", "transform": {"position": [0, 0, 0.5]}, "components": [
        {"type": "ParticleEffect", "playOnAwake": False, "loop": False, "duration": 0.1,
         "startColor": BLAST_COLOURS[kind], "startSize": 0.4, "startLifetime": round(reach / BLAST_SPEED, 3),
         "startSpeed": BLAST_SPEED, "emissionRate": 220, "maxParticles": 120, "coneAngle": 6}]}
    stage.objects.append({
        "name": name, "transform": {"position": [spot[0], WEAPON_HEIGHT, spot[2]], "rotation": [0, r(yaw), 0]},
        "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.1, 2, 1.2]},
                       {"type": "ZombieWeapon", "kind": kind, "reach": reach,
                        "duration": section.get("duration", 6), "blast": ref(root + "/Blast", "ParticleEffect"),
                        "pad": ref(root + "/Pad")}],
        "children": [{"name": "Bob", "components": [
            {"type": "MoveSinCos", "sinAmplitude": 0.15, "sinSpeed": 3, "cosAmplitude": 0}],
            "children": [{"name": "Prop", "transform": {"scale": [1.4] * 3}, "components": [{"type": "RotateAround"}],
                          "children": props}]},
            pad, blast]})


def gate(stage, path, section, helpers, width):
    offset, vec, r = helpers
    guards = [zombie(stage, path, section["at"] - 2, lane, helpers, see=section.get("see", 4))
              for lane in section["lanes"]]
    spot, yaw = place(path, section["at"], 0, offset, vec, r)
    barrier = stage.unique("Gate")
    stage.objects.append({
        "name": barrier, "transform": {"position": [spot[0], 1.25, spot[2]], "rotation": [0, r(yaw), 0]},
        "components": [{"type": "BoxCollider", "isTrigger": True, "size": [width + 0.6, 2.5, 0.4]},
                       {"type": "KillPlayer"}],
        "children": [{"name": "Bars", "transform": {"scale": [width + 0.6, 2.5, 0.3]},
                      "components": [mesh("Box", [0.45, 0.25, 0.2, 1])]}]})
    opener = stage.unique("GateOpener")
    # The barrier bursts with a crack of wood, a thump in the hand and a shake of the camera.
    stage.objects.append({"name": opener, "components": [
        {"type": "EventingScript", "eventing": {"deactivateObjects": [ref(stage.path + "/" + barrier)]}},
        {"type": "PlaySound", "soundInd": 102}, {"type": "Vibrate", "myHapticType": "HeavyImpact"},
        {"type": "ShakeCamera", "myValue": 0.4},
        {"type": "ZombiesDiedCallbackEvent", "zombies": [ref(g, "StaticZombieSetup") for g in guards],
         "eventingScript": ref(stage.path + "/" + opener)}]})


LANES = {"Left": -0.95, "Middle": 0.0, "Right": 0.95}
TOP_HEIGHT, BOTTOM_HEIGHT = 5.2, 2.25
STEEL = [0.55, 0.58, 0.62, 1]


def relay(name, pos, yaw, r, target):
    """A volume across the track that runs a stage event when the runner enters it."""
    return {"name": name, "transform": {"position": [pos[0], 2, pos[2]], "rotation": [0, r(yaw), 0]},
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [7, 4, 1]},
                           {"type": "TriggerRelay", "tag": "Player",
                            "onEnter": [{"target": ref(target), "component": "EventingScript",
                                         "method": "ExecuteEvents"}]}]}


def slide(stage, path, section, helpers, finish):
    offset, vec, r = helpers
    start, yaw = path.sample(section["from"])
    end, _ = path.sample(section["to"])
    name = stage.unique("FinishSlide" if finish else "Slide")
    root = stage.path + "/" + name
    lanes = ["Middle"] if finish else ["Left", "Middle", "Right"]
    children = [
        {"name": "Pipe", "active": False, "children": [
            {"name": "Line", "transform": {"rotation": [90, 0, 0], "scale": [0.1, 30, 0.1]},
             "components": [mesh("Cylinder", STEEL)]}]},
        {"name": "Crane", "children": [
            {"name": "Closed", "active": False, "transform": {"position": [0, -0.2, 0], "scale": [0.3, 0.4, 0.5]},
             "components": [mesh("Box", [0.95, 0.75, 0.2, 1])]},
            {"name": "Open", "active": False, "transform": {"position": [0, -0.2, 0], "scale": [0.3, 0.2, 0.5]},
             "components": [mesh("Box", [0.95, 0.75, 0.2, 1])]},
            {"name": "Sparks", "active": False, "components": [
                {"type": "ParticleEffect", "startColor": [1, 0.85, 0.3, 1], "startSize": 0.08, "startLifetime": 0.4,
                 "startSpeed": 3, "gravityModifier": 1, "emissionRate": 60, "coneAngle": 60}]}]}]
    manager = {"type": "SliderManagerFinish" if finish else "SliderManager",
               "pipeZipline": ref(root + "/Pipe"), "craneMain": ref(root + "/Crane"),
               "craneClosed": ref(root + "/Crane/Closed"), "craneOpen": ref(root + "/Crane/Open"),
               "craneParticleFXHolder": ref(root + "/Crane/Sparks")}
    if finish:
        manager["craneMoveSpeedFinish"] = section.get("speed", 6)
    else:
        manager["sliderLMR"] = section["lane"]
        manager["craneMoveSpeed"] = section.get("speed", 7)
    for lane in (["Left", "Middle", "Right"] if not finish else lanes):
        x = LANES[lane]
        top = offset(start, yaw, x)
        bottom = offset(end, yaw, x)
        for suffix, spot, height in (("Ust", top, TOP_HEIGHT), ("Alt", bottom, BOTTOM_HEIGHT)):
            children.append({"name": "Zip%s%s" % (lane, suffix), "active": False,
                             "transform": {"position": vec([spot[0] + (0.25 if x >= 0 else -0.25), height / 2 + 0.2,
                                                            spot[2]]), "scale": [0.12, height / 2 + 0.2, 0.12]},
                             "components": [mesh("Cylinder", STEEL)]})
            children.append({"name": "Zip%s%sL" % (lane, suffix),
                             "transform": {"position": vec([spot[0], height, spot[2]])}})
        for suffix in ("Ust", "Alt", "UstL", "AltL"):
            manager["zip%s%s" % (lane, suffix)] = ref("%s/Zip%s%s" % (root, lane, suffix))
    stage.objects.append({"name": name, "transform": {"rotation": [0, r(yaw), 0]}, "components": [manager],
                          "children": children})
    starting = {"startSlidingFinish": True, "sliderManagerFinish": ref(root)} if finish else \
        {"startSliding": True, "sliderManager": ref(root)}
    ending = {"endSlidingFinish": True, "sliderManagerFinish": ref(root)} if finish else \
        {"endSliding": True, "sliderManager": ref(root)}
    for label, at, eventing in (("Start", section["from"] - 0.5, starting), ("End", section["to"] - 1, ending)):
        event = "%s%s" % (name, label)
        pos, y = path.sample(at)
        stage.objects.append({"name": event, "components": [{"type": "EventingScript", "eventing": eventing}]})
        stage.objects.append(relay(event + "Volume", pos, y, r, stage.path + "/" + event))


FLAME = [1, 0.55, 0.15, 1]


def light_post(stage, path, section, helpers, blink):
    """A torch whose flame flickers, or a street lamp whose broken bulb blinks."""
    offset, vec, r = helpers
    spot, _ = place(path, section["at"], section.get("lane", 2.6), offset, vec, r)
    height = 1.6 if not blink else 3.0
    top = {"name": "Flame" if not blink else "Bulb",
           "transform": {"position": [spot[0], height + 0.2, spot[2]], "scale": [0.3, 0.4 if not blink else 0.3, 0.3]},
           "components": [{"type": "MeshRenderer", "mesh": "Sphere",
                           "inlineMaterials": [{"color": FLAME if not blink else [1, 0.95, 0.7, 1],
                                                "emissionColor": [0.9, 0.45, 0.1, 1] if not blink else [0.8, 0.8, 0.6, 1]}]}]}
    light = {"name": "Light", "transform": {"position": [spot[0], height + 0.4, spot[2]]},
             "components": [{"type": "Light", "lightType": "Point", "color": FLAME if not blink else [1, 0.95, 0.8, 1],
                             "intensity": 2.5, "range": 7},
                            {"type": "LightScript", "flame": not blink, "blink": blink}]}
    stage.dressing.append({"name": stage.unique("Torch" if not blink else "BrokenLamp"), "children": [
        {"name": "Post", "transform": {"position": [spot[0], height / 2, spot[2]], "scale": [0.12, height / 2, 0.12]},
         "components": [mesh("Cylinder", [0.3, 0.25, 0.22, 1])]}, top, light]})


def dissolving(stage, path, section, helpers):
    """A stone figure by the track that dissolves away and forms again."""
    offset, vec, r = helpers
    spot, yaw = place(path, section["at"], section.get("lane", -2.6), offset, vec, r)
    stage.dressing.append({"name": stage.unique("Dissolving"), "transform": {
        "position": [spot[0], 1.1, spot[2]], "rotation": [0, r(yaw), 0], "scale": [0.8, 1.1, 0.8]},
        "components": [{"type": "MeshRenderer", "mesh": "Capsule",
                        "inlineMaterials": [{"name": "Dissolve", "color": [0.55, 0.75, 0.95, 1]}]},
                       {"type": "DissolveObject", "objectHeight": 2.2, "noiseStrength": 0.25}]})


def fade_wall(stage, path, section, helpers):
    """A billboard beside the track that turns see-through as the runner comes near."""
    offset, vec, r = helpers
    spot, yaw = place(path, section["at"], section.get("lane", 2.4), offset, vec, r)
    name = stage.unique("FadeWall")
    stage.dressing.append({"name": name, "transform": {
        "position": [spot[0], 1.5, spot[2]], "rotation": [0, r(yaw), 0], "scale": [0.3, 3, 4]},
        "components": [{"type": "MeshRenderer", "mesh": "Box", "inlineMaterials": [{"color": [0.85, 0.3, 0.35, 0.3]}]},
                       {"type": "ChangeRenderingMode"}]})
    pos, y = path.sample(section["at"] - 8)
    stage.dressing.append({"name": name + "Volume", "transform": {"position": [pos[0], 2, pos[2]],
                                                                  "rotation": [0, r(y), 0]},
                          "components": [{"type": "BoxCollider", "isTrigger": True, "size": [7, 4, 1]},
                                         {"type": "TriggerRelay", "tag": "Player", "onEnter": [
                                             {"target": ref(stage.dressing_path + "/" + name),
                                              "component": "ChangeRenderingMode", "method": "MakeFade"}]}]})


# Ground detail by theme, so the ground between the groups reads as a place: paving and road
# markings in town, drifts, ice and tyre tracks in snow, ripples and cracked earth in the desert,
# and everywhere some blood where zombies have been. All of it lies flat, clear of the camera.
FIELD_TOP, ROAD_TOP = -0.3, 0.0
ROAD_DETAIL = {"town": [0.25, 0.26, 0.3, 1], "snow": [0.48, 0.6, 0.75, 1], "desert": [0.66, 0.44, 0.3, 1]}
PAVING = [[0.8, 0.78, 0.74, 1], [0.72, 0.7, 0.67, 1]]
DRIFT, ICE = [0.98, 0.99, 1, 1], [0.72, 0.86, 0.98, 0.7]
RIPPLE, CRACKED = [0.98, 0.86, 0.62, 1], [0.78, 0.6, 0.4, 1]
VERGE = [0.46, 0.54, 0.42, 1]
ROCK, BONE = [0.5, 0.5, 0.52, 1], [0.95, 0.92, 0.84, 1]
SPLAT = [0.42, 0.04, 0.05, 1]


def ground_detail(level, path, helpers, width):
    offset, vec, r = helpers
    rng = random.Random(1000 + level["number"])
    theme = level.get("theme")
    curb_out = width / 2 + 0.4
    pieces = []

    def flat(name, m, d, x, y, size, colour, yaw=0):
        pos, course_yaw = path.sample(min(max(d, 0), path.length))
        material = {"color": colour}
        if colour[3] < 1: material["blendMode"] = "Fade"
        spot = offset(pos, course_yaw, x)
        pieces.append({"name": name, "transform": {"position": vec([spot[0], y, spot[2]]),
                                                     "rotation": [0, r(course_yaw + yaw), 0], "scale": vec(size)},
                       "components": [{"type": "MeshRenderer", "mesh": m, "inlineMaterials": [material]}]})

    def scatter(count, near, far):
        for _ in range(count):
            yield rng.uniform(0, path.length), rng.choice((-1, 1)) * rng.uniform(near, far)

    if theme == "town":
        # Paving on both sides of the road, and a dashed line down its middle.
        d, k = 1.25, 0
        while d < path.length:
            for side in (-1, 1):
                flat("Paving", "Box", d, side * (curb_out + 1.0), FIELD_TOP + 0.02, [1.9, 0.04, 2.4],
                     PAVING[(k + (side > 0)) % 2])
            d, k = d + 2.5, k + 1
        for d in range(4, int(path.length), 4):
            flat("Dash", "Box", d, 0, ROAD_TOP + 0.005, [0.1, 0.01, 1.3], [0.95, 0.92, 0.8, 1])
        for d, x in scatter(30, curb_out + 2.3, 12):
            flat("Verge", "Cylinder", d, x, FIELD_TOP + 0.005, [rng.uniform(1.2, 2.6), 0.005, rng.uniform(1.2, 2.6)],
                 VERGE)
        for d in range(18, int(path.length), 26):
            flat("Manhole", "Cylinder", d, rng.choice((-0.75, 0.75)), ROAD_TOP + 0.005, [0.6, 0.005, 0.6],
                 [0.42, 0.42, 0.45, 1])
    elif theme == "snow":
        for d in range(0, int(path.length), 10):
            for x in (-0.7, 0.7):
                flat("Track", "Box", d + 5, x, ROAD_TOP + 0.004, [0.28, 0.008, 10.05], ROAD_DETAIL[theme])
        for d, x in scatter(40, curb_out + 0.5, 11):
            flat("Drift", "Sphere", d, x, FIELD_TOP, [rng.uniform(1.2, 2.6), 0.3, rng.uniform(0.8, 1.6)], DRIFT,
                 rng.uniform(-40, 40))
        for d, x in scatter(14, curb_out + 1.0, 10):
            flat("Ice", "Cylinder", d, x, FIELD_TOP + 0.005, [rng.uniform(1.2, 2.2), 0.005, rng.uniform(0.8, 1.6)], ICE)
        for d, x in scatter(14, curb_out + 1.5, 11):
            flat("Rock", "Sphere", d, x, FIELD_TOP, [rng.uniform(0.4, 0.8), 0.35, rng.uniform(0.4, 0.7)], ROCK,
                 rng.uniform(0, 90))
    elif theme == "desert":
        for d, x in scatter(60, curb_out + 0.3, 12):
            flat("Ripple", "Box", d, x, FIELD_TOP + 0.01, [rng.uniform(1.6, 3.4), 0.02, 0.14], RIPPLE,
                 rng.uniform(-12, 12))
        for d, x in scatter(20, curb_out + 1.0, 11):
            flat("Cracked", "Cylinder", d, x, FIELD_TOP + 0.005, [rng.uniform(1.4, 2.8), 0.005, rng.uniform(1.0, 2.0)],
                 CRACKED)
        for d, x in scatter(10, curb_out + 0.8, 8):
            flat("Bone", "Capsule", d, x, FIELD_TOP + 0.05, [0.08, 0.2, 0.08], BONE, rng.uniform(0, 180))
        for d in range(0, int(path.length), 12):
            flat("Rut", "Box", d + 6, rng.choice((-0.6, 0.6)), ROAD_TOP + 0.004, [0.25, 0.008, 8], ROAD_DETAIL[theme])
    for d, x in scatter(10, 0, width / 2 - 0.3):
        flat("Splat", "Cylinder", d, x, ROAD_TOP + 0.006, [rng.uniform(0.25, 0.5), 0.004, rng.uniform(0.2, 0.4)],
             SPLAT)
    return {"name": "GroundDetail", "children": pieces}


def dress(level, path, name, stages, helpers, width):
    """Adds the zombie sections to the stage roots; returns the level-wide objects."""
    reaction.refuse_unfair_zombies(level)
    offset, vec, r = helpers
    bounds = list(level["stages"])
    held = [Stage(name, i, 0 if i == 0 else bounds[i - 1], bounds[i] if i + 1 < len(bounds) else 1e9)
            for i in range(len(bounds))]
    for section in level["sections"]:
        at = section.get("at", section.get("from", 0))
        stage = next(s for s in held if s.holds(at))
        kind = section["kind"]
        if kind in ("chasers", "horde"):
            group(stage, path, section, helpers)
        elif kind == "runaways":
            group(stage, path, section, helpers, template="ZombieRunAway", mechanism="RunAway")
        elif kind == "pen":
            pen(stage, path, section, helpers)
        elif kind == "storm":
            storm(stage, path, section, helpers, path.length)
        elif kind == "boss":
            zombie(stage, path, section["at"], section.get("lane", 0), helpers, health=section.get("health", 9),
                   see=section.get("see", 6), boss=True, lives=section.get("lives", 3),
                   template="ZombieBossArmoured" if section.get("armour") else "ZombieBoss")
        elif kind == "weapon":
            weapon(stage, path, section, helpers)
        elif kind == "gate":
            gate(stage, path, section, helpers, width)
        elif kind in ("slide", "finishSlide"):
            slide(stage, path, section, helpers, kind == "finishSlide")
        elif kind in ("torch", "brokenLamp"):
            light_post(stage, path, section, helpers, kind == "brokenLamp")
        elif kind == "dissolve":
            dissolving(stage, path, section, helpers)
        elif kind == "fadeWall":
            fade_wall(stage, path, section, helpers)
        else:
            raise ValueError("unknown section kind: " + kind)
        wake(stage, path, at, helpers)
    for stage, root in zip(held, stages):
        root["children"].append({"name": "Objects", "children": [{"name": "Mechanics", "children": stage.objects},
                                                                 {"name": "Dressing", "children": stage.dressing}]})
        root["components"][0]["stageObjects"] = ref(stage.root_path)
    # Bodies thrown about need ground under them.
    mid = path.sample(path.length / 2)[0]
    floor = {"name": "Floor", "layer": "Ground", "transform": {"position": vec([mid[0], -0.5, mid[2]])},
             "components": [{"type": "BoxCollider", "size": vec([90, 1, path.length + 120])}]}
    return [floor, ground_detail(level, path, helpers, width)]
