#!/usr/bin/env python3
"""Writes the runner level assets (content/assets/Levels/Lv<n>.json) from tools/levelgen/courses.json.

A course is a spline through a few ground points; along it the generator lays the track (exactly
trackWidth wide, with curbs outside it), the stage triggers "ST", the checkpoints "CP", the camera
volumes "Cam" with their framings, a finish volume that ends the level, and scenery on both sides.
Usage: levelgen.py [--check]   (--check: fail if a written file would change)
"""
import bisect
import json
import math
import pathlib
import random
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import zombies  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
COURSES = ROOT / "tools" / "levelgen" / "courses.json"
OUT = ROOT / "content" / "assets" / "Levels"
ALPHA = 0.5  # centripetal, as the engine's path


def sub(a, b): return [a[i] - b[i] for i in range(3)]
def add(a, b): return [a[i] + b[i] for i in range(3)]
def mul(a, s): return [a[i] * s for i in range(3)]
def length(a): return math.sqrt(sum(x * x for x in a))


class Path:
    """The same centripetal Catmull-Rom curve the engine builds, sampled by arc length."""

    def __init__(self, points):
        self.points = points
        n = len(points)

        def point(i):
            if i < 0: return sub(mul(points[0], 2), points[1])
            if i >= n: return sub(mul(points[n - 1], 2), points[n - 2])
            return points[i]

        self.segments = []
        for i in range(n - 1):
            p0, p1, p2, p3 = point(i - 1), point(i), point(i + 1), point(i + 2)
            t01 = max(length(sub(p1, p0)) ** ALPHA, 1e-6)
            t12 = length(sub(p2, p1)) ** ALPHA
            t23 = max(length(sub(p3, p2)) ** ALPHA, 1e-6)
            m1 = add(sub(p2, p1), mul(sub(mul(sub(p1, p0), 1 / t01), mul(sub(p2, p0), 1 / (t01 + t12))), t12))
            m2 = add(sub(p2, p1), mul(sub(mul(sub(p3, p2), 1 / t23), mul(sub(p3, p1), 1 / (t12 + t23))), t12))
            a = add(add(mul(sub(p1, p2), 2), m1), m2)
            b = sub(sub(mul(sub(p1, p2), -3), mul(m1, 2)), m2)
            self.segments.append((a, b, m1, p1))
        self.table = []  # (distance, position)
        dist, prev = 0.0, None
        for s in range(len(self.segments)):
            for k in range(200 + (1 if s == len(self.segments) - 1 else 0)):
                p = self.at(s, k / 200)
                if prev is not None: dist += length(sub(p, prev))
                self.table.append((dist, p))
                prev = p
        self.length = dist

    def at(self, s, u):
        a, b, c, d = self.segments[s]
        return [((a[i] * u + b[i]) * u + c[i]) * u + d[i] for i in range(3)]

    def sample(self, distance):
        """Position and heading (degrees of yaw, 0 = +z) at a distance along the path."""
        distance = min(max(distance, 0.0), self.length)
        fwd = sub(self.position(min(distance + 0.5, self.length)), self.position(max(distance - 0.5, 0)))
        yaw = math.degrees(math.atan2(fwd[0], fwd[2]))
        return self.position(distance), yaw

    def position(self, distance):
        """The point at a distance along the path, between the two table entries around it."""
        i = max(bisect.bisect_left(self.table, distance, key=lambda entry: entry[0]), 1)
        if i == len(self.table): return self.table[-1][1]
        (d0, p0), (d1, p1) = self.table[i - 1], self.table[i]
        t = 0 if d1 == d0 else (distance - d0) / (d1 - d0)
        return add(p0, mul(sub(p1, p0), t))


def r(x): return round(x, 3)
def vec(v): return [r(x) for x in v]


def offset(pos, yaw, side):
    """A point `side` metres to the right of the course at pos."""
    a = math.radians(yaw)
    return [pos[0] + math.cos(a) * side, pos[1], pos[2] - math.sin(a) * side]


def shape(name, mesh, position, scale, color, rotation=(0, 0, 0), children=None):
    obj = {"name": name, "transform": {"position": vec(position), "rotation": vec(rotation), "scale": vec(scale)},
           "components": [{"type": "MeshRenderer", "mesh": mesh, "inlineMaterials": [{"color": color}]}]}
    if children: obj["children"] = children
    return obj


