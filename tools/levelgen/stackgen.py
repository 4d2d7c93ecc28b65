#!/usr/bin/env python3
"""Writes the stack-battle level assets (content/assets/Levels/Lv<n>.json), the battle's templates
(content/assets/Stack/*.json) and its hex materials from tools/levelgen/stacks.json.

A level is a straight lane pair: the squad (two columns of soldiers beside the king, the hands
between them) starts at z 0 (or `lead` metres before it) and runs forward; doors and pickups stand
in the left or right lane, a practice target floats over the lanes at z 0;
the finish line, the lowering gate, the line-up spot and the finish tower follow. Every level also
carries its status object, its scene registry, its camera and its tap-to-start / tap-to-shoot
interface.
Usage: stackgen.py [--check]   (--check: fail if a written file would change)
"""
import json
import math
import pathlib
import reaction
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
DESCRIPTION = ROOT / "tools" / "levelgen" / "stacks.json"
ASSETS = ROOT / "content" / "assets"

LANE_X = {"left": -2.0, "right": 2.0}
COLUMN_Y = 0.8  # where a soldier's root stands: his feet touch the ground
SLOTS = 8
SPACING = 1.45  # along the column, in the column's own units, as the columns place their soldiers
# The columns are drawn in at this scale, so eight soldiers stand within a short stretch beside
# the king and a camera sees both columns whole with the track ahead of them. A soldier inside
# one is scaled up by as much, so he keeps his size in the world.
COLUMN_SCALE = 0.7
SOLDIER_SIZE = 0.8  # in the world
SOLDIER_LOCAL = round(SOLDIER_SIZE / COLUMN_SCALE, 4)
ROW_SPACING = 1.5  # the finish row, in the world, as the right column lines it up
LINEUP_GAP = 3  # finish line to the line-up spot
MAX_ROW = 2 * SLOTS  # soldiers a finish row can hold
STOP_AHEAD = 1  # the squad stops about this far past the finish line
GUN_Y = 0.9  # where the soldiers' bullets fly
MUSIC_START_AHEAD = 2  # the track starts as the squad sets off

# The battle camera, as offsets from the squad and a tilt: the run keeps the king and both
# columns in the lower part of the screen and the track far enough ahead in view that whatever
# comes shows a few seconds before the front soldiers meet it; the finish frames the row and
# the whole tower. Vertical field of view in degrees.
RUN_FRAMING = {"offset": [0, 16, -4], "rotation": [54, 0, 0], "fieldOfView": 60}
ASPECT = 1080 / 1920
# The caption over the finale fills the band above this (viewport units); the HUD the one above
# HUD_BOTTOM. The row's numbers stay under the caption, the tower under the HUD.
CAPTION_BOTTOM, HUD_BOTTOM = 0.70, 1 - 260 / 1920
ROW_LABEL_GAP = 0.022  # viewport units between the numbers of neighbours in the finish row


def longest_row(level):
    """The most soldiers a level's finish row can hold: those it starts with and one a pickup."""
    start = len(level["start"]["left"]) + len(level["start"]["right"])
    pickups = sum(1 for item in level["items"] if item["kind"] == "pickup")
    return min(MAX_ROW, start + pickups)


def tower_gap(level):
    """Finish line to tower: the longest row stands short of it, so every gun fires into it."""
    return LINEUP_GAP + ROW_SPACING * (longest_row(level) - 1) + 3


def viewport(offset, pitch, fov, point):
    """Where a point (relative to the squad) shows on screen, (x, y) from 0 at the bottom left to
    1 at the top right, for a camera at offset from the squad tilted down by pitch degrees; None
    behind the lens."""
    dx, dy, dz = point[0] - offset[0], point[1] - offset[1], point[2] - offset[2]
    a = math.radians(pitch)
    depth = -dy * math.sin(a) + dz * math.cos(a)
    if depth <= 0.5: return None
    up = dy * math.cos(a) + dz * math.sin(a)
    t = math.tan(math.radians(fov / 2))
    return 0.5 + 0.5 * dx / (depth * t * ASPECT), 0.5 + 0.5 * up / (depth * t)


def viewport_y(offset, pitch, fov, point):
    at = viewport(offset, pitch, fov, point)
    return at[1] if at else None


SQUAD_SPEED = 5
SEEN_AHEAD = 1.5  # seconds: what comes is on screen this long before the front soldiers meet it
DOOR_TOP = 4.4  # a door's number, the highest thing in a lane


