#!/usr/bin/env python3
"""Writes the runner level assets (content/assets/Levels/Lv<n>.json) from tools/levelgen/courses.json.

A course is a spline through a few ground points; along it the generator lays the track (exactly
trackWidth wide, with curbs outside it), the stage triggers "ST", the checkpoints "CP", the camera
volumes "Cam" with their framings, a finish volume that ends the level, and scenery on both sides.
It follows the camera along the course (the rig's default framing, each volume's, and the flights
between them) so that every still pose is aimed at the stretch of course it holds, and no scenery,
flag or gate stands in the camera's way or between it and the runner.
Usage: levelgen.py [--check] [--dump-samples FILE]
  --check               fail if a written file would change
  --dump-samples FILE   write each course's control points and sampled positions to FILE
"""
import bisect
import json
import math
import pathlib
import random
import sys

import finishes
import reaction
import zombies

ROOT = pathlib.Path(__file__).resolve().parents[2]
COURSES = ROOT / "tools" / "levelgen" / "courses.json"
OUT = ROOT / "content" / "assets" / "Levels"
RIG = ROOT / "content" / "assets" / "CameraRig.json"
RUNNER = ROOT / "content" / "assets" / "ZuvoPlayer.json"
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


def frange(start, stop, step):
    """start, start + step, ... below stop."""
    return [start + k * step for k in range(max(0, math.ceil((stop - start) / step)))]


def bounding_spheres(piece):
    """Spheres that cover a scenery piece: a row of them along its longest axis."""
    t = piece["transform"]
    tall = 1.0 if piece["components"][0]["mesh"] in ("Capsule", "Cylinder") else 0.5
    half = [t["scale"][0] / 2, t["scale"][1] * tall, t["scale"][2] / 2]
    if any(t["rotation"]): half = [max(half[0], half[2]), half[1], max(half[0], half[2])]
    axis = max(range(3), key=lambda i: half[i])
    across = length([half[i] for i in range(3) if i != axis])
    count = max(1, math.ceil(half[axis] / max(across, 0.05)))
    spheres = []
    for k in range(count):
        centre = list(t["position"])
        centre[axis] += -half[axis] + (2 * k + 1) * half[axis] / count
        spheres.append((centre, length([half[axis] / count, across])))
    return spheres


def segment_distance(p, a, b):
    """Distance from p to the segment a-b."""
    abx, aby, abz = b[0] - a[0], b[1] - a[1], b[2] - a[2]
    apx, apy, apz = p[0] - a[0], p[1] - a[1], p[2] - a[2]
    span = abx * abx + aby * aby + abz * abz
    t = min(max((apx * abx + apy * aby + apz * abz) / span, 0.0), 1.0) if span > 1e-9 else 0.0
    dx, dy, dz = apx - abx * t, apy - aby * t, apz - abz * t
    return math.sqrt(dx * dx + dy * dy + dz * dz)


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


# Where a still shot keeps the runner, in viewport units: the HUD's counters and keys take the top
# 260 of 1920 pixels, and a margin inside that leaves room for steering and for the rig's blend
# into the shot. Then the screen's width over height and the widest still shot we allow.
SAFE_LEFT, SAFE_RIGHT, SAFE_BOTTOM, SAFE_TOP = 0.08, 0.92, 0.16, 0.82
# The HUD-free area itself: a settled follow framing keeps the runner inside it on any lane.
FREE_LEFT, FREE_RIGHT, FREE_BOTTOM, FREE_TOP = 0.05, 0.95, 0.10, 1 - 260 / 1920
ASPECT = 1080 / 1920
MAX_STILL_FOV = 75
# Scenery keeps this far from the camera and from its line of sight to the runner's chest.
LENS_CLEARANCE = 3.0
SIGHT_CLEARANCE = 1.0
CHEST = 1.2
CELL = 8.0  # metres; the ground grid that sorts sight lines for the scenery checks


def default_framing():
    """The camera rig's own default framing: what the camera shows outside every "Cam" volume."""
    rig = json.loads(RIG.read_text())["template"]
    setup = dict(CAM_DEFAULTS)
    setup.update(rig["components"][0]["_defaultCamSetup"])
    return setup