PROPS = {
    "tree": lambda p, rng: [shape("Trunk", "Cylinder", add(p, [0, 1, 0]), [0.35, 1, 0.35], [0.55, 0.36, 0.22, 1]),
                            shape("Crown", "Sphere", add(p, [0, 2.6, 0]), [2.2, 2.2, 2.2], [0.30, 0.68, 0.32, 1])],
    "pine": lambda p, rng: [shape("Trunk", "Cylinder", add(p, [0, 0.8, 0]), [0.3, 0.8, 0.3], [0.5, 0.34, 0.2, 1]),
                            shape("Needles", "Capsule", add(p, [0, 2.6, 0]), [1.4, 1.6, 1.4], [0.2, 0.5, 0.38, 1])],
    "bush": lambda p, rng: [shape("Bush", "Sphere", add(p, [0, 0.5, 0]), [1.4, 1, 1.4], [0.36, 0.72, 0.30, 1])],
    "rock": lambda p, rng: [shape("Rock", "Sphere", add(p, [0, 0.3, 0]), [1.2, 0.7, 1.0], [0.6, 0.6, 0.64, 1])],
    "flowers": lambda p, rng: [shape("Flower", "Sphere", add(p, [dx, 0.25, dz]), [0.35, 0.35, 0.35], c)
                               for dx, dz, c in [(0, 0, [1, 0.4, 0.6, 1]), (0.5, 0.3, [1, 0.9, 0.3, 1]),
                                                 (-0.4, 0.4, [0.7, 0.5, 1, 1])]],
    "cactus": lambda p, rng: [shape("Cactus", "Capsule", add(p, [0, 1.2, 0]), [0.6, 1.2, 0.6], [0.35, 0.62, 0.35, 1]),
                              shape("Arm", "Capsule", add(p, [0.45, 1.5, 0]), [0.3, 0.5, 0.3], [0.35, 0.62, 0.35, 1])],
    "dune": lambda p, rng: [shape("Dune", "Sphere", add(p, [0, -0.6, 0]), [5, 2, 4], [0.95, 0.82, 0.58, 1])],
    "house": lambda p, rng: [shape("House", "Box", add(p, [0, 1.5, 0]), [3, 3, 3],
                                   rng.choice([[0.95, 0.6, 0.5, 1], [0.6, 0.75, 0.95, 1], [0.98, 0.88, 0.6, 1]])),
                             shape("Roof", "Box", add(p, [0, 3.3, 0]), [3.3, 0.6, 3.3], [0.55, 0.3, 0.3, 1])],
    "lamp": lambda p, rng: [shape("Post", "Cylinder", add(p, [0, 1.5, 0]), [0.15, 1.5, 0.15], [0.25, 0.25, 0.3, 1]),
                            shape("Bulb", "Sphere", add(p, [0, 3.1, 0]), [0.5, 0.5, 0.5], [1, 0.95, 0.7, 1])],
    "snowman": lambda p, rng: [shape("Base", "Sphere", add(p, [0, 0.6, 0]), [1.2, 1.2, 1.2], [1, 1, 1, 1]),
                               shape("Head", "Sphere", add(p, [0, 1.5, 0]), [0.8, 0.8, 0.8], [1, 1, 1, 1])],
}

CAM_DEFAULTS = {"camDamp": 5, "camHeight": 6, "camDistance": 8, "camXOffset": 0, "camOrbitRotation": 0,
                "dontMoveX": False, "camRotationX": 28, "camRotationY": 0, "changeNormalCamFOV": True,
                "normalCamFOV": 60, "LeftBound": True, "RightBound": True}