def check_run_framing(framing):
    """The run's framing keeps the king and the rear soldiers low on the screen, both columns
    whole across it, and whatever stands in a lane on screen under the HUD from SEEN_AHEAD
    before the front soldiers meet it."""
    offset, pitch, fov = framing["offset"], framing["rotation"][0], framing["fieldOfView"]
    front = SPACING * COLUMN_SCALE * (SLOTS - 1)
    ahead = front + SQUAD_SPEED * SEEN_AHEAD
    problems = []
    rear = [viewport(offset, pitch, fov, (x, y, 0)) for x in (-2.7, 2.7) for y in (0, 2.2)]
    if any(p is None or not (0.04 <= p[0] <= 0.96) or not (0.06 <= p[1] <= 1 / 3) for p in rear):
        problems.append("the rear soldiers leave the lower third or the sides")
    for x in (-2, 2):
        for y in (0, DOOR_TOP):
            p = viewport(offset, pitch, fov, (x, y, ahead))
            if p is None or p[1] > HUD_BOTTOM: problems.append("a lane %.1f ahead is under the HUD" % ahead)
    if problems: raise SystemExit("run framing: " + "; ".join(sorted(set(problems))))


def tower_framing(level):
    """The closest framing that shows the whole row with its numbers under the caption, apart
    from each other as far as a long row allows, and the whole tower under the HUD, from where
    the squad stops."""
    fov = 60
    row = [(0, 1.9, LINEUP_GAP - STOP_AHEAD + ROW_SPACING * i) for i in range(longest_row(level))]
    tower_z = tower_gap(level) - STOP_AHEAD
    top = (0, 2 * level["towerCubes"] + 0.8, tower_z)
    for gap in (ROW_LABEL_GAP, ROW_LABEL_GAP * 0.7, ROW_LABEL_GAP * 0.4, 0):
        best = None
        for height in range(8, 26):
            for back in range(-4, 16):
                for pitch in range(20, 60, 2):
                    offset = (0, height, -back)
                    ys = [viewport_y(offset, pitch, fov, p) for p in row + [top]]
                    if None in ys: continue
                    labels, y_top = ys[:-1], ys[-1]
                    if min(labels) < 0.08 or max(labels) > CAPTION_BOTTOM - 0.02 or y_top > HUD_BOTTOM - 0.03:
                        continue
                    # Neighbours' numbers stand apart rather than pile up.
                    if min(b - a for a, b in zip(labels, labels[1:])) < gap: continue
                    # The nearer the lens, the larger every number; ties go to the steeper look.
                    distance = math.hypot(height, back)
                    if best is None or (distance, -pitch) < best[0]: best = ((distance, -pitch), offset, pitch)
        if best: break
    if best is None: raise SystemExit("no camera frames the finish of level %d" % level["number"])
    _, offset, pitch = best
    return {"offset": list(offset), "rotation": [pitch, 0, 0], "fieldOfView": fov}


def tf(position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1)):
    return {"position": list(position), "rotation": list(rotation), "scale": list(scale)}


def mesh(kind, color, blend=None):
    material = {"color": list(color)}
    if blend: material["blendMode"] = blend
    return {"type": "MeshRenderer", "mesh": kind, "inlineMaterials": [material]}


def box(name, position, scale, color, **extra):
    o = {"name": name, "transform": tf(position, (0, 0, 0), scale), "components": [mesh("Box", color)]}
    o.update(extra)
    return o


def label(text, position, size, color=(1, 1, 1, 1)):
    return {"name": "Label", "transform": tf(position),
            "components": [{"type": "Text3D", "text": text, "fontSize": size, "color": list(color),
                            "facesCamera": True}]}


def rect(anchor_min, anchor_max, position=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "anchoredPosition": list(position), "sizeDelta": list(size)}


# Templates -----------------------------------------------------------------------------------------

def hex_material(n, color):
    return {"record": "Material", "fields": {"name": "Hex%d" % n, "color": list(color) + [1]}}


SKIN, INK = (1.0, 0.8, 0.64, 1), (0.12, 0.12, 0.16, 1)
HEX_R = 0.66  # the hex tile's corner radius, in the soldier's units


def part(name, mesh_kind, position, scale, color, rotation=(0, 0, 0)):
    return {"name": name, "transform": tf(position, rotation, scale), "components": [mesh(mesh_kind, color)]}


def hexagon(name, position, rotation, radius, thickness, look, top=None):
    """A flat hex tile: three boxes turned by 60 degrees make the six sides. `look` is a
    MeshRenderer material entry; `top` an optional smaller disc laid on it."""
    width, depth = radius, radius * 3 ** 0.5
    sides = [{"name": "Side%d" % k, "transform": tf((0, 0, 0), (0, 60 * k, 0), (width, thickness, depth)),
              "components": [{"type": "MeshRenderer", "mesh": "Box", **look}]} for k in range(3)]
    if top: sides.append(top)
    return {"name": name, "transform": tf(position, rotation), "children": sides}


