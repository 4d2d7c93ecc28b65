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
         "onEnter": [{"component": "GameManager", "method": "StageEndNewAfterTime"}]}]))
    children.append({"name": "Course", "children": course})
    children.append({"name": "CameraPoses", "children": poses})

    manager = {"type": "LevelManagerSimple", "hasPlayer": True, "dontIncreaseLevelId": False,
               "levelStages": [{"ref": "%s/%s" % (name, s["name"])} for s in stages]}
    return {"template": {"name": name, "components": [manager], "children": children}}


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