def framings(level, default, end):
    """The framing in force along the course, as (from, to, setup, index of the "Cam" volume or
    None for the default), replaying the runner's protocol: a volume applies on entry; leaving
    one restores the default only when it says so, otherwise it holds until the next volume."""
    spans, at, current, index = [], 0.0, default, None
    cams = level.get("cams", [])
    for i, cam in sorted(enumerate(cams), key=lambda entry: entry[1]["from"]):
        spans.append((at, cam["from"], current, index))
        current, index, at = dict(CAM_DEFAULTS), i, cam["from"]
        current.update(cam.get("setup", {}))
        if cam.get("setDefaultOnExit"):
            spans.append((at, cam["to"], current, index))
            current, index, at = default, None, cam["to"]
    spans.append((at, end, current, index))
    return [span for span in spans if span[1] > span[0]]


def follow_eye(path, d, setup, lane=0.0):
    """Where the follow camera sits while the runner is at distance d, lane metres right of the
    course's centre."""
    pos = offset(*path.sample(d), lane)
    x = setup["camXOffset"] + (0.0 if setup["dontMoveX"] else pos[0])
    a = math.radians(setup["camOrbitRotation"])
    back = setup["camDistance"]
    return [x - math.sin(a) * back, pos[1] + setup["camHeight"], pos[2] - math.cos(a) * back]


def on_screen(eye, pitch, yaw, fov, p):
    """Viewport x and y of p for a camera at eye turned by (pitch, yaw) with a vertical view of
    fov degrees; None behind the camera."""
    x, y, z = camera_space(eye, pitch, yaw, p)
    if z <= 0.3: return None
    t = math.tan(math.radians(fov) / 2)
    return 0.5 + 0.5 * x / z / (t * ASPECT), 0.5 + 0.5 * y / z / t


def look_rotation(direction):
    """Euler angles in degrees (pitch, yaw, 0) that turn +z onto direction."""
    return [math.degrees(math.atan2(-direction[1], math.hypot(direction[0], direction[2]))),
            math.degrees(math.atan2(direction[0], direction[2])), 0]


def camera_space(eye, pitch, yaw, p):
    """p in the space of a camera at eye turned by (pitch, yaw): x right, y up, z ahead."""
    v = sub(p, eye)
    cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    x, z = v[0] * cy - v[2] * sy, v[0] * sy + v[2] * cy
    cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))
    return [x, v[1] * cp + z * sp, -v[1] * sp + z * cp]


def check_follow_view(name, index, setup, eye, runner, d):
    """Fails when a follow framing, settled, shows the runner outside the HUD-free area."""
    for h in (0.1, 1.8):
        v = on_screen(eye, setup["camRotationX"], setup["camRotationY"], setup["normalCamFOV"], add(runner, [0, h, 0]))
        if v is None or not (FREE_LEFT <= v[0] <= FREE_RIGHT and FREE_BOTTOM <= v[1] <= FREE_TOP):
            raise SystemExit("%s %s: the follow framing loses the runner at %.0f m (viewport %s)"
                             % (name, "Cam%d" % (index + 1) if index is not None else "default framing", d,
                                "behind" if v is None else "%.2f, %.2f" % v))


def frame_still(name, eye, runner_points):
    """Aims a still pose so that every runner point lies inside the free part of the screen, and
    returns (rotation, the narrowest vertical field of view that does it)."""
    centre = mul([sum(p[i] for p in runner_points) for i in range(3)], 1 / len(runner_points))
    pitch, yaw, _ = look_rotation(sub(centre, eye))
    mid_x, mid_y = SAFE_LEFT + SAFE_RIGHT - 1, SAFE_BOTTOM + SAFE_TOP - 1  # in -1..1 screen units
    for _ in range(50):
        pts = [camera_space(eye, pitch, yaw, p) for p in runner_points]
        if min(p[2] for p in pts) < 3:
            raise SystemExit("%s: the runner passes within 3 m of the still pose, or behind it" % name)
        tx, ty = [p[0] / p[2] for p in pts], [p[1] / p[2] for p in pts]
        tan_half = max((max(tx) - min(tx)) / (2 * ASPECT * (SAFE_RIGHT - SAFE_LEFT)),
                       (max(ty) - min(ty)) / (2 * (SAFE_TOP - SAFE_BOTTOM)))
        # Turn until the spread of the points sits in the middle of the free area.
        yaw += math.degrees(math.atan((max(tx) + min(tx)) / 2) - math.atan(mid_x * tan_half * ASPECT))
        pitch -= math.degrees(math.atan((max(ty) + min(ty)) / 2) - math.atan(mid_y * tan_half))
    fov = math.degrees(2 * math.atan(tan_half * 1.05))
    if fov > MAX_STILL_FOV:
        raise SystemExit("%s: the still pose needs a %.0f degree view to hold the runner; move it" % (name, fov))
    return [pitch, yaw, 0], fov