def soldier_figure():
    """A soldier in the runner's build, seen mostly from behind: boots, legs, a belted uniform,
    a backpack with the tile's pole, arms on his gun and a helmeted head (Meshes/Soldier.glb).
    His feet are at -1 (the ground)."""
    return {"name": "Figure", "components": [{"type": "MeshRenderer", "mesh": "Meshes/Soldier.glb#Body"}]}


def soldier_template():
    hex1 = {"sharedMaterials": [{"asset": "Stack/Hex1"}]}
    plate = {"name": "Plate", "transform": tf((0, 0.06, 0), (0, 0, 0), (HEX_R * 1.3, 0.02, HEX_R * 1.3)),
             "components": [mesh("Cylinder", (0.98, 0.98, 0.96, 1))]}
    return {"template": {
        "name": "Soldier", "tag": "Hex", "transform": tf((0, 0, 0), (0, 0, 0), (SOLDIER_LOCAL,) * 3),
        "components": [
            # The soldier's look (his rank) is worn by his tile; the root draws nothing itself.
            {"type": "MeshRenderer", "mesh": "None", "sharedMaterials": [{"asset": "Stack/Hex1"}]},
            # Only the feet touch doors and pickups: the guns fire above them, so bullets never
            # meet the soldiers they pass or the pickups ahead.
            {"type": "BoxCollider", "isTrigger": True, "size": [1, 0.5, 1], "center": [0, -0.7, 0]},
            {"type": "HexInfo"},
            {"type": "PoolManager", "bulletPrefab": {"template": "Stack/Bullet"}},
            {"type": "Animator", "controller": {"asset": "Stack/SoldierAnim"}}],
        "children": [
            soldier_figure(),
            # The number on the tile, square to the camera and dark on the tile's white face.
            {"name": "Label", "transform": tf((0, 1.26, -0.22)),
             "components": [{"type": "Text3D", "text": "+1", "fontSize": 0.7, "color": list(INK),
                             "font": "Bold", "facesCamera": True}]},
            # Held up on its pole over the helmet and tipped toward the camera behind.
            hexagon("Tile", (0, 1.1, -0.1), (-30, 0, 0), HEX_R, 0.1, hex1, plate),
            {"name": "Gun", "transform": tf((0, 0.1, 0.55)),
             "components": [{"type": "MeshRenderer", "mesh": "Meshes/Soldier.glb#Gun"}]}]}}


def bullet_template():
    """A tracer: a bright core the colour of the soldier's rank inside a pale glow, long along
    its flight so it reads as a streak."""
    return {"template": {
        "name": "Bullet", "tag": "Bullet", "active": False, "transform": tf((0, 0, 0), (0, 0, 0), (0.16, 0.35, 0.16)),
        "components": [
            # No body or collider: the bullet field flies it and tests it, as a sphere of this
            # radius, against what it can hit.
            {"type": "MeshRenderer", "mesh": "Capsule", "inlineMaterials": [
                {"color": [1, 0.92, 0.35, 1], "emissionColor": [1, 0.85, 0.3, 1]}]},
            {"type": "BulletMovement", "radius": 0.45},
            {"type": "ObstacleDestroy"}],
        "children": [{"name": "Glow", "transform": tf((0, -0.4, 0), (0, 0, 0), (1.9, 1.3, 1.9)),
                      "components": [{"type": "MeshRenderer", "mesh": "Capsule", "inlineMaterials": [
                          {"color": [1, 0.97, 0.8, 0.45], "emissionColor": [1, 0.9, 0.6, 1],
                           "blendMode": "Transparent"}]}]}]}}


def door_template():
    """A gate across one lane: a tinted glass panel between two posts under a sign bar, its
    number above it."""
    post = lambda name, x: part(name, "Box", (x, 1.6, 0), (0.22, 3.2, 0.22), (0.96, 0.96, 0.98, 1))
    return {"template": {
        "name": "Door",
        "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2.6, 3, 0.4], "center": [0, 1.5, 0]},
                       {"type": "DoorCollider", "doorIsPlus": True}],
        "children": [
            {"name": "Panel", "transform": tf((0, 1.5, 0), (0, 0, 0), (2.4, 3, 0.08)),
             "components": [mesh("Box", (0.3, 0.85, 0.45, 0.45), "Transparent")]},
            dict(label("+1", (0, 3.75, 0), 1.3, (0.1, 0.6, 0.25, 1)), name="Label"),
            post("PostL", -1.3), post("PostR", 1.3),
            part("Bar", "Box", (0, 3.15, 0), (2.8, 0.14, 0.26), (0.96, 0.96, 0.98, 1))]}}


