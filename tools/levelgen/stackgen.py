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
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
DESCRIPTION = ROOT / "tools" / "levelgen" / "stacks.json"
ASSETS = ROOT / "content" / "assets"

LANE_X = {"left": -2.0, "right": 2.0}
COLUMN_Y = 0.8  # soldiers stand on the ground: their cylinder is 1.6 tall
SLOTS = 8
SPACING = 1.45  # along the column, as the columns place their soldiers
TOWER_GAP = 14  # finish line to tower: in view from the stopped squad
LINEUP_GAP = 3  # finish line to the line-up spot
GUN_Y = 0.9  # where the soldiers' bullets fly
MUSIC_START_AHEAD = 2  # the track starts as the squad sets off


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


def soldier_template():
    return {"template": {
        "name": "Soldier", "tag": "Hex", "transform": tf((0, 0, 0), (0, 0, 0), (0.8, 0.8, 0.8)),
        "components": [
            {"type": "MeshRenderer", "mesh": "Cylinder", "sharedMaterials": [{"asset": "Stack/Hex1"}]},
            # Only the feet touch doors and pickups: the guns fire above them, so bullets never
            # meet the soldiers they pass or the pickups ahead.
            {"type": "BoxCollider", "isTrigger": True, "size": [1, 0.5, 1], "center": [0, -0.7, 0]},
            {"type": "HexInfo"},
            {"type": "PoolManager", "bulletPrefab": {"template": "Stack/Bullet"}},
            {"type": "Animator", "controller": {"asset": "Stack/SoldierAnim"}}],
        "children": [
            box("Gun", (0, 0.1, 0.6), (0.25, 0.25, 0.7), (0.2, 0.22, 0.26, 1)),
            label("+1", (0, 1.7, 0), 0.9)]}}


def bullet_template():
    return {"template": {
        "name": "Bullet", "tag": "Bullet", "active": False, "transform": tf((0, 0, 0), (0, 0, 0), (0.3, 0.3, 0.3)),
        "components": [
            # No body or collider: the bullet field flies it and tests it, as a sphere of this
            # radius, against what it can hit.
            mesh("Sphere", (1, 0.9, 0.3, 1)),
            {"type": "BulletMovement", "radius": 0.5},
            {"type": "ObstacleDestroy"}]}}


def door_template():
    return {"template": {
        "name": "Door",
        "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2.6, 3, 0.4], "center": [0, 1.5, 0]},
                       {"type": "DoorCollider", "doorIsPlus": True}],
        "children": [
            {"name": "Panel", "transform": tf((0, 1.5, 0), (0, 0, 0), (2.6, 3, 0.1)),
             "components": [mesh("Box", (0.3, 0.85, 0.45, 0.45), "Transparent")]},
            label("+1", (0, 3.6, 0), 1.2)]}}


def pickup_template():
    return {"template": {
        "name": "Pickup",
        "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.35, "center": [0, 0.3, 0]},
                       {"type": "Collectible"}],
        "children": [{"name": "Tile", "transform": tf((0, 0.6, 0), (0, 0, 0), (0.9, 0.15, 0.9)),
                      "components": [mesh("Cylinder", (0.95, 0.85, 0.3, 1))]},
                     label("+", (0, 1.4, 0), 0.9, (1, 0.95, 0.5, 1))]}}


def tower_template(cubes):
    colors = [(0.85, 0.35, 0.3, 1), (0.95, 0.75, 0.3, 1)]
    children = [box("Cube%d" % k, (0, 1 + 2 * k, 0), (3, 1.96, 3), colors[k % 2]) for k in range(cubes)]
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


def soldier_controller():
    """A soldier sinks to its knees when the level is lost ("Status" 1)."""
    return {"record": "AnimatorController", "fields": {
        "parameters": [{"name": "Status", "kind": "Int"}],
        "layers": [{"name": "Base", "defaultState": "Idle",
                    "states": [{"name": "Idle"}, {"name": "Sad", "clip": "Sad", "loop": "Once"}],
                    "transitions": [{"from": "AnyState", "to": "Sad",
                                     "conditions": [{"parameter": "Status", "mode": "Equals", "threshold": 1}]}]}],
        "clips": [{"name": "Sad", "length": 0.4, "curves": [
            {"path": "Gun", "property": "Position", "keys": [[0, 0, 0.1, 0.6], [0.4, 0, -0.6, 0.3]]}]}]}}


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
                   "transform": tf((0, 0, SPACING * k), (0, 0, 0), (0.8, 0.8, 0.8))}
        if number != 1:
            # What the tile and its gun would show had the number been reached in play.
            soldier["set"] = {"HexInfo": {"hexNumber": number}, "Label:Text3D": {"text": "+%d" % number},
                              "MeshRenderer": {"sharedMaterials": [{"asset": "Stack/Hex%d" % number}]},
                              "PoolManager": {"shootWaitTime": 0.25 if number == 2 else 0.15}}
        soldiers.append(soldier)
    slots = {"name": "Slots", "children": [{"name": "Slot%d" % k, "transform": tf((0, 0, SPACING * k))}
                                           for k in range(SLOTS)]}
    control = {"type": "StackControlLeft" if side == "left" else "StackControlRight",
               "newSoldierPrefab": {"template": "Stack/Soldier"}}
    return {"name": name, "transform": tf((LANE_X[side], COLUMN_Y, 0)), "components": [control],
            "children": soldiers + [slots]}