def trigger(name, tag, pos, yaw, size, components):
    return {"name": name, "tag": tag,
            "transform": {"position": vec(add(pos, [0, size[1] / 2, 0])), "rotation": [0, r(yaw), 0]},
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": vec(size)}] + components}


def build(level, config):
    rng = random.Random(level["number"])
    name = "Lv%d" % level["number"]
    theme = config["themes"][level["theme"]]
    width = config["trackWidth"]
    path = Path([[p[0], 0.0, p[1]] for p in level["points"]])
    children = [{"name": "Track", "components": [{"type": "SplinePath",
                                                   "points": [vec(p) for p in path.points]}]}]

    # Ground, track surface and curbs, in pieces that follow the curve; straight runs are one piece.
    surface = []
    step = 3.0
    centres = []
    d = -6.0
    while d < path.length + 8:
        pos, yaw = path.sample(d)
        if d < 0 or d > path.length:  # straight run-in and run-out
            a = math.radians(yaw)
            extra = d if d < 0 else d - path.length
            pos = [pos[0] + math.sin(a) * extra, 0, pos[2] + math.cos(a) * extra]
        centres.append((pos, yaw))
        d += step
    runs = [[centres[0]]]
    for piece in centres[1:]:
        if abs(piece[1] - runs[-1][0][1]) < 0.4: runs[-1].append(piece)
        else: runs.append([piece])
    for run in runs:
        first, last = run[0][0], run[-1][0]
        yaw = sum(p[1] for p in run) / len(run)
        centre = mul(add(first, last), 0.5)
        base = [centre[0], -0.15, centre[2]]
        size = length(sub(last, first)) + step + 0.15
        surface.append(shape("Road", "Box", base, [width, 0.3, size], theme["track"], (0, yaw, 0)))
        for side in (-1, 1):
            surface.append(shape("Curb", "Box", add(offset(base, yaw, side * (width / 2 + 0.2)), [0, 0.1, 0]),
                                 [0.4, 0.3, size], theme["curb"], (0, yaw, 0)))
    mid = path.sample(path.length / 2)[0]
    surface.append(shape("Field", "Box", [mid[0], -0.4, mid[2]], [90, 0.2, path.length + 120], theme["ground"]))
    children.append({"name": "Surface", "children": surface})

    # Scenery on both sides.
    scenery = []
    d = 6.0
    while d < path.length + 20:
        pos, yaw = path.sample(min(d, path.length))
        for side in (-1, 1):
            kind = rng.choice(theme["props"])
            spot = offset(pos, yaw, side * rng.uniform(4.5, 11))
            scenery.append({"name": kind.capitalize(), "children": PROPS[kind](spot, rng)})
        d += rng.uniform(5, 9)
    start, syaw = path.sample(1.5)
    end, eyaw = path.sample(level["finish"])
    for label, p, yaw, color in (("StartGate", start, syaw, [0.3, 0.6, 1, 1]), ("FinishGate", end, eyaw, [1, 0.35, 0.4, 1])):
        scenery.append({"name": label, "children": [
            shape("PostL", "Box", add(offset(p, yaw, -(width / 2 + 0.6)), [0, 2, 0]), [0.5, 4, 0.5], color, (0, yaw, 0)),
            shape("PostR", "Box", add(offset(p, yaw, width / 2 + 0.6), [0, 2, 0]), [0.5, 4, 0.5], color, (0, yaw, 0)),
            shape("Beam", "Box", add(p, [0, 4.1, 0]), [width + 1.7, 0.6, 0.5], color, (0, yaw, 0))]})
    children.append({"name": "Scenery", "children": scenery})

    # Stages: the root of each carries its set-up and the trigger that closes it.
    stages = []
    for i, at in enumerate(level["stages"]):
        pos, yaw = path.sample(at)
        stage = {"name": "Stage%d" % (i + 1),
                 "components": [{"type": "StageSetupSimple", "musicType": level["music"]}],
                 "children": [trigger("ST", "ST", pos, yaw, [7, 4, 1], [])]}
        stages.append(stage)
    children.extend(stages)
    if "sections" in level:
        children.extend(zombies.dress(level, path, name, stages, (offset, vec, r), width))

    course = []
    for i, at in enumerate(level["checkpoints"]):
        pos, yaw = path.sample(at)
        course.append(trigger("CP%d" % (i + 1), "CP", pos, yaw, [7, 4, 1], []))
        course.append(shape("CheckpointFlag%d" % (i + 1), "Box", add(offset(pos, yaw, width / 2 + 0.8), [0, 1.6, 0]),
                            [0.15, 3.2, 0.15], [1, 1, 1, 1], (0, yaw, 0),
                            [shape("Flag", "Box", add(offset(pos, yaw, width / 2 + 1.3), [0, 2.8, 0]),
                                   [0.9, 0.6, 0.05], [1, 0.85, 0.2, 1], (0, yaw, 0))]))
    poses = []
    for i, cam in enumerate(level.get("cams", [])):
        a, b = cam["from"], cam["to"]
        pos, yaw = path.sample((a + b) / 2)
        setup = dict(CAM_DEFAULTS)
        setup.update(cam.get("setup", {}))
        if "still" in cam:
            # A fixed shot beside the course, aimed at the point the runner passes mid-volume.
            still = cam["still"]
            pose = "Pose%d" % (i + 1)
            target = add(path.sample(still.get("lookAt", (a + b) / 2))[0], [0, 1, 0])
            seen = sub(target, still["position"])
            aim = [math.degrees(math.atan2(-seen[1], math.hypot(seen[0], seen[2]))),
                   math.degrees(math.atan2(seen[0], seen[2])), 0]
            poses.append({"name": pose, "transform": {"position": vec(still["position"]), "rotation": vec(aim)}})
            # The runner crosses a still shot; holding it at the screen edges would drag it sideways.
            setup["LeftBound"] = setup["RightBound"] = False
            setup["stillCam"] = {"ref": "%s/CameraPoses/%s" % (name, pose)}
            setup["stillCamFOV"] = still.get("fov", 60)
            setup["camDamp"] = still.get("damp", 2.5)
        setup["setDefaultOnExit"] = cam.get("setDefaultOnExit", False)
        if "overWriteDefaultCamDamp" in cam: setup["overWriteDefaultCamDamp"] = cam["overWriteDefaultCamDamp"]
        course.append(trigger("Cam%d" % (i + 1), "Cam", pos, yaw, [8, 6, b - a],
                              [{"type": "CamControlTrigger", "camSetup": setup}]))
    music = path.sample(4)
    course.append(trigger("MusicStart", "Untagged", music[0], music[1], [7, 4, 1], [
        {"type": "TriggerRelay", "tag": "Player",
         "onEnter": [{"component": "GameManager", "method": "StartMusic"}]}]))
    course.append(trigger("Finish", "Untagged", end, eyaw, [7, 4, 1], [
        {"type": "TriggerRelay", "tag": "Player",
         "onEnter": [{"component": "ZuvoPlayerController", "method": "PlayerEndedSuccess"},
                     {"component": "GameManager", "method": "StageEndNewAfterTime"}]}]))
    children.append({"name": "Course", "children": course})
    children.append({"name": "CameraPoses", "children": poses})
    children.append(mechanics(level, path, name, width))
    add_stage_end_scripts(level, stages)

    manager = {"type": "LevelManagerSimple", "hasPlayer": True, "dontIncreaseLevelId": False,
               "levelStages": [{"ref": "%s/%s" % (name, s["name"])} for s in stages]}
    return {"template": {"name": name, "components": [manager], "children": children}}


# Mechanics: pickups, doors, hazards, pits, water, knock-overs, slow motion, a cut scene -----------
# Everything sits in a "Mechanics" group at the level root, placed by distance along the course
# and sideways offset from its centre line (metres, + to the right).

GOLD, ROLL_GREEN, GEM_BLUE, KEY_GOLD = [1, 0.8, 0.2, 1], [0.38, 0.78, 0.36, 1], [0.3, 0.85, 1, 1], [1, 0.9, 0.25, 1]
PIT, WATER = [0.07, 0.06, 0.08, 1], [0.22, 0.55, 0.95, 1]
COIN_STEP = 2.0
PIECE = 3.0  # long stretches (pits, water) are laid in pieces that follow the curve


def on_course(path, at, x):
    pos, yaw = path.sample(at)
    return offset(pos, yaw, x), yaw


def placed(name, path, at, x, height=0.0):
    pos, yaw = on_course(path, at, x)
    return {"name": name, "transform": {"position": vec(add(pos, [0, height, 0])), "rotation": [0, r(yaw), 0]}}


def local(name, mesh, position, scale, color, rotation=(0, 0, 0)):
    return {"name": name, "transform": {"position": vec(position), "rotation": vec(rotation), "scale": vec(scale)},
            "components": [{"type": "MeshRenderer", "mesh": mesh, "inlineMaterials": [{"color": color}]}]}


def box_trigger(size, center=(0, 0, 0)):
    return {"type": "BoxCollider", "isTrigger": True, "size": vec(size), "center": vec(center)}


def spinning(looks, speed):
    return {"name": "Spinner", "components": [{"type": "Spin", "speed": speed}], "children": looks}


def coin(path, at, x, i):
    obj = placed("Coin%d" % i, path, at, x, 0.75)
    obj["components"] = [box_trigger([0.7, 0.8, 0.5]), {"type": "Collectible"}]
    obj["children"] = [spinning([local("Face", "Cylinder", [0, 0, 0], [0.5, 0.05, 0.5], GOLD, (90, 0, 0))], [0, 150, 0])]
    return obj


def collector(kind, name, path, at, x, looks, spin):
    obj = placed(name, path, at, x, 0.8)
    obj["components"] = [box_trigger([0.8, 1.0, 0.8]),
                         {"type": "Collector", "_collectType": "WithPlayer", "_collectibleType": kind}]
    obj["children"] = [spinning(looks, spin)]
    return obj


def roll_pickup(path, at, x, i):
    looks = [local("Roll", "Cylinder", [0, 0, 0], [0.55, 0.32, 0.55], ROLL_GREEN, (0, 0, 90)),
             local("Band", "Cylinder", [0, 0, 0], [0.57, 0.08, 0.57], GOLD, (0, 0, 90))]
    return collector("Dollar", "MoneyRoll%d" % i, path, at, x, looks, [0, 90, 0])


def gem(path, at, x, i):
    return collector("Gem", "Gem%d" % i, path, at, x,
                     [local("Stone", "Box", [0, 0, 0], [0.42, 0.42, 0.42], GEM_BLUE, (45, 0, 45))], [0, 120, 0])


def key(path, at, x, i):
    looks = [local("Ring", "Cylinder", [0, 0.22, 0], [0.32, 0.05, 0.32], KEY_GOLD, (90, 0, 0)),
             local("Shaft", "Box", [0, -0.1, 0], [0.08, 0.45, 0.08], KEY_GOLD),
             local("Bit", "Box", [0.08, -0.26, 0], [0.14, 0.08, 0.08], KEY_GOLD)]
    return collector("Key", "Key%d" % i, path, at, x, looks, [0, 120, 0])


def door(path, at, x, plus, i):
    color = [0.3, 0.9, 0.45, 0.55] if plus else [1, 0.3, 0.3, 0.55]
    obj = placed("Door%d" % i, path, at, x)
    # Two doors side by side leave the middle between them: the runner takes one or neither.
    obj["components"] = [box_trigger([0.8, 2.2, 0.4], [0, 1.1, 0]), {"type": "DoorCollider", "doorIsPlus": plus}]
    obj["children"] = [local("Panel", "Box", [0, 1.1, 0], [1.15, 2.2, 0.08], color),
                       local("Top", "Box", [0, 2.25, 0], [1.25, 0.12, 0.14], [1, 1, 1, 1]),
                       {"name": "Label", "transform": {"position": [0, 1.6, -0.1]},
                        "components": [{"type": "Text3D", "text": "+3" if plus else "-3", "fontSize": 0.6,
                                        "font": "Bold", "color": [1, 1, 1, 1]}]}]
    return obj


def hazard(path, at, x, w, i):
    obj = placed("Hazard%d" % i, path, at, x)
    obj["components"] = [box_trigger([w, 1.2, 0.5], [0, 0.6, 0]), {"type": "KillPlayer"}]
    obj["children"] = [local("Block", "Box", [0, 0.6, 0], [w, 1.2, 0.5], [0.8, 0.16, 0.16, 1]),
                       local("Stripe", "Box", [0, 0.6, -0.01], [w + 0.02, 0.25, 0.52], [0.12, 0.12, 0.12, 1])]
    obj["children"] += [local("Spike", "Capsule", [-w / 2 + (k + 0.5) * w / 4, 1.35, 0], [0.14, 0.2, 0.14],
                              [0.85, 0.85, 0.9, 1]) for k in range(4)]
    return obj


def bumper(path, at, x, i):
    # A boxing glove on a post: it knocks the runner over.
    obj = placed("Bumper%d" % i, path, at, x)
    obj["components"] = [box_trigger([0.9, 2, 0.6], [0, 1, 0]),
                         {"type": "TriggerRelay", "tag": "Player",
                          "onEnter": [{"component": "ZuvoPlayerController", "method": "OnUnpinned"}]}]
    obj["children"] = [local("Post", "Cylinder", [0, 0.7, 0], [0.15, 0.7, 0.15], [0.3, 0.3, 0.35, 1]),
                       local("Glove", "Sphere", [0, 1.45, 0], [0.6, 0.5, 0.5], [0.9, 0.1, 0.12, 1])]
    return obj


def stretch(kind, path, name, frm, to, x, w, color, calls, script=None):
    """A long patch on the track (a pit, water) in pieces along the curve, each piece a trigger."""
    group = {"name": name, "children": []}
    if script is not None: group["components"] = [script]
    d, k = frm, 0
    while d < to - 0.01:
        n = min(PIECE, to - d)
        piece = placed("%s%d" % (kind, k + 1), path, d + n / 2, x)
        # The runner has to be well over the edge before it counts.
        piece["components"] = [box_trigger([max(w - 0.3, 0.15), 2, n], [0, 1, 0]),
                               {"type": "TriggerRelay", "tag": "Player", "onEnter": calls}]
        piece["children"] = [local("Surface", "Box", [0, 0.02, 0], [w, 0.06, n + 0.05], color)]
        group["children"].append(piece)
        d, k = d + n, k + 1
    return group


def event_script(eventing):
    return {"type": "EventingScript", "eventing": eventing}


def mechanics(level, path, name, width):
    spec = level.get("mechanics", {})
    root = "%s/Mechanics" % name
    out = []
    for i, (frm, to, x) in enumerate(spec.get("coins", [])):
        d = frm
        while d <= to + 0.01:
            out.append(coin(path, d, x, len(out) + 1))
            d += COIN_STEP
    out += [roll_pickup(path, at, x, i + 1) for i, (at, x) in enumerate(spec.get("rolls", []))]
    out += [gem(path, at, x, i + 1) for i, (at, x) in enumerate(spec.get("gems", []))]
    out += [key(path, at, x, i + 1) for i, (at, x) in enumerate(spec.get("keys", []))]
    out += [door(path, at, x, sign == "+", i + 1) for i, (at, x, sign) in enumerate(spec.get("doors", []))]
    out += [hazard(path, at, x, w, i + 1) for i, (at, x, w) in enumerate(spec.get("hazards", []))]
    out += [bumper(path, at, x, i + 1) for i, (at, x) in enumerate(spec.get("bumpers", []))]
    for i, (frm, to, x, w) in enumerate(spec.get("pits", [])):
        pit = "Pit%d" % (i + 1)
        calls = [{"target": {"ref": "%s/%s" % (root, pit)}, "component": "EventingScript", "method": "ExecuteEvents"}]
        out.append(stretch("Gap", path, pit, frm, to, x, w, PIT, calls, event_script({"fallPlayer": True})))
    for i, (frm, to, x, w) in enumerate(spec.get("water", [])):
        calls = [{"component": "ZuvoPlayerController", "method": "WaterTouched"}]
        out.append(stretch("Water", path, "Water%d" % (i + 1), frm, to, x, w, WATER, calls))
    for i, (at, seconds) in enumerate(spec.get("slowmo", [])):
        pos, yaw = path.sample(at)
        slow = "SlowMotion%d" % (i + 1)
        out.append(trigger(slow, "Untagged", pos, yaw, [7, 4, 1], [
            event_script({"slowMotionEffect": seconds}),
            {"type": "TriggerRelay", "tag": "Player", "onEnter": [
                {"target": {"ref": "%s/%s" % (root, slow)}, "component": "EventingScript", "method": "ExecuteEvents"}]}]))
    if "cutscene" in spec: out += cut_scene(spec["cutscene"], path, root)
    return {"name": "Mechanics", "children": out}


def cut_scene(cut, path, root):
    """A cut scene on a timeline: the runner is handed over and the camera swings out, the first
    marker slows time and throws confetti, the last hands the runner back; a camera volume after
    it brings the usual framing back."""
    at, seconds = cut["at"], cut.get("seconds", 2.5)
    pos, yaw = path.sample(at)
    setup = dict(CAM_DEFAULTS)
    setup.update(cut.get("setup", {}))
    # The swung-out camera does not see the runner where edge holding expects it; holding it
    # there would drag the runner off its line.
    setup["LeftBound"] = setup["RightBound"] = False
    me = "%s/CutScene" % root
    scene = trigger("CutScene", "Untagged", pos, yaw, [7, 4, 1], [
        event_script({}),
        {"type": "CutSceneScript", "cutScene": {"ref": me}, "camSetup": setup},
        {"type": "TimelinePlayer", "playOnAwake": False, "timeline": {"duration": seconds, "markers": [
            {"time": 0.05, "method": "ExecuteNextEvent", "target": "Events"},
            {"time": seconds, "method": "ExecuteNextEvent", "target": "Events"}]}},
        {"type": "TriggerRelay", "tag": "Player", "onEnter": [
            {"target": {"ref": me}, "component": "EventingScript", "method": "ExecuteEvents"}]}])
    confetti = {"name": "Confetti", "transform": {"position": [0, 1, 4]}, "children": [
        {"name": "Burst%d" % k, "transform": {"position": [dx, 0, 0], "rotation": [-70, 0, -dx * 6]},
         "components": [{"type": "ParticleEffect", "loop": False, "duration": 1, "startColor": c, "startSize": 0.22,
                         "startLifetime": 2, "startSpeed": 8, "gravityModifier": 0.6, "emissionRate": 60,
                         "coneAngle": 25}]}
        for k, (dx, c) in enumerate([(-2.5, [1, 0.4, 0.5, 1]), (2.5, [0.4, 0.75, 1, 1])])]}
    scene["children"] = [
        {"name": "Events", "components": [{"type": "TimeLineEvents"}], "children": [
            {"name": "Beat", "components": [event_script({"slowMotionEffect": cut.get("slowMotion", 1.2),
                                                          "activateObjects": [{"ref": me + "/Confetti"}]})]},
            {"name": "Exit", "components": [event_script({}), {"type": "CutSceneScript", "exitCutScene": True}]}]},
        confetti]
    # The usual framing comes back over a few metres, without edge holding while the camera is
    # still swinging in.
    after = path.sample(at + cut.get("length", 17) + 2.5)
    back = dict(CAM_DEFAULTS)
    back["setDefaultOnExit"] = True
    back["LeftBound"] = back["RightBound"] = False
    restore = trigger("CutSceneCamBack", "Cam", after[0], after[1], [8, 6, 5], [{"type": "CamControlTrigger", "camSetup": back}])
    return [scene, restore]


def add_stage_end_scripts(level, stages):
    """A stage's own script runs when the stage ends: a slow motion at the finish."""
    seconds = level.get("mechanics", {}).get("stageEndSlowMotion", 0)
    if seconds <= 0: return
    for stage in stages:
        stage["components"].append(event_script({"slowMotionEffect": seconds}))


def main():
    check = "--check" in sys.argv[1:]
    config = json.loads(COURSES.read_text())
    OUT.mkdir(parents=True, exist_ok=True)
    stale = []
    for level in config["levels"]:
        text = json.dumps(build(level, config), indent=1) + "\n"
        target = OUT / ("Lv%d.json" % level["number"])
        if check:
            if not target.exists() or target.read_text() != text: stale.append(target.name)
            continue
        target.write_text(text)
        print("wrote", target.relative_to(ROOT), "(%d bytes)" % len(text))
    for relative, content in zombies.assets().items():
        text = json.dumps(content, indent=1) + "\n"
        target = ROOT / "content" / "assets" / relative
        if check:
            if not target.exists() or target.read_text() != text: stale.append(relative)
            continue
        target.write_text(text)
        print("wrote", target.relative_to(ROOT), "(%d bytes)" % len(text))
    if stale:
        print("out of date (run tools/levelgen/levelgen.py):", ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