def pickup_template():
    """A spare hex tile floating over the lane: a soldier joins whoever takes it."""
    face = {"name": "Plate", "transform": tf((0, 0.06, 0), (0, 0, 0), (0.75, 0.02, 0.75)),
            "components": [mesh("Cylinder", (1, 1, 1, 1))]}
    return {"template": {
        "name": "Pickup",
        "layer": "Pickup",
        "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.35, "center": [0, 0.3, 0]},
                       {"type": "Collectible"}],
        "children": [hexagon("Tile", (0, 0.9, 0), (-30, 0, 0), 0.55, 0.1,
                             {"inlineMaterials": [{"color": [0.98, 0.78, 0.2, 1]}]}, face),
                     {"name": "Label", "transform": tf((0, 1.05, -0.17)),
                      "components": [{"type": "Text3D", "text": "+", "fontSize": 0.8, "color": list(INK),
                                      "font": "Bold", "facesCamera": True}]},
                     {"name": "Shadow", "transform": tf((0, 0.02, 0), (0, 0, 0), (0.8, 0.01, 0.8)),
                      "components": [mesh("Cylinder", (0, 0, 0, 0.25), "Transparent")]}]}}


def tower_template(cubes):
    """The finish tower: banded blocks with a rim each, a flag on top. Its children are the
    blocks it sinks, in order."""
    colors = [(0.85, 0.32, 0.3, 1), (0.97, 0.78, 0.3, 1)]
    children = []
    for k in range(cubes):
        block = box("Cube%d" % k, (0, 1 + 2 * k, 0), (3, 1.96, 3), colors[k % 2])
        block["children"] = [part("Rim", "Box", (0, 0.47, 0), (1.04, 0.08, 1.04), (0.98, 0.96, 0.92, 1))]
        if k == cubes - 1:
            block["children"] += [part("Mast", "Cylinder", (0, 0.95, 0), (0.03, 0.45, 0.03), (0.9, 0.9, 0.92, 1)),
                                  part("Flag", "Box", (0.14, 1.2, 0), (0.28, 0.18, 0.02), (0.95, 0.25, 0.3, 1))]
        children.append(block)
    return {"name": "Tower",
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [6, 2 * cubes + 2, 4],
                            "center": [0, cubes, 0]},
                           {"type": "FinishCubeInfo"}],
            "children": children}


def hand_controller():
    """The hand's grab when it passes a soldier over ("HandTrigger")."""
    return {"record": "AnimatorController", "fields": {
        "parameters": [{"name": "HandTrigger", "kind": "Trigger"}],
        "layers": [{"name": "Base", "defaultState": "Idle",
                    "states": [{"name": "Idle"}, {"name": "Grab", "clip": "Grab", "loop": "Once"}],
                    "transitions": [{"from": "AnyState", "to": "Grab", "canTransitionToSelf": True,
                                     "conditions": [{"parameter": "HandTrigger", "mode": "If"}]}]}],
        "clips": [{"name": "Grab", "length": 0.15, "curves": [
            {"path": "Palm", "property": "Scale",
             "keys": [[0, 0.5, 0.25, 0.7], [0.07, 0.62, 0.3, 0.9], [0.15, 0.5, 0.25, 0.7]]}]}]}}


def sway_clip(name, length, swings):
    """A figure breathing while it waits: each (path, property, rest, by) swings out by `by` and
    back. The character tool makes the file's Idle from it."""
    out = lambda rest, by: [round(a + b, 4) for a, b in zip(rest, by)]
    return {"name": name, "length": length, "curves": [
        {"path": path, "property": prop, "keys": [[0, *rest], [length / 2, *out(rest, by)], [length, *rest]]}
        for path, prop, rest, by in swings]}