def start_z(level):
    return -level.get("lead", 0)


def squad(level, path):
    hand = lambda name, x: {"name": name, "transform": tf((x, 1.2, 1.0)),
                            "components": [{"type": "Animator", "controller": {"asset": "Stack/HandAnim"}}],
                            "children": [box("Palm", (0, 0, 0), (0.5, 0.25, 0.7), (0.98, 0.8, 0.65, 1))]}
    king = {"name": "King", "transform": tf((0, 0, 0)),
            "children": [{"name": "Body", "transform": tf((0, 1.0, 0), (0, 0, 0), (0.8, 0.5, 0.8)),
                          "components": [mesh("Capsule", (0.35, 0.4, 0.9, 1))]},
                         {"name": "Head", "transform": tf((0, 1.9, 0))},
                         {"name": "Crown", "transform": tf((0, 2.3, 0), (0, 0, 0), (0.5, 0.3, 0.5)),
                          "components": [mesh("Cylinder", (1, 0.85, 0.2, 1))]}]}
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
                         hand("LeftHand", -0.9), hand("RightHand", 0.9), king,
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


def course(level, name):
    length = level["length"]
    finish = length
    tower_z = finish + TOWER_GAP
    far = tower_z + 20
    near = start_z(level) - 15
    middle, span = (far + near) / 2, far - near
    children = [
        box("Ground", (0, -0.1, middle), (9, 0.2, span), (0.55, 0.62, 0.72, 1)),
        box("LaneLeft", (LANE_X["left"], 0.005, middle), (2.6, 0.02, span), (0.62, 0.7, 0.8, 1)),
        box("LaneRight", (LANE_X["right"], 0.005, middle), (2.6, 0.02, span), (0.62, 0.7, 0.8, 1)),
        box("Field", (0, -0.35, middle), (120, 0.2, span + 45), (0.5, 0.78, 0.45, 1)),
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
                         "Label:Text3D": {"text": "+1" if plus else "-1"}}}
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
    children.append({"name": "FinishGate", "transform": tf((0, 3, finish + 1)),
                     "children": [box("PostLeft", (-4.2, 1.5, 0), (0.4, 3, 0.4), (0.95, 0.95, 0.98, 1)),
                                  box("PostRight", (4.2, 1.5, 0), (0.4, 3, 0.4), (0.95, 0.95, 0.98, 1)),
                                  box("Beam", (0, 3.1, 0), (8.8, 0.5, 0.4), (0.95, 0.3, 0.35, 1))]})
    children.append({"name": "LineUpSpot", "transform": tf((0, COLUMN_Y, finish + LINEUP_GAP))})
    tower = tower_template(level["towerCubes"])
    tower["transform"] = tf((0, 0, tower_z))
    children.append(tower)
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
    name = "Lv%d" % level["number"]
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
    camera = {"name": "BattleCamera", "transform": tf((0, 17, -8), (60, 0, 0)),
              "tag": "MainCamera",
              "components": [{"type": "Camera", "fieldOfView": 60, "depth": 1, "farClipPlane": 250,
                              "backgroundColor": [0.7, 0.85, 0.97, 1]},
                             {"type": "CameraMovement", "target": p("Squad"), "ofset": [0, 17, -8]}]}
    stage = {"name": "Stage1", "components": [{"type": "StageSetupSimple", "musicType": level.get("music", 0)}]}
    manager = {"type": "LevelManagerSimple", "hasPlayer": False, "dontIncreaseLevelId": False,
               "levelStages": [p("Stage1")]}
    # The status object and the registry come first: every other piece reads them when it starts.
    children = [battle, stage, squad(level, name), {"name": "Course", "children": course(level, name)},
                camera, interface(name)]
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