def trigger(name, tag, pos, yaw, size, components):
    return {"name": name, "tag": tag,
            "transform": {"position": vec(add(pos, [0, size[1] / 2, 0])), "rotation": [0, r(yaw), 0]},
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": vec(size)}] + components}


def build(level, config):
    reaction.refuse_unfair_course(level)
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

    # Where the camera will be: the framing in force along the course, the still poses aimed at
    # the stretch of course they show, and the lines of sight from the lens to the runner.
    default = config["defaultFraming"]
    spans = framings(level, default, path.length)
    cams = level.get("cams", [])
    still_of = lambda index: cams[index].get("still") if index is not None else None
    still_poses = {}
    for start_d, end_d, _, index in spans:
        spec = still_of(index)
        if spec is None or index in still_poses: continue
        at, at_yaw = path.sample(spec["at"])
        eye = add(offset(at, at_yaw, spec["side"]), [0, spec["height"], 0])
        seen = [add(offset(*path.sample(d), side), [0, h, 0])
                for d in frange(start_d, end_d, 1.0) for side in (-width / 2, width / 2) for h in (0.1, 1.8)]
        rotation, fov = frame_still("%s Cam%d" % (name, index + 1), eye, seen)
        still_poses[index] = (eye, rotation, max(fov, spec.get("fov", 0)))
    # The rig's flight, frame by frame: the lens closes a share of its gap to the framing's mark
    # each frame while the runner runs on, so transitions and the trailing are where they will be.
    sights, lenses = [], []
    speed, dt = config["runnerSpeed"], 1 / 60
    for lane in (-width / 2, 0.0, width / 2):
        default_damp = default["camDamp"]
        eye, frame = follow_eye(path, 0, default, lane), 0
        for start_d, end_d, setup, index in spans:
            spec = still_of(index)
            damp = default_damp if index is None else spec.get("damp", 2.5) if spec else setup["camDamp"]
            for d in frange(start_d, end_d, speed * dt):
                mark = still_poses[index][0] if spec else follow_eye(path, d, setup, lane)
                eye = add(eye, mul(sub(mark, eye), min(dt * damp, 1)))
                frame += 1
                if frame % 4: continue
                runner = offset(*path.sample(d), lane)
                sights.append((eye, add(runner, [0, CHEST, 0])))
                lenses.append(eye)
                if not spec: check_follow_view(name, index, setup, mark, runner, d)
            # Leaving a volume that hands back to the default may change the default's damping for good.
            if index is not None and cams[index].get("setDefaultOnExit") and cams[index].get("overWriteDefaultCamDamp", 0) > 0:
                default_damp = cams[index]["overWriteDefaultCamDamp"]

    # Sight lines and lens points by ground cell, each in every cell it comes near, so a piece of
    # scenery is held only against what passes close to it.
    near = {}
    reach = LENS_CLEARANCE + SIGHT_CLEARANCE + 4  # and the largest piece's radius
    for a, b in sights + [(eye, eye) for eye in lenses]:
        for cx in range(math.floor((min(a[0], b[0]) - reach) / CELL), math.floor((max(a[0], b[0]) + reach) / CELL) + 1):
            for cz in range(math.floor((min(a[2], b[2]) - reach) / CELL), math.floor((max(a[2], b[2]) + reach) / CELL) + 1):
                near.setdefault((cx, cz), []).append((a, b))

    def clear(pieces):
        """Whether scenery pieces stay off the camera's way and out of its sight of the runner."""
        for piece in pieces:
            for centre, radius in bounding_spheres(piece):
                for a, b in near.get((math.floor(centre[0] / CELL), math.floor(centre[2] / CELL)), []):
                    lens = a is b
                    if segment_distance(centre, a, b) < radius + (LENS_CLEARANCE if lens else SIGHT_CLEARANCE):
                        return False
            if not clear(piece.get("children", [])): return False
        return True

    # Scenery on both sides, leaving out whatever would stand in the camera's way.
    scenery = []
    d = 6.0
    while d < path.length + 20:
        pos, yaw = path.sample(min(d, path.length))
        for side in (-1, 1):
            kind = rng.choice(theme["props"])
            spot = offset(pos, yaw, side * rng.uniform(4.5, 11))
            pieces = PROPS[kind](spot, rng)
            if clear(pieces): scenery.append({"name": kind.capitalize(), "children": pieces})
        d += rng.uniform(5, 9)
    start, syaw = path.sample(1.5)
    end, eyaw = path.sample(level["finish"])
    for label, p, yaw, color in (("StartGate", start, syaw, [0.3, 0.6, 1, 1]), ("FinishGate", end, eyaw, [1, 0.35, 0.4, 1])):
        # The beam spans the course above every camera that passes through the gate, and the posts
        # stand wide enough apart for the camera to pass between them.
        passing = [eye[1] for eye in lenses if length(sub([eye[0], 0, eye[2]], [p[0], 0, p[2]])) < 6]
        top = max([4.1] + [h + LENS_CLEARANCE + 0.3 for h in passing])
        half = width / 2 + 0.6
        post = lambda side: shape("PostR" if side > 0 else "PostL", "Box",
                                  add(offset(p, yaw, side * half), [0, top / 2, 0]), [0.5, top, 0.5], color, (0, yaw, 0))
        while not clear([post(-1), post(1)]) and half < 12: half += 0.25
        scenery.append({"name": label, "children": [
            post(-1), post(1), shape("Beam", "Box", add(p, [0, top, 0]), [2 * half + 0.5, 0.6, 0.5], color, (0, yaw, 0))]})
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
        for side in (1, -1):
            # Pole and flag side by side: a child would take on the pole's thin, tall scale.
            flag = [shape("Pole", "Box", add(offset(pos, yaw, side * (width / 2 + 0.8)), [0, 1.6, 0]),
                          [0.15, 3.2, 0.15], [1, 1, 1, 1], (0, yaw, 0)),
                    shape("Flag", "Box", add(offset(pos, yaw, side * (width / 2 + 1.3)), [0, 2.8, 0]),
                          [0.9, 0.6, 0.05], [1, 0.85, 0.2, 1], (0, yaw, 0))]
            if clear(flag):
                course.append({"name": "CheckpointFlag%d" % (i + 1), "children": flag})
                break
    poses = []
    for i, cam in enumerate(level.get("cams", [])):
        a, b = cam["from"], cam["to"]
        pos, yaw = path.sample((a + b) / 2)
        setup = dict(CAM_DEFAULTS)
        setup.update(cam.get("setup", {}))
        if "still" in cam:
            # A fixed shot beside the course, aimed at the stretch the runner covers while it holds.
            eye, aim, fov = still_poses[i]
            pose = "Pose%d" % (i + 1)
            poses.append({"name": pose, "transform": {"position": vec(eye), "rotation": vec(aim)}})
            # The runner crosses a still shot; holding it at the screen edges would drag it sideways.
            setup["LeftBound"] = setup["RightBound"] = False
            setup["stillCam"] = {"ref": "%s/CameraPoses/%s" % (name, pose)}
            setup["stillCamFOV"] = r(fov)
            setup["camDamp"] = cam["still"].get("damp", 2.5)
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
WATER = [0.22, 0.55, 0.95, 1]
BILL_GREEN = [0.45, 0.8, 0.42, 1]
KNOCK_SOUND = 18  # a dull thump
SLIDING_GEM_SPEED = 4
FOAM_PIT = 5  # metres of foam at the end of the course, past the finish
FOAM_BALLS = [[1, 0.35, 0.4, 1], [0.35, 0.7, 1, 1], [1, 0.85, 0.3, 1], [0.5, 0.9, 0.5, 1]]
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
    obj["layer"] = "Pickup"  # the runner's ragdoll bones pass through pickups
    obj["components"] = [box_trigger([0.7, 0.8, 0.5]), {"type": "Collectible"}]
    obj["children"] = [spinning([local("Face", "Cylinder", [0, 0, 0], [0.5, 0.05, 0.5], GOLD, (90, 0, 0))], [0, 150, 0])]
    return obj


def collector(kind, name, path, at, x, looks, spin):
    obj = placed(name, path, at, x, 0.8)
    obj["layer"] = "Pickup"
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


def knock_post(path, at, x, i, root):
    # A padded post: it knocks the runner down with a thump the camera and the phone feel, and
    # the runner gets up and runs on.
    name = "KnockPost%d" % i
    obj = placed(name, path, at, x)
    obj["components"] = [box_trigger([0.9, 2, 0.6], [0, 1, 0]), event_script({}),
                         {"type": "ShakeCamera", "myValue": 0.35},
                         {"type": "Vibrate", "myHapticType": "MediumImpact"},
                         {"type": "PlaySound", "soundInd": KNOCK_SOUND},
                         {"type": "TriggerRelay", "tag": "Player", "once": True, "onEnter": [
                             {"target": {"ref": "%s/%s" % (root, name)}, "component": "EventingScript",
                              "method": "ExecuteEvents"},
                             {"component": "ZuvoPlayerController", "method": "KnockDown"}]}]
    obj["children"] = [local("Post", "Cylinder", [0, 0.8, 0], [0.18, 0.8, 0.18], [0.95, 0.95, 1, 1]),
                       local("Cushion", "Capsule", [0, 1.2, 0], [0.7, 0.45, 0.7], [0.3, 0.55, 1, 1]),
                       local("Band", "Cylinder", [0, 1.2, 0], [0.72, 0.08, 0.72], [1, 1, 1, 1])]
    return obj


def final_fall(path, at, width, i):
    # Past the finish line, at the end of the course, a foam pit: the winner drops in and sinks
    # to the shoulders.
    obj = placed("FinalFall%d" % i, path, at, 0)
    obj["components"] = [box_trigger([width, 2, 0.5], [0, 1, 0]),
                         {"type": "TriggerRelay", "tag": "Player", "once": True, "onEnter": [
                             {"component": "ZuvoPlayerController", "method": "PlayerFallFinal"}]}]
    balls = [local("Ball%d" % (k + 1), "Sphere", [(k % 4 - 1.5) * width / 4.5, 0.12, 0.5 + (k // 4) * 1.1 + (k % 2) * 0.4],
                   [0.32, 0.32, 0.32], FOAM_BALLS[k % len(FOAM_BALLS)]) for k in range(12)]
    obj["children"] = [local("Foam", "Box", [0, 0.03, FOAM_PIT / 2], [width, 0.04, FOAM_PIT], [1, 0.6, 0.78, 1])] + balls + [
        # Solid, below the track: the body that drops in lands on it.
        {"name": "Bottom", "layer": "Ground", "transform": {"position": [0, -1.25, FOAM_PIT / 2]},
         "components": [{"type": "BoxCollider", "size": [width + 1, 0.2, FOAM_PIT + 2]}]}]
    return obj


def bill(path, at, x, i, mode="WithPlayer", height=0.9):
    # A banknote: touched (or by itself, a few seconds after it appears) it flies into the
    # runner's pocket on its side.
    obj = placed("Bill%d" % i, path, at, x, height)
    obj["layer"] = "Pickup"  # taken by the runner's pockets, never by its ragdoll bones
    obj["components"] = [box_trigger([0.8, 1.0, 0.6]), {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                         {"type": "DollarCollect", "_collectType": mode, "canCollectible": mode == "Automatic"}]
    obj["children"] = [spinning([local("Note", "Box", [0, 0, 0], [0.8, 0.4, 0.03], BILL_GREEN),
                                 local("Mark", "Cylinder", [0, 0, 0], [0.18, 0.02, 0.18], [0.9, 1, 0.85, 1], (90, 0, 0))],
                                [0, 160, 0])]
    return obj


def activator(name, path, at, objects, root):
    """A trigger across the course that shows a hidden group when the runner passes it."""
    pos, yaw = path.sample(at)
    return trigger(name, "Untagged", pos, yaw, [7, 4, 1], [
        {"type": "ActivateObject", "objects": [{"ref": "%s/%s" % (root, o)} for o in objects]},
        {"type": "TriggerRelay", "tag": "Player", "once": True, "onEnter": [
            {"target": {"ref": "%s/%s" % (root, name)}, "component": "ActivateObject", "method": "ActivateObjects"}]}])


def money_rain(path, at, i, root):
    """Notes appear over the track ahead as the runner passes a trigger and, a few seconds later,
    fly by themselves into its pockets."""
    group = "MoneyRain%d" % i
    notes = [bill(path, at + 8 + k * 1.5, x, k + 1, "Automatic", 2.2 + 0.3 * (k % 2))
             for k, x in enumerate([-1.1, 1.1, -0.6, 0.6, -1.1, 1.1])]
    return [activator("MoneyRainStart%d" % i, path, at, [group], root), {"name": group, "children": notes}]


def sliding_gem(path, at, x, i, root):
    """A gem that slides down the track towards the runner once it comes into view."""
    group = "SlidingGem%d" % i
    obj = gem(path, at, x, 100 + i)
    obj["name"] = "Gem"
    obj["components"].append({"type": "MoveCollectibles", "move": True, "speed": SLIDING_GEM_SPEED})
    return [activator("SlidingGemStart%d" % i, path, at - 16, [group], root),
            {"name": group, "children": [obj]}]


def ufo_flyover(path, spec, root):
    """A flight of UFOs that sweeps low over the runner and on down the course (which must run
    along +z there)."""
    at = spec["at"]
    start, _ = path.sample(max(at - 12, 0))
    ufos = []
    for k in range(spec.get("count", 3)):
        dx, dz = (k - (spec.get("count", 3) - 1) / 2) * 3.2, -abs(k - (spec.get("count", 3) - 1) / 2) * 3
        ufos.append({"name": "Ufo%d" % (k + 1), "transform": {"position": vec([dx, 0, dz])}, "components": [
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 1}], "children": [
            local("Saucer", "Sphere", [0, 0, 0], [2.2, 0.5, 2.2], [0.62, 0.68, 0.78, 1]),
            local("Dome", "Sphere", [0, 0.28, 0], [1, 0.7, 1], [0.45, 0.9, 0.95, 1]),
            local("Light", "Sphere", [0, -0.25, 0], [0.5, 0.2, 0.5], [1, 0.95, 0.5, 1])]})
    flight = {"name": "UfoFlight", "transform": {"position": vec(add(start, [0, spec.get("height", 6), 0]))},
              "components": [{"type": "UFOManager", "run": True}], "children": ufos}
    return [activator("UfoFlightStart", path, at, ["UfoFlight"], root), flight]


def windmill(path, at, side, seconds, i):
    """A windmill beside the course whose sails start to turn a few seconds into the run."""
    pos, yaw = path.sample(at)
    spot = offset(pos, yaw, side)
    return {"name": "Windmill%d" % i, "transform": {"position": vec(spot), "rotation": [0, r(yaw + 180), 0]},
            "components": [{"type": "Animator", "controller": {"asset": "Anim/Windmill"}},
                           {"type": "ObjectActivatorWithTimer", "activationSecond": seconds}],
            "children": [local("Tower", "Cylinder", [0, 2, 0], [1.1, 2, 1.1], [0.95, 0.9, 0.8, 1]),
                         local("Cap", "Sphere", [0, 4.1, 0], [1.3, 0.9, 1.3], [0.75, 0.3, 0.25, 1]),
                         {"name": "Sails", "transform": {"position": [0, 3.9, -0.8]}, "children": [
                             local("Sail%d" % k, "Box", [0, 0, 0], [0.35, 4.2, 0.06], [1, 1, 1, 1], (0, 0, k * 90))
                             for k in range(2)]}]}


def money_snake(path, at, side, parts, i, root):
    """A snake of money rolls chasing its head round a circle beside the course."""
    pos, yaw = path.sample(at)
    name = "MoneySnake%d" % i
    return {"name": name, "transform": {"position": vec(offset(pos, yaw, side)), "rotation": [0, r(yaw), 0]},
            "children": [{"name": "Head", "transform": {"position": [0, 0.6, 0]}, "components": [
                {"type": "MoveSinCos", "sinDirection": [1, 0, 0], "sinAmplitude": 1.6, "sinSpeed": 2.4,
                 "cosDirection": [0, 0, 1], "cosAmplitude": 1.6, "cosSpeed": 2.4},
                {"type": "SnakeFollow", "beginSize": parts + 1, "dollarHolder": {"ref": "%s/%s" % (root, name)}}],
                "children": [local("Face", "Sphere", [0, 0.3, 0], [0.6, 0.6, 0.6], GOLD)]}]}


WINDMILL_ANIM = {"record": "AnimatorController", "fields": {
    "parameters": [], "layers": [{"name": "Base", "defaultState": "Turn", "states": [{"name": "Turn", "clip": "Turn"}]}],
    "clips": [{"name": "Turn", "length": 3, "curves": [{"path": "Sails", "property": "Rotation",
                                                          "keys": [[0, 0, 0, 0], [1.5, 0, 0, 180], [3, 0, 0, 360]]}]}]}}


def stretch(kind, path, name, frm, to, x, w, look, calls, script=None):
    """A long patch on the track (a pit, water) in pieces along the curve, each piece a trigger;
    look(w, n, first, last) gives a piece n long its visible parts."""
    group = {"name": name, "children": []}
    if script is not None: group["components"] = [script]
    d, k = frm, 0
    while d < to - 0.01:
        n = min(PIECE, to - d)
        piece = placed("%s%d" % (kind, k + 1), path, d + n / 2, x)
        # The runner has to be well over the edge before it counts.
        piece["components"] = [box_trigger([max(w - 0.3, 0.15), 2, n], [0, 1, 0]),
                               {"type": "TriggerRelay", "tag": "Player", "onEnter": calls}]
        piece["children"] = look(w, n, k == 0, d + n >= to - 0.01)
        group["children"].append(piece)
        d, k = d + n, k + 1
    return group


# A pit reads as a hole from the runner's camera: a dark floor, the inner walls as bands of earth
# (the far one, facing the camera and the sun, lit; the sides in half shade) and a pale lip around
# the opening that stands proud of the track and throws its shadow in.
PIT_FLOOR, PIT_DEEP = [0.10, 0.08, 0.09, 1], [0.16, 0.11, 0.09, 1]
PIT_WALL_LIT, PIT_WALL_SHADE, PIT_LIP = [0.55, 0.39, 0.26, 1], [0.30, 0.21, 0.15, 1], [0.93, 0.90, 0.82, 1]
LIP, LIP_HEIGHT = 0.1, 0.08


def rim(w, n, first, last, width, height, color, name):
    """Raised edges around a stretch's piece: both sides, and the ends it starts or finishes."""
    parts = [local(name, "Box", [side * (w / 2 + width / 2), height / 2, 0], [width, height, n + 0.05], color)
             for side in (-1, 1)]
    for end, at in ((first, -1), (last, 1)):
        if end: parts.append(local(name, "Box", [0, height / 2, at * (n / 2 + width / 2)], [w + 2 * width, height, width], color))
    return parts


def pit_look(w, n, first, last):
    side = min(0.18, w * 0.25)
    parts = [local("Surface", "Box", [0, 0.02, 0], [w, 0.04, n + 0.05], PIT_FLOOR),
             local("Wall", "Box", [-(w / 2 - side / 2), 0.045, 0], [side, 0.01, n + 0.05], PIT_WALL_LIT),
             local("Wall", "Box", [w / 2 - side / 2, 0.045, 0], [side, 0.01, n + 0.05], PIT_WALL_SHADE)]
    if last:
        parts += [local("Wall", "Box", [0, 0.05, n / 2 - 0.2], [w, 0.01, 0.4], PIT_WALL_LIT),
                  local("Wall", "Box", [0, 0.048, n / 2 - 0.55], [w, 0.01, 0.3], PIT_DEEP)]
    return parts + rim(w, n, first, last, LIP, LIP_HEIGHT, PIT_LIP, "Lip")


# Water lies low between banks that stand above the track, deeper blue towards its middle, with a
# pale line where it meets the banks.
WATER_DEEP, WATER_SHORE, WATER_BANK = [0.12, 0.40, 0.82, 1], [0.72, 0.90, 1.0, 1], [0.80, 0.70, 0.50, 1]
BANK, BANK_HEIGHT = 0.16, 0.14


def water_look(w, n, first, last):
    shore = 0.07
    parts = [local("Surface", "Box", [0, 0.02, 0], [w, 0.04, n + 0.05], WATER),
             local("Deep", "Box", [0, 0.045, 0], [w * 0.5, 0.01, n + 0.05], WATER_DEEP)]
    parts += [local("Shore", "Box", [s * (w / 2 - shore / 2), 0.045, 0], [shore, 0.01, n + 0.05], WATER_SHORE)
              for s in (-1, 1)]
    for end, at in ((first, -1), (last, 1)):
        if end: parts.append(local("Shore", "Box", [0, 0.045, at * (n / 2 - shore / 2)], [w, 0.01, shore], WATER_SHORE))
    return parts + rim(w, n, first, last, BANK, BANK_HEIGHT, WATER_BANK, "Bank")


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
    out += [knock_post(path, at, x, i + 1, root) for i, (at, x) in enumerate(spec.get("knocks", []))]
    bills = []
    for frm, to, x in spec.get("money", []):
        d = frm
        while d <= to + 0.01:
            bills.append(bill(path, d, x, len(bills) + 1))
            d += COIN_STEP
    out += bills
    if "finalFall" in spec: out.append(final_fall(path, spec["finalFall"], width, 1))
    for i, at in enumerate(spec.get("moneyRain", [])): out += money_rain(path, at, i + 1, root)
    for i, (at, x) in enumerate(spec.get("slidingGems", [])): out += sliding_gem(path, at, x, i + 1, root)
    if "ufoFlyover" in spec: out += ufo_flyover(path, spec["ufoFlyover"], root)
    out += [windmill(path, at, side, seconds, i + 1) for i, (at, side, seconds) in enumerate(spec.get("windmills", []))]
    out += [money_snake(path, at, side, parts, i + 1, root) for i, (at, side, parts) in enumerate(spec.get("snakes", []))]
    for i, (frm, to, x, w) in enumerate(spec.get("pits", [])):
        pit = "Pit%d" % (i + 1)
        calls = [{"target": {"ref": "%s/%s" % (root, pit)}, "component": "EventingScript", "method": "ExecuteEvents"}]
        out.append(stretch("Gap", path, pit, frm, to, x, w, pit_look, calls, event_script({"fallPlayer": True})))
    for i, (frm, to, x, w) in enumerate(spec.get("water", [])):
        calls = [{"component": "ZuvoPlayerController", "method": "WaterTouched"}]
        out.append(stretch("Water", path, "Water%d" % (i + 1), frm, to, x, w, water_look, calls))
    for i, (at, seconds) in enumerate(spec.get("slowmo", [])):
        pos, yaw = path.sample(at)
        slow = "SlowMotion%d" % (i + 1)
        out.append(trigger(slow, "Untagged", pos, yaw, [7, 4, 1], [
            event_script({"slowMotionEffect": seconds}),
            {"type": "TriggerRelay", "tag": "Player", "onEnter": [
                {"target": {"ref": "%s/%s" % (root, slow)}, "component": "EventingScript", "method": "ExecuteEvents"}]}]))
    if "cutscene" in spec: out += cut_scene(spec["cutscene"], path, root)
    out += [prop(path, i + 1, *entry) for i, entry in enumerate(spec.get("props", []))]
    return {"name": "Mechanics", "children": out}


def prop(path, i, at, x, template, extra=None):
    """Any packaged template, placed on the course and turned along it: [at, x, "FX/Rain"], and
    optionally {"height": metres, "name": ..., "active": false, "set": {"Type": {fields}}}."""
    extra = extra or {}
    if not (ROOT / "content" / "assets" / (template + ".json")).is_file():
        raise SystemExit("props: no template %r under content/assets" % template)
    obj = placed(extra.get("name", "%s%d" % (template.split("/")[-1], i)), path, at, x, extra.get("height", 0.0))
    obj["instance"] = template
    for key in ("active", "set", "tag", "layer"):
        if key in extra: obj[key] = extra[key]
    return obj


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


def dump_samples(config, target):
    """Writes each course's control points and its positions every 2.5 m, so a test can hold
    them against the engine's curve through the same points."""
    courses = []
    for level in config["levels"]:
        path = Path([[p[0], 0.0, p[1]] for p in level["points"]])
        courses.append({"number": level["number"], "points": path.points, "length": path.length,
                        "samples": [{"distance": d, "position": path.position(d)}
                                    for d in frange(0, path.length, 2.5) + [path.length]]})
    pathlib.Path(target).write_text(json.dumps({"courses": courses}, indent=1) + "\n")
    return 0


def main():
    args = sys.argv[1:]
    check = "--check" in args
    config = json.loads(COURSES.read_text())
    if "--dump-samples" in args:
        at = args.index("--dump-samples") + 1
        if at >= len(args): raise SystemExit("--dump-samples needs a file name")
        return dump_samples(config, args[at])
    config["defaultFraming"] = default_framing()
    runner = json.loads(RUNNER.read_text())["template"]
    config["runnerSpeed"] = next(c["followSpeed"] for c in runner["components"] if c["type"] == "SplineFollower")
    OUT.mkdir(parents=True, exist_ok=True)
    stale = []
    for level in config["levels"]:
        doc = build(level, config)
        path = Path([[p[0], 0.0, p[1]] for p in level["points"]])
        finishes.apply(level, doc, config, path.sample, offset)
        text = json.dumps(doc, indent=1) + "\n"
        target = OUT / ("Lv%d.json" % level["number"])
        if check:
            if not target.exists() or target.read_text() != text: stale.append(target.name)
            continue
        target.write_text(text)
        print("wrote", target.relative_to(ROOT), "(%d bytes)" % len(text))
    for relative, content in dict(zombies.assets(), **finishes.assets(), **{"Anim/Windmill.json": WINDMILL_ANIM}).items():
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