def soldier_controller():
    """A soldier bobs as his column marches, and sinks to his knees when the level is lost
    ("Status" 1)."""
    return {"record": "AnimatorController", "fields": {
        "parameters": [{"name": "Status", "kind": "Int"}],
        "layers": [{"name": "Base", "defaultState": "Idle",
                    "states": [{"name": "Idle", "clip": "Meshes/Soldier.glb#Idle", "loop": "Loop"},
                               {"name": "Sad", "clip": "Sad", "loop": "Once"}],
                    "transitions": [{"from": "AnyState", "to": "Sad",
                                     "conditions": [{"parameter": "Status", "mode": "Equals", "threshold": 1}]}]}],
        "clips": [{"name": "Sad", "length": 0.4, "curves": [
            {"path": "Gun", "property": "Position", "keys": [[0, 0, 0.1, 0.55], [0.4, 0, -0.5, 0.3]]}]},
                  sway_clip("SoldierIdle", 0.5, [("Figure", "Position", (0, 0, 0), (0, 0.03, 0)),
                                                 ("Gun", "Position", (0, 0.1, 0.55), (0, 0.03, 0))])]}}


def target_burst_template():
    """The practice target's burst: it only emits when the target is hit, in a colour of its own."""
    return {"template": {"name": "TargetBurst", "components": [
        {"type": "ParticleEffect", "playOnAwake": False, "loop": False, "duration": 0.1, "emissionRate": 0,
         "startSize": 0.22, "startLifetime": 0.7, "startSpeed": 5, "gravityModifier": 0.6, "coneAngle": 180}]}}


def cry_template():
    return {"template": {"name": "Cry", "transform": tf((0, 0, 0)),
                         "components": [{"type": "Text3D", "text": "T_T", "fontSize": 0.9,
                                         "color": [0.45, 0.7, 1, 1], "facesCamera": True}]}}


# Levels --------------------------------------------------------------------------------------------

def column(name, side, hexes, path):
    soldiers = []
    for k, number in enumerate(hexes):
        soldier = {"name": "Soldier%d" % k, "instance": "Stack/Soldier",
                   "transform": tf((0, 0, SPACING * k), (0, 0, 0), (SOLDIER_LOCAL,) * 3)}
        if number != 1:
            # What the tile and its gun would show had the number been reached in play.
            look = {"sharedMaterials": [{"asset": "Stack/Hex%d" % number}]}
            soldier["set"] = {"HexInfo": {"hexNumber": number}, "Label:Text3D": {"text": "+%d" % number},
                              "MeshRenderer": look,
                              "PoolManager": {"shootWaitTime": 0.25 if number == 2 else 0.15}}
            soldier["set"].update({"Tile/Side%d:MeshRenderer" % k: look for k in range(3)})
        soldiers.append(soldier)
    slots = {"name": "Slots", "children": [{"name": "Slot%d" % k, "transform": tf((0, 0, SPACING * k))}
                                           for k in range(SLOTS)]}
    control = {"type": "StackControlLeft" if side == "left" else "StackControlRight",
               "newSoldierPrefab": {"template": "Stack/Soldier"}}
    return {"name": name, "transform": tf((LANE_X[side], COLUMN_Y, 0), (0, 0, 0), (COLUMN_SCALE,) * 3),
            "components": [control], "children": soldiers + [slots]}


def start_z(level):
    return -level.get("lead", 0)


KING_MESH = {"type": "SkinnedMeshRenderer", "mesh": "Meshes/King.glb#Body"}


def king_figure(joint):
    """The joints the king's skinned mesh bends: his body (child 0), then his head, crown and
    arms (child 1; `joint` makes each, a plain object or a ragdoll part). They keep the scale of
    the shapes they once were, which the mesh's bind pose holds."""
    body = {"name": "Body", "transform": tf((0, 0.95, 0), (0, 0, 0), (0.85, 0.55, 0.85))}
    ragdoll = [joint("Head", (0, 1.78, 0), (0.5, 0.5, 0.5)), joint("Crown", (0, 2.12, 0), (0.5, 0.18, 0.5)),
               joint("ArmL", (-0.55, 1.12, 0.05), (0.22, 0.62, 0.22)), joint("ArmR", (0.55, 1.12, 0.05), (0.22, 0.62, 0.22))]
    return [body, {"name": "Ragdoll", "children": ragdoll}]


def glove(name, x):
    """One of the squad's big gloves that pass soldiers across and catch blocks."""
    white = (0.97, 0.97, 0.97, 1)
    fingers = [part("Finger%d" % k, "Box", (-0.33 + 0.22 * k, 0, 0.55), (0.18, 0.75, 0.45), white) for k in range(4)]
    palm = {"name": "Palm", "transform": tf((0, 0, 0), (0, 0, 0), (0.5, 0.25, 0.7)),
            "components": [mesh("Sphere", white)],
            "children": fingers + [part("Thumb", "Box", (0.55 if x < 0 else -0.55, 0.1, 0.1), (0.25, 0.7, 0.4), white),
                                   part("Cuff", "Cylinder", (0, 0, -0.5), (0.9, 0.5, 0.25), (0.95, 0.3, 0.3, 1),
                                        (90, 0, 0))]}
    return {"name": name, "transform": tf((x, 1.2, 1.0)),
            "components": [{"type": "Animator", "controller": {"asset": "Stack/HandAnim"}}],
            "children": [palm]}


def squad(level, path):
    plain = lambda name, position, scale: {"name": name, "transform": tf(position, (0, 0, 0), scale)}
    # He breathes while the squad runs (the controller's Idle).
    king = {"name": "King", "transform": tf((0, 0, 0)),
            "components": [KING_MESH, {"type": "Animator", "controller": {"asset": "Stack/KingAnim"}}],
            "children": king_figure(plain)}
    ortho = {"name": "Ortho", "transform": tf((0, 2, -10)),
             "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 5, "enabled": False}]}
    return {"name": "Squad", "tag": "Player", "transform": tf((0, 0, start_z(level))),
            "components": [{"type": "Rigidbody", "useGravity": False, "drag": 0,
                            "constraints": ["FreezePositionY", "FreezeRotation"]},
                           {"type": "BoxCollider", "size": [1.2, 1.5, 1.2], "center": [0, 0.75, 0]},
                           {"type": "PlayerMovement", "playerSpeed": 5},
                           {"type": "StackInfoPlayerParent"}],
            "children": [column("LeftColumn", "left", level["start"]["left"], path),
                         column("RightColumn", "right", level["start"]["right"], path),
                         glove("LeftHand", -0.9), glove("RightHand", 0.9), king,
                         {"name": "KingFinishSpot", "transform": tf((0, 0, 3))}, ortho]}


def music_start(z):
    """The squad's first steps start the stage's track, as the runner's do on a course."""
    return {"name": "MusicStart", "transform": tf((0, 0, z)),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [9, 3, 1], "center": [0, 1.5, 0]},
                           {"type": "TriggerRelay", "tag": "Player",
                            "onEnter": [{"component": "GameManager", "method": "StartMusic"}]}]}


def practice_target(i, item, name, number):
    """A target floating over its lane: each hit bursts it in a new colour and it hops to
    another spot of the lane at the soldiers' gun height, so soldiers in that lane keep hitting
    it. Its hops stay in the plane z 0, so it stands there, ahead of a squad that starts a lead
    before it."""
    if item["z"] != 0:
        raise SystemExit("a practice target stands at z 0, not %r (level %d)" % (item["z"], number))
    burst = "Items/TargetBurst%d" % i
    rings = [("Outer", 1.2, (0.92, 0.25, 0.25, 1)), ("Middle", 0.8, (0.97, 0.97, 0.97, 1)),
             ("Inner", 0.4, (0.92, 0.25, 0.25, 1))]
    x = LANE_X[item["lane"]]
    target = {"name": "Target%d" % i, "transform": tf((x, GUN_Y + 0.3, 0)),
              "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.2, 1.2, 0.4]},
                             {"type": "DemoSceneTarget", "minX": x - 0.6, "maxX": x + 0.6, "minY": GUN_Y,
                              "maxY": GUN_Y + 0.6,
                              "hitEffect": {"ref": "%s/Course/%s" % (name, burst)}}],
              "children": [{"name": ring, "transform": tf((0, 0, -0.02 * k), (90, 0, 0), (size, 0.02, size)),
                            "components": [mesh("Cylinder", color)]} for k, (ring, size, color) in enumerate(rings)]}
    target["children"].append(label("SHOOT ME!", (0, 1.1, 0), 0.6, (0.85, 0.15, 0.2, 1)))
    return [target, {"name": "TargetBurst%d" % i, "instance": "Stack/TargetBurst", "transform": tf((0, GUN_Y, 0))}]


def theme_of(level, config):
    return config["themes"][level["theme"]]


def lighter(color, by):
    return [min(1, c + by) for c in color[:3]] + [1]


def framing_zone(name, z, framing, blend):
    """Where the squad's crossing eases the battle camera to another framing."""
    return {"name": name, "transform": tf((0, 0, z)),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [9, 3, 1], "center": [0, 1.5, 0]},
                           dict({"type": "CameraFramingZone", "blendTime": blend}, **framing)]}


def course(level, name, config):
    import battlescenery
    theme = theme_of(level, config)
    length = level["length"]
    finish = length
    tower_z = finish + tower_gap(level)
    far = tower_z + 25
    near = start_z(level) - 15
    middle, span = (far + near) / 2, far - near
    children = [
        box("Ground", (0, -0.1, middle), (9, 0.2, span), theme["track"]),
        box("LaneLeft", (LANE_X["left"], 0.005, middle), (2.6, 0.02, span), lighter(theme["track"], 0.07)),
        box("LaneRight", (LANE_X["right"], 0.005, middle), (2.6, 0.02, span), lighter(theme["track"], 0.07)),
        box("CurbLeft", (-4.7, 0.05, middle), (0.4, 0.3, span), theme["curb"]),
        box("CurbRight", (4.7, 0.05, middle), (0.4, 0.3, span), theme["curb"]),
        box("Field", (0, -0.35, middle), (120, 0.2, span + 45), theme["ground"]),
        {"name": "Scenery", "children": battlescenery.props(level, theme, near + 10, far)},
        music_start(start_z(level) + MUSIC_START_AHEAD),
    ]
    items = []
    for i, item in enumerate(level["items"]):
        x, z = LANE_X[item["lane"]], item["z"]
        if item["kind"] == "target":
            items += practice_target(i, item, name, level["number"])
            continue
        if item["kind"] == "door":
            plus = item["plus"]
            o = {"name": "Door%d" % i, "instance": "Stack/Door", "transform": tf((x, 0, z)),
                 "set": {"DoorCollider": {"doorIsPlus": plus},
                         "Label:Text3D": {"text": "+1" if plus else "-1", "font": "Bold",
                                          "color": [0.1, 0.6, 0.25, 1] if plus else [0.85, 0.15, 0.15, 1]}}}
            if not plus:
                o["set"]["Panel:MeshRenderer"] = {"inlineMaterials": [
                    {"color": [0.92, 0.3, 0.3, 0.45], "blendMode": "Transparent"}]}
        elif item["kind"] == "pickup":
            o = {"name": "Pickup%d" % i, "instance": "Stack/Pickup", "transform": tf((x, 0, z))}
        else:
            raise SystemExit("unknown item kind %r in level %d" % (item["kind"], level["number"]))
        items.append(o)
    children.append({"name": "Items", "children": items})
    children.append({"name": "FinishLine", "transform": tf((0, 0, finish)),
                     "components": [{"type": "BoxCollider", "isTrigger": True, "size": [9, 3, 0.5],
                                     "center": [0, 1.5, 0]},
                                    {"type": "FinishLineCollider"}],
                     "children": [box("Stripe", (0, 0.02, 0), (9, 0.04, 0.6), (1, 1, 1, 1))]})
    # Behind where the squad stops, so the lowered beam stays out of the finish's picture.
    children.append({"name": "FinishGate", "transform": tf((0, 3, finish - 4)),
                     "children": [box("PostLeft", (-4.2, 1.5, 0), (0.4, 3, 0.4), (0.95, 0.95, 0.98, 1)),
                                  box("PostRight", (4.2, 1.5, 0), (0.4, 3, 0.4), (0.95, 0.95, 0.98, 1)),
                                  box("Beam", (0, 3.1, 0), (8.8, 0.5, 0.4), (0.95, 0.3, 0.35, 1))]})
    children.append({"name": "LineUpSpot", "transform": tf((0, COLUMN_Y, finish + LINEUP_GAP))})
    tower = tower_template(level["towerCubes"])
    tower["transform"] = tf((0, 0, tower_z))
    # The tower's hits flash over it; the flash is no child of it, whose children are its blocks.
    cubes = level["towerCubes"]
    tower["components"].append({"type": "HitFlash", "flash": {"ref": "%s/Course/TowerFlash" % name}})
    children.append(tower)
    children.append({"name": "TowerFlash", "active": False, "transform": tf((0, cubes, tower_z), (0, 0, 0),
                                                                             (3.1, 2 * cubes + 0.1, 3.1)),
                     "components": [mesh("Box", (1, 1, 1, 0.55), "Transparent")]})
    children.append(framing_zone("TowerFraming", finish, tower_framing(level), 1.2))
    return children


def interface(name):
    return {"name": "BattleUI",
            "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5,
                            "sortOrder": 5}],
            "children": [
                {"name": "TapToStart",
                 "components": [rect((0, 0), (1, 1)), {"type": "Image", "color": [0, 0, 0, 0.12]},
                                {"type": "CanvasManager"}],
                 "children": [{"name": "Label", "components": [
                     rect((0.5, 0.5), (0.5, 0.5), (0, -380), (900, 140)),
                     {"type": "Text", "text": "TAP TO START", "fontSize": 72, "color": [1, 1, 1, 1],
                      "raycastTarget": False, "font": "Bold"}]}]},
                {"name": "TapToShoot", "active": False,
                 "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 520), (900, 160)),
                                {"type": "Text", "text": "HOLD TO SHOOT!", "fontSize": 60,
                                 "color": [1, 0.95, 0.55, 1], "raycastTarget": False, "font": "Bold"}],
                 # Far larger than the screen, so the caption's pulse never uncovers a corner.
                 "children": [{"name": "ShootArea", "components": [
                     rect((0.5, 0.5), (0.5, 0.5), (0, -520), (6000, 8000)),
                     {"type": "Image", "color": [0, 0, 0, 0]}, {"type": "TapToShoot"}]}]}]}


def level_asset(level, config):
    reaction.refuse_unfair_battle(level)
    name = "Lv%d" % level["number"]
    theme = theme_of(level, config)
    p = lambda rel: {"ref": "%s/%s" % (name, rel)}
    materials = [{"asset": "Stack/Hex%d" % (n + 1)} for n in range(len(config["hexColors"]))]
    battle = {"name": "Battle",
              "components": [{"type": "GameManagerHelper"},
                             {"type": "ObjectManager", "orthoCamera": p("Squad/Ortho"), "playerParent": p("Squad"),
                              "cameraMovement": p("BattleCamera"), "kingObject": p("Squad/King"),
                              "cryParticle": {"template": "Stack/Cry"}, "finishObject": p("Course/FinishGate"),
                              "finishPosTransform": p("Course/LineUpSpot"),
                              "stackRightObject": p("Squad/RightColumn"), "tapToShootObject": p("BattleUI/TapToShoot"),
                              "hexMaterial": materials}]}
    run = RUN_FRAMING
    # Already in its place behind the squad, so the first frames do not chase it up the track.
    at = [run["offset"][0], run["offset"][1], start_z(level) + run["offset"][2]]
    camera = {"name": "BattleCamera", "transform": tf(at, run["rotation"]),
              "tag": "MainCamera",
              "components": [{"type": "Camera", "fieldOfView": run["fieldOfView"], "depth": 1, "farClipPlane": 250,
                              "backgroundColor": theme["sky"]},
                             {"type": "CameraMovement", "target": p("Squad"), "ofset": run["offset"]}]}
    stage = {"name": "Stage1", "components": [{"type": "StageSetupSimple", "musicType": level.get("music", 0)}]}
    manager = {"type": "LevelManagerSimple", "hasPlayer": False, "dontIncreaseLevelId": False,
               "levelStages": [p("Stage1")]}
    # The status object and the registry come first: every other piece reads them when it starts.
    children = [battle, stage, squad(level, name), {"name": "Course", "children": course(level, name, config)},
                camera, interface(name), {"name": "CameraZoom", "instance": "Props/CameraZoom"}]
    return {"template": {"name": name, "components": [manager], "children": children}}


def outputs(config):
    yield ASSETS / "Stack" / "Soldier.json", soldier_template()
    yield ASSETS / "Stack" / "Bullet.json", bullet_template()
    yield ASSETS / "Stack" / "Door.json", door_template()
    yield ASSETS / "Stack" / "Pickup.json", pickup_template()
    yield ASSETS / "Stack" / "Tower.json", {"template": tower_template(5)}
    yield ASSETS / "Stack" / "Cry.json", cry_template()
    yield ASSETS / "Stack" / "TargetBurst.json", target_burst_template()
    yield ASSETS / "Stack" / "HandAnim.json", hand_controller()
    yield ASSETS / "Stack" / "SoldierAnim.json", soldier_controller()
    for n, color in enumerate(config["hexColors"]):
        yield ASSETS / "Stack" / ("Hex%d.json" % (n + 1)), hex_material(n + 1, color)
    for level in config["levels"]:
        yield ASSETS / "Levels" / ("Lv%d.json" % level["number"]), level_asset(level, config)
    import bossgen  # the boss levels build on the pieces above
    yield from bossgen.outputs(config)


def main():
    check = "--check" in sys.argv[1:]
    check_run_framing(RUN_FRAMING)
    config = json.loads(DESCRIPTION.read_text())
    stale = []
    for target, content in outputs(config):
        text = json.dumps(content, indent=1) + "\n"
        if check:
            if not target.exists() or target.read_text() != text: stale.append(str(target.relative_to(ROOT)))
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text)
        print("wrote", target.relative_to(ROOT), "(%d bytes)" % len(text))
    if stale:
        print("out of date (run tools/levelgen/stackgen.py):", ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
