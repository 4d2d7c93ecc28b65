"""Boss levels of the stack battle, written by stackgen.py from the "bossLevels" entries of
stacks.json. A boss level is a stack level whose tower is replaced by the boss: numbered blocks,
walls and cylinders with domino rows stand in the lanes, the finish block hands the finish over
to the king, and the king meets the boss at the end of the track.
"""
import copy
import reaction

import stackgen as sg

BLOCK_SIZE = (2.6, 1.6, 1.0)
BOSS_BLOCK_PER_NUMBER = 0.07  # a boss block's size per point of its number
DOMINO_GAP = 1.1
BOSS_GAP = 14  # finish block to boss, at least
# The king's finish spot and the boss stand either side of the track's middle, so neither hides
# the other from the camera behind; a grown king still reaches the boss.
KING_MEET_X, BOSS_X = -1.3, 1.3
# The meeting, framed from far enough back that the grown king, the boss and the squad stay in
# the picture while the camera then follows the punched boss's flight (and pulls back a little).
MEET_FRAMING = {"offset": [0, 12, -24.5], "rotation": [26, 0, 0], "fieldOfView": 60}
MEET_FRAMING_AHEAD = 18  # how far before the boss the camera starts to frame the meeting
MEET_STOP = 4.8  # the squad stops this far short of the boss: the king's spot ahead, and his reach
KING_TOP, BOSS_TOP = 8.9, 5.8  # a grown king's power label and a boss's, over the track
PUNCH_FLIGHT = 12  # the farthest a punched boss lands past his spot (10.6 at the king's 30)
PUNCH_PULLBACK = 3  # how much farther back the camera watches the flight from
PART_MASS = 20  # ragdoll parts: heavy enough that the punches throw, not launch
ANGRY_TILT = (-55, 0, 0)  # the king's steam: up, and forward with the running squad
STACK_KINDS = ("door", "pickup", "target")  # what the stack levels' course places


def check_meet_framing(framing):
    """The meeting's framing shows the squad clear of the HUD and of the bottom band, the king
    and the boss whole beside each other under the HUD, and keeps the squad in that band while
    the camera follows a punched boss to where he lands."""
    offset, pitch, fov = framing["offset"], framing["rotation"][0], framing["fieldOfView"]
    pulled = (offset[0], offset[1], offset[2] - PUNCH_PULLBACK)
    squad = lambda dx, dy, dz: [(x + dx, y + dy, dz) for x in (-2.5, 0, 2.5) for y in (0.1, 1.8)]
    seen = {"the squad at the meeting": (offset, squad(0, 0, 0), 0.13, sg.HUD_BOTTOM - 0.04),
            "the king and the boss": (offset, [(KING_MEET_X + dx, y, 3) for dx in (-1.2, 1.2) for y in (0, KING_TOP)] +
                                      [(BOSS_X + dx, y, MEET_STOP) for dx in (-1.2, 1.2) for y in (0, BOSS_TOP)],
                                      0.1, sg.HUD_BOTTOM - 0.03)}
    # The camera follows the boss's torso, about half a metre up once he lies on the track.
    for flight in (PUNCH_FLIGHT / 2, PUNCH_FLIGHT):
        seen["the squad under a boss flown %g" % flight] = (pulled, squad(-BOSS_X, -0.43, -(MEET_STOP + flight)),
                                                            0.13, sg.HUD_BOTTOM - 0.04)
    problems = []
    for what, (at, points, low, high) in seen.items():
        for point in points:
            p = sg.viewport(at, pitch, fov, point)
            if p is None or not (0.04 <= p[0] <= 0.96) or not (low <= p[1] <= high):
                problems.append(what + " leaves the free area")
                break
    if problems: raise SystemExit("meet framing: " + "; ".join(problems))


def ragdoll_joint(name, position, scale):
    """A joint of a skinned character that is also a ragdoll body, its box the joint's scale."""
    return {"name": name, "transform": sg.tf(position, (0, 0, 0), scale),
            "components": [{"type": "Rigidbody", "isKinematic": True, "mass": PART_MASS, "drag": 0.2},
                           {"type": "BoxCollider"}]}


# Templates -----------------------------------------------------------------------------------------

def king_controller():
    """The king punches when he meets the boss ("Status" 1), shies away from a stronger one (4)
    and is angry for a second after swallowing a block (2, then 3)."""
    def status(frm, to, value):
        return {"from": frm, "to": to, "conditions": [{"parameter": "Status", "mode": "Equals", "threshold": value}]}
    return {"record": "AnimatorController", "fields": {
        "parameters": [{"name": "Status", "kind": "Int"}],
        "layers": [{"name": "Base", "defaultState": "Idle",
                    "states": [{"name": "Idle", "clip": "Meshes/King.glb#Idle", "loop": "Loop"},
                               {"name": "Punch", "clip": "Punch", "loop": "Once"},
                               {"name": "Afraid", "clip": "Afraid", "loop": "Once"},
                               {"name": "Angry", "clip": "Angry", "loop": "Once"}],
                    "transitions": [status("Idle", "Punch", 1), status("Idle", "Afraid", 4),
                                    status("Idle", "Angry", 2), status("Angry", "Idle", 3)]}],
        "clips": [
            {"name": "Punch", "length": 1.0, "curves": [
                {"path": "Body", "property": "Rotation", "keys": [[0, 0, 0, 0], [0.6, -25, 0, 0], [0.8, 30, 0, 0], [1.0, 10, 0, 0]]}],
             "events": [{"time": 0.8, "method": "Punch"}]},
            {"name": "Afraid", "length": 0.5, "curves": [
                {"path": "Body", "property": "Rotation", "keys": [[0, 0, 0, 0], [0.5, -20, 0, 0]]}]},
            {"name": "Angry", "length": 0.6, "curves": [
                {"path": "Body", "property": "Scale", "keys": [[0, 0.8, 0.5, 0.8], [0.3, 0.95, 0.6, 0.95], [0.6, 0.8, 0.5, 0.8]]}]},
            sg.sway_clip("KingIdle", 2.0, [("Body", "Position", (0, 0.95, 0), (0, 0.03, 0)),
                                           ("Body", "Rotation", (0, 0, 0), (-3, 0, 0))])]}}


def boss_controller():
    """The boss winds up and punches ("Punch" 1); the hit lands at PunchPlayer."""
    return {"record": "AnimatorController", "fields": {
        "parameters": [{"name": "Punch", "kind": "Int"}],
        "layers": [{"name": "Base", "defaultState": "Idle",
                    "states": [{"name": "Idle", "clip": "Meshes/Boss.glb#Idle", "loop": "Loop"},
                               {"name": "Punch", "clip": "Punch", "loop": "Once"}],
                    "transitions": [{"from": "Idle", "to": "Punch",
                                     "conditions": [{"parameter": "Punch", "mode": "Equals", "threshold": 1}]}]}],
        "clips": [{"name": "Punch", "length": 1.3, "curves": [
            {"path": "ArmR", "property": "Rotation", "keys": [[0, 0, 0, 0], [0.8, -80, 0, 0], [1.1, 60, 0, 0], [1.3, 0, 0, 0]]}],
            "events": [{"time": 1.1, "method": "PunchPlayer"}]},
            sg.sway_clip("BossIdle", 1.6, [("Torso", "Position", (0, 1.0, 0), (0, -0.025, 0)),
                                           ("Head", "Rotation", (0, 0, 0), (5, 0, 0)),
                                           ("ArmL", "Rotation", (0, 0, 0), (-6, 0, 0)),
                                           ("ArmR", "Rotation", (0, 0, 0), (-6, 0, 0))])]}}


def flash_overlay(shape="Box", scale=(1.06, 1.06, 1.06), position=(0, 0, 0)):
    """The white that shows over an obstacle for a moment when a bullet counts on it."""
    return {"name": "Flash", "active": False, "transform": sg.tf(position, (0, 0, 0), scale),
            "components": [sg.mesh(shape, (1, 1, 1, 0.6), "Transparent")]}


def block_template():
    """A numbered block standing on the lane (its centre half its height up), with a pale rim
    and its number over it; the number is kept square whatever the block's proportions."""
    w, h, d = BLOCK_SIZE
    number = dict(sg.label("6", (0, 0.9, 0), 1.1, sg.INK), name="Label")
    number["transform"]["scale"] = [round(1 / w, 4), round(1 / h, 4), 1]
    number["components"][0]["font"] = "Bold"
    return {"template": {
        "name": "Block", "transform": sg.tf((0, h / 2, 0), (0, 0, 0), BLOCK_SIZE),
        "components": [{"type": "BoxCollider", "isTrigger": True},
                       sg.mesh("Box", (0.35, 0.55, 0.95, 1)), {"type": "ObstacleCollider"}, {"type": "HitFlash"}],
        "children": [number, sg.part("Rim", "Box", (0, 0.47, 0), (1.03, 0.08, 1.03), (0.95, 0.96, 1, 1)),
                     sg.part("Foot", "Box", (0, -0.47, 0), (1.03, 0.08, 1.03), (0.2, 0.22, 0.3, 1)),
                     flash_overlay()]}}


def angry_template():
    """Steam over the king's head while he is angry at a block his hands let in. The puffs stay
    where they leave while the squad runs on, so they leave upward and forward."""
    return {"template": {
        "name": "Angry", "active": False, "transform": sg.tf((0, 0, 0), ANGRY_TILT),
        "components": [{"type": "ParticleEffect", "loop": True, "duration": 1, "emissionRate": 35,
                        "startColor": [1, 0.25, 0.15, 1], "startSize": 0.3, "startLifetime": 0.4,
                        "startSpeed": 4, "coneAngle": 25}],
        "children": [{"name": "Mark", "components": [
            {"type": "Text3D", "text": "GRR!", "fontSize": 0.7, "color": [1, 0.3, 0.2, 1], "facesCamera": True}]}]}}


def punch_template():
    """Where the king's fist lands: a burst of sparks and a white flash."""
    return {"template": {
        "name": "PunchBurst", "active": False,
        "components": [{"type": "ParticleEffect", "loop": False, "duration": 0.15, "emissionRate": 600,
                        "startColor": [1, 0.5, 0.1, 1], "startSize": 0.5, "startLifetime": 0.9,
                        "startSpeed": 8, "gravityModifier": 0.3, "coneAngle": 180}],
        "children": [{"name": "Flash", "components": [
            {"type": "ParticleEffect", "loop": False, "duration": 0.05, "emissionRate": 300,
             "startColor": [1, 0.95, 0.6, 1], "startSize": 1.4, "startLifetime": 0.3, "startSpeed": 2,
             "coneAngle": 180}]}]}}


def wall_template():
    return {"template": {
        "name": "Wall",
        "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2.6, 2.2, 0.4], "center": [0, 1.1, 0]},
                       {"type": "NewObstacleCollider"}],
        "children": [sg.box("Bricks", (0, 1.1, 0), (2.6, 2.2, 0.4), (0.7, 0.35, 0.25, 1))]}}


# Levels --------------------------------------------------------------------------------------------

def boss_squad(level, name):
    squad = sg.squad(level, name)
    # Nothing on the track pushes the squad: it senses through triggers only, so the ragdolls
    # it carries never shove it.
    for c in squad["components"]:
        if c["type"] == "BoxCollider": c["isTrigger"] = True
    for child in squad["children"]:
        if child["name"] in ("LeftHand", "RightHand"):
            child["tag"] = "Hand"
            child["components"] += [{"type": "BoxCollider", "isTrigger": True, "size": [0.6, 1, 0.8]},
                                    {"type": "HandCollider", "isLeft": child["name"] == "LeftHand"}]
    figure = sg.king_figure(ragdoll_joint)
    # His power on a dark plate over his crown, tipped toward the camera.
    power = dict(sg.label(str(level["kingPower"]), (0, 2.7, 0), 0.6, (1, 0.85, 0.2, 1)), name="Power")
    power["components"][0]["font"] = "Bold"
    power["children"] = [{"name": "Plate", "transform": sg.tf((0, 0, 0.08), (50, 0, 0), (1.0, 0.62, 0.04)),
                          "components": [sg.mesh("Box", (0.16, 0.1, 0.2, 0.85), "Transparent")]},
                         sg.part("Rim", "Box", (0, -0.24, 0.28), (1.04, 0.05, 0.05), (1, 0.85, 0.2, 1), (50, 0, 0))]
    king = {"name": "King", "transform": sg.tf((0, 0, 0)),
            # As wide as the track's middle, so he meets the boss beside him whatever their sizes.
            "components": [sg.KING_MESH,
                           {"type": "BoxCollider", "isTrigger": True, "size": [2.4, 2.4, 1.2], "center": [0, 1.2, 0]},
                           {"type": "Animator", "controller": {"asset": "Stack/KingAnim"}, "enabled": False},
                           {"type": "KingController", "kingPower": level["kingPower"],
                            "textMesh": {"ref": name + "/Squad/King/Power"},
                            "deathMat": {"asset": "Stack/KingDeath"}}],
            "children": figure + [power,
                                  {"name": "Angry", "instance": "Stack/Angry", "transform": sg.tf((0, 3.6, 0), ANGRY_TILT)}]}
    # He steps aside to meet the boss, so the camera behind sees them both.
    for c in squad["children"]:
        if c["name"] == "KingFinishSpot": c["transform"] = sg.tf((KING_MEET_X, 0, 3))
    squad["children"] = [king if c["name"] == "King" else c for c in squad["children"]]
    return squad


def held(part, body, end, swing, twist):
    """A boss's ragdoll part held to the torso at the end of its box that meets it (end: +0.5
    its top, -0.5 its bottom), so a knocked-out boss flies off in one piece and flops."""
    part["components"].append({"type": "Joint", "connectedBody": body, "anchor": [0, end, 0], "axis": [0, 1, 0],
                               "swingLimit": swing, "twistLimit": twist})
    return part


def boss(level, name, z):
    """The boss: a brute in red armour with a horned helmet and big fists (Meshes/Boss.glb), his
    power on a plate over him. His joints are ragdoll parts; child 1 (the torso) is what the
    camera follows when he is punched away."""
    power = level["bossPower"]
    torso = {"ref": name + "/Course/BossArea/Boss/Torso"}
    joints = [held(ragdoll_joint("Legs", (0, 0.35, 0), (0.55, 0.7, 0.38)), torso, 0.5, 30, 20),
              ragdoll_joint("Torso", (0, 1.0, 0), (0.72, 0.62, 0.45)),
              held(ragdoll_joint("Head", (0, 1.52, 0), (0.38, 0.38, 0.38)), torso, -0.5, 35, 40),
              held(ragdoll_joint("ArmL", (-0.5, 1.0, 0), (0.2, 0.58, 0.2)), torso, 0.5, 110, 45),
              held(ragdoll_joint("ArmR", (0.5, 1.0, 0), (0.2, 0.58, 0.2)), torso, 0.5, 110, 45)]
    label = dict(sg.label(str(power), (0, 2.2, 0), 0.42, (1, 0.9, 0.85, 1)), name="Power")
    label["components"][0]["font"] = "Bold"
    label["children"] = [{"name": "Plate", "transform": sg.tf((0, 0, 0.03), (50, 0, 0), (0.7, 0.45, 0.02)),
                          "components": [sg.mesh("Box", (0.55, 0.08, 0.12, 0.85), "Transparent")]}]
    return {"name": "BossArea", "transform": sg.tf((0, 0, z)), "children": [
        {"name": "Boss", "tag": "Enemy", "transform": sg.tf((BOSS_X, 0, 0), (0, 180, 0)),
         "components": [{"type": "SkinnedMeshRenderer", "mesh": "Meshes/Boss.glb#Body"},
                        {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.45, "height": 2,
                         "center": [0, 1, 0]},
                        {"type": "Animator", "controller": {"asset": "Stack/BossAnim"}},
                        {"type": "EnemyCollider", "enemyPower": power,
                         "enemyPowerText": {"ref": name + "/Course/BossArea/Boss/Power"}}],
         "children": joints + [label]},
        {"name": "FinishLine", "transform": sg.tf((0, 0, 8)),
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [9, 3, 0.5], "center": [0, 1.5, 0]},
                        {"type": "FinishLineCollider"}]},
        {"name": "PunchBurst", "instance": "Stack/Punch", "transform": sg.tf((BOSS_X, 3.4, 0))}]}


def block(i, item):
    x = sg.LANE_X[item["lane"]]
    number = item["number"]
    o = {"name": "Block%d" % i, "instance": "Stack/Block",
         "transform": sg.tf((x, BLOCK_SIZE[1] / 2, item["z"]), (0, 0, 0), BLOCK_SIZE),
         "set": {"ObstacleCollider": {"index": number},
                 "Label:Text3D": {"text": str(number)}}}
    if item.get("boss"):
        size = BOSS_BLOCK_PER_NUMBER * number
        o["transform"] = sg.tf((x, size / 2, item["z"]), (0, 0, 0), (size, size, size))
        o["set"]["ObstacleCollider"]["isBoos"] = True
        o["set"]["MeshRenderer"] = {"inlineMaterials": [{"color": [0.6, 0.3, 0.85, 1]}]}
    if item.get("finish"):
        o["set"]["ObstacleCollider"]["isFinishObstacle"] = True
        o["set"]["MeshRenderer"] = {"inlineMaterials": [{"color": [0.95, 0.75, 0.2, 1]}]}
    return o


def cylinder_row(i, item, name):
    x = sg.LANE_X[item["lane"]]
    group = "Row%d" % i
    cylinder = {"name": "Cylinder", "transform": sg.tf((0, 0.9, 0)),
                "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.4, 2.4, 1.4], "center": [0, 0.3, 0]},
                               {"type": "CylinderObstacleCollider", "index": item["number"],
                                "isLastObstacle": item.get("last", False),
                                "textMesh": {"ref": "%s/Course/Obstacles/%s/Cylinder/Label" % (name, group)}},
                               {"type": "HitFlash"}],
                "children": [sg.box("Body", (0, 0.3, 0), (1.4, 1.2, 1.4), (0.95, 0.5, 0.25, 1)),
                             dict(sg.label(str(item["number"]), (0, 1.6, 0), 0.9), name="Label"),
                             sg.box("Plate", (0, 1.6, 0.1), (0.9, 0.6, 0.05), (0.2, 0.2, 0.25, 1)),
                             flash_overlay("Cylinder", (1.5, 0.65, 1.5), (0, 0.3, 0))]}
    cylinder["children"][0]["components"][0]["mesh"] = "Cylinder"
    dominoes = []
    for k in range(item.get("dominoes", 0)):
        dominoes.append({"name": "Domino%d" % k, "transform": sg.tf((0, 0, 1.6 + DOMINO_GAP * k)),
                         "components": [{"type": "DominoInfo"}],
                         "children": [sg.box("Body", (0, 0.9, 0), (1.3, 1.8, 0.25),
                                             (0.95, 0.95, 0.9, 1) if k % 2 else (0.2, 0.2, 0.25, 1))]})
    return {"name": group, "transform": sg.tf((x, 0, item["z"])), "children": [cylinder] + dominoes}


def post(i, item, name):
    """A plain numbered post: shot down it slides away, the level's last one leaves a pickup;
    standing, it knocks the soldiers of its lane out."""
    path = "%s/Course/Obstacles/Post%d" % (name, i)
    return {"name": "Post%d" % i, "transform": sg.tf((sg.LANE_X[item["lane"]], 0.9, item["z"])),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.4, 2.4, 1.4], "center": [0, 0.3, 0]},
                           {"type": "CylinderOld", "index": item["number"], "isLastObstacle": item.get("last", False),
                            "textMesh": {"ref": path + "/Label"}}, {"type": "HitFlash"}],
            "children": [dict(sg.box("Body", (0, 0.3, 0), (1.2, 1.2, 1.2), (0.45, 0.52, 0.62, 1)),
                              components=[sg.mesh("Cylinder", (0.45, 0.52, 0.62, 1))]),
                         dict(sg.label(str(item["number"]), (0, 1.6, 0), 0.9), name="Label"),
                         sg.box("Band", (0, 1.0, 0), (1.25, 0.12, 1.25), (0.95, 0.8, 0.2, 1)),
                         flash_overlay("Cylinder", (1.3, 0.65, 1.3), (0, 0.3, 0))]}


def wall(i, item):
    return {"name": "Wall%d" % i, "instance": "Stack/Wall", "transform": sg.tf((sg.LANE_X[item["lane"]], 0, item["z"]))}


# The dress-up run and its props -----------------------------------------------------------------------

def woman_controller():
    """The judge idles, reacts happy or upset, and ends with "End" and "EndIdle"."""
    def trigger(name, to):
        return {"from": "AnyState", "to": to, "conditions": [{"parameter": name, "mode": "If"}]}
    return {"record": "AnimatorController", "fields": {
        "parameters": [{"name": n, "kind": "Float"} for n in ("IdleTypeId", "HappyTypeId", "UpsetTypeId")] +
                      [{"name": n, "kind": "Trigger"} for n in ("Happy", "Upset", "End", "EndIdle")],
        "layers": [{"name": "Base", "defaultState": "Idle",
                    "states": [{"name": "Idle", "clip": "Meshes/Judge.glb#Idle", "loop": "Loop"},
                               {"name": "Happy", "clip": "Hop", "loop": "Once"},
                               {"name": "Upset", "clip": "Slump", "loop": "Once"},
                               {"name": "End", "clip": "Hop", "loop": "Once"},
                               {"name": "EndIdle", "clip": "Slump", "loop": "Once"}],
                    "transitions": [trigger("Happy", "Happy"), trigger("Upset", "Upset"),
                                    trigger("End", "End"), trigger("EndIdle", "EndIdle")]}],
        "clips": [
            {"name": "Hop", "length": 0.6, "curves": [
                {"path": "Figure", "property": "Position", "keys": [[0, 0, 0, 0], [0.3, 0, 0.6, 0], [0.6, 0, 0, 0]]}]},
            {"name": "Slump", "length": 0.6, "curves": [
                {"path": "Figure", "property": "Rotation", "keys": [[0, 0, 0, 0], [0.3, 15, 0, 0], [0.6, 0, 0, 0]]}]},
            sg.sway_clip("JudgeIdle", 2.4, [("Figure", "Rotation", (0, 0, 0), (0, 0, 3))])]}}


def judge(name, z, pieces):
    """The judge at the end of the track (Meshes/Judge.glb): each dress gate puts the next golden
    piece on her. Her costume's pieces are the file's own nodes, shown and hidden by her holders."""
    w = name + "/Course/Judge"
    def piece(node, position, active=True):
        o = {"name": node, "transform": sg.tf(position),
             "components": [{"type": "MeshRenderer", "mesh": "Meshes/Judge.glb#" + node}]}
        if not active: o["active"] = False
        return o
    head_y = 0.55 * pieces + 0.5
    tier = lambda k, above=0: (0, 0.5 + 0.55 * k + above, 0)
    figure = {"name": "Figure", "children":
              [piece("Normal%d" % k, tier(k)) for k in range(pieces)] +
              [piece("Golden%d" % k, tier(k), False) for k in range(pieces)] +
              [piece("Wire%d" % k, tier(k, 0.28), False) for k in range(pieces)] +
              [piece("Lipstick", (0, head_y - 0.05, -0.26), False), piece("Glitter", (0.1, head_y, -0.27), False)]}
    refs = lambda kind: [{"ref": "%s/Figure/%s%d" % (w, kind, k)} for k in range(pieces)]
    return {"name": "Judge", "transform": sg.tf((-3.9, 0, z), (0, 160, 0), (1.4, 1.4, 1.4)),
            "components": [{"type": "SkinnedMeshRenderer", "mesh": "Meshes/Judge.glb#Body"},
                           {"type": "Animator", "controller": {"asset": "Stack/WomanAnim"}},
                           {"type": "CostumeHolder"},
                           {"type": "CostumeKeeper", "normalDresses": refs("Normal"), "goldenDresses": refs("Golden"),
                            "goldWires": refs("Wire")},
                           {"type": "JewelleryHolder"},
                           {"type": "WomanBigController", "_ANIMATOR": {"ref": w},
                            "lipsstickAnimation": {"ref": w + "/Figure/Lipstick"},
                            "lipsPiriltis": [{"ref": w + "/Figure/Glitter"}]}],
            "children": [figure]}


def relay(name, position, size, calls, color=None):
    o = {"name": name, "transform": sg.tf(position),
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": list(size), "center": [0, size[1] / 2, 0]},
                        {"type": "TriggerRelay", "tag": "Player", "onEnter": calls}]}
    if color: o["children"] = [sg.box("Arch", (0, 3.2, 0), (size[0], 0.3, 0.3), color)]
    return o


def dress_gate(i, item, name):
    judge_ref = {"ref": name + "/Course/Judge"}
    plus = item.get("plus", True)
    calls = [{"target": judge_ref, "component": "CostumeKeeper", "method": "Open" if plus else "Close"},
             {"target": judge_ref, "component": "WomanBigController", "method": "Happy" if plus else "Upset"}]
    if plus: calls.append({"target": judge_ref, "component": "WomanBigController", "method": "PlayLipstickAnimation"})
    gate = relay("DressGate%d" % i, (0, 0, item["z"]), (1.2, 3, 0.4), calls,
                 (1, 0.8, 0.2, 1) if plus else (0.5, 0.3, 0.6, 1))
    gate["children"].append(sg.label("DRESS UP" if plus else "TAKE OFF", (0, 3.9, 0), 0.6))
    return gate


def house_zone(i, item, name):
    return {"name": "HouseZone%d" % i, "transform": sg.tf((0, 0, item["z"])),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [9, 3, 4], "center": [0, 1.5, 0]},
                           {"type": "HousePackController", "priceText": item["price"], "weaponText": item["weapon"],
                            "textLabel3D": {"ref": "%s/Course/Obstacles/HouseZone%d/Sign" % (name, i)},
                            "houseCircleInList": [{"ref": "%s/BattleUI/HouseRings/Ring%d" % (name, k)} for k in range(3)]}],
            "children": [sg.box("Pad", (0, 0.02, 0), (9, 0.04, 4), (0.45, 0.8, 0.55, 1)),
                         dict(sg.label(item["price"], (5.5, 2.5, 0), 1.0, (1, 0.95, 0.6, 1)), name="Sign")]}


def house_rings():
    rings = [{"name": "Ring%d" % k, "components": [
        sg.rect((0, 1), (0, 1), (90 + 130 * k, -330), (110, 110)),
        {"type": "Image", "color": [0.35, 0.9, 0.5, 0.9], "fillMethod": "Radial360", "fillAmount": 0,
         "raycastTarget": False}]} for k in range(3)]
    return {"name": "HouseRings", "components": [sg.rect((0, 0), (1, 1))], "children": rings}


def floor_tiles(i, item):
    tiles = []
    for k in range(item["count"]):
        tiles.append({"name": "Tile%d" % k, "transform": sg.tf((0, 0.2, 1.3 * k)),
                      "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.2, 0.4, 1.2]},
                                     sg.mesh("Box", (0.4, 0.75, 0.95, 1)), {"type": "IsActive"},
                                     {"type": "testCollider"}]})
    return {"name": "Tiles%d" % i, "transform": sg.tf((0, 0, item["z"])), "children": tiles}


def prop(i, item, name):
    path = "%s/Course/Obstacles/Prop%d" % (name, i)
    return {"name": "Prop%d" % i, "transform": sg.tf((0, 0, item["z"])),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.2, 1.2, 1.2], "center": [0, 0.6, 0]},
                           {"type": "BreakableOnTheWayController", "_health": item["health"],
                            "textLabel3D": {"ref": path + "/Label"}},
                           {"type": "TriggerRelay", "tag": "Player", "onEnter": [
                               {"target": {"ref": path}, "component": "BreakableOnTheWayController", "method": "Hit",
                                "argument": item["health"]}]}],
            "children": [sg.box("Crate", (0, 0.6, 0), (1.1, 1.1, 1.1), (0.75, 0.55, 0.3, 1)),
                         dict(sg.label(str(item["health"]), (0, 1.6, 0), 0.6), name="Label")]}


def rival_guard():
    """A guard of the rival squad (Meshes/RivalGuard.glb): the soldiers' build in red, with a
    crested helmet and a shield, facing the squad."""
    return {"name": "Guard", "transform": sg.tf((0, 0, 0), (0, 180, 0)), "children": [
        {"name": "Figure", "components": [{"type": "MeshRenderer", "mesh": "Meshes/RivalGuard.glb#Body"}]}]}


def rivals(i, item):
    """Soldiers of a rival squad standing on the track: a block that slides or is pulled into
    them costs the king a point for each."""
    men = [{"name": "Rival%d" % k, "tag": "Soldier", "transform": sg.tf((0.7 * (k - (item["count"] - 1) / 2), 0, 0)),
            "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                           {"type": "BoxCollider", "isTrigger": True, "size": [0.5, 1.6, 0.5], "center": [0, 0.8, 0]}],
            "children": [rival_guard()]}
           for k in range(item["count"])]
    return {"name": "Rivals%d" % i, "transform": sg.tf((sg.LANE_X[item["lane"]], 0, item["z"])), "children": men}


def boss_course(level, name, config):
    stack_items = [item for item in level["items"] if item["kind"] in STACK_KINDS]
    children = sg.course(dict(level, items=stack_items, towerCubes=1), name, config)
    # No tower, no gate and no line-up: the boss takes their place.
    children = [c for c in children if c["name"] not in ("Tower", "TowerFlash", "TowerFraming", "FinishGate",
                                                         "LineUpSpot", "FinishLine")]
    length = level["length"]
    # Where the punched fall: only around the boss, so the rest of the track stays out of the
    # physics world's way.
    children.append({"name": "GroundBody", "transform": sg.tf((0, -0.6, length + 15)),
                     "components": [{"type": "BoxCollider", "size": [40, 1, 70]}]})
    obstacles = []
    for i, item in enumerate(level["items"]):
        if item["kind"] == "block":
            obstacles.append(block(i, item))
        elif item["kind"] == "wall":
            obstacles.append(wall(i, item))
        elif item["kind"] == "post":
            obstacles.append(post(i, item, name))
        elif item["kind"] == "cylinder":
            obstacles.append(cylinder_row(i, item, name))
        elif item["kind"] == "dress":
            obstacles.append(dress_gate(i, item, name))
        elif item["kind"] == "house":
            obstacles.append(house_zone(i, item, name))
        elif item["kind"] == "tiles":
            obstacles.append(floor_tiles(i, item))
        elif item["kind"] == "prop":
            obstacles.append(prop(i, item, name))
        elif item["kind"] == "rivals":
            obstacles.append(rivals(i, item))
    children.append({"name": "Obstacles", "children": obstacles})
    if level.get("judge"):
        children.append(judge(name, level["length"] - 12, level["judge"]))
        children.append(relay("JudgeGate", (0, 0, level["length"] - 16), (9, 3, 0.4), [
            {"target": {"ref": name + "/Course/Judge"}, "component": "WomanBigController", "method": "EndTrigger"}]))
    children.append(boss(level, name, length))
    # The finish arch stands behind the boss, in the picture of the meeting, and fires its
    # confetti when the boss is beaten.
    children.append({"name": "FinishGate", "transform": sg.tf((0, 0, length + 10)), "instance": "Props/FinishArch"})
    children.append(sg.framing_zone("MeetFraming", length - MEET_FRAMING_AHEAD, MEET_FRAMING, 1.5))
    return children


def boss_level_asset(level, config):
    reaction.refuse_unfair_battle(level)
    name = "Lv%d" % level["number"]
    stack_items = [item for item in level["items"] if item["kind"] in STACK_KINDS]
    asset = sg.level_asset(dict(level, towerCubes=1, items=stack_items), config)
    root = asset["template"]
    by_name = {c["name"]: c for c in root["children"]}
    squad = boss_squad(level, name)
    course = {"name": "Course", "children": boss_course(level, name, config)}
    root["children"] = [squad if c["name"] == "Squad" else course if c["name"] == "Course" else c
                        for c in root["children"]]
    registry = next(c for c in by_name["Battle"]["components"] if c["type"] == "ObjectManager")
    registry["enemyObject"] = {"ref": name + "/Course/BossArea/Boss"}
    registry["collectibleObject"] = {"template": "Stack/Pickup"}
    registry["angryParticle"] = {"ref": name + "/Squad/King/Angry"}
    registry["punchParticle"] = {"ref": name + "/Course/BossArea/PunchBurst"}
    registry["scoreObject"] = {"ref": name + "/Squad/King/Power"}
    registry.pop("finishObject", None)
    registry.pop("finishPosTransform", None)
    # The lens under the chasing rig carries the shake, so a shake never fights the chase.
    rig = next(c for c in root["children"] if c["name"] == "BattleCamera")
    lens_components = [c for c in rig["components"] if c["type"] == "Camera"]
    rig["components"] = [c for c in rig["components"] if c["type"] != "Camera"]
    rig["children"] = [{"name": "Lens", "tag": "MainCamera", "components": lens_components + [
        {"type": "CamShake", "randomize": True,
         "camShakeX": [[0, 0], [0.15, 0.35], [0.3, -0.25], [0.5, 0]],
         "camShakeY": [[0, 0], [0.1, 0.3], [0.25, -0.3], [0.5, 0]],
         "camShakeZ": [[0, 0], [0.2, 0.2], [0.5, 0]]}]}]
    rig.pop("tag", None)
    if any(item["kind"] == "house" for item in level["items"]):
        ui = next(c for c in root["children"] if c["name"] == "BattleUI")
        ui["children"].append(house_rings())
    return asset


def outputs(config):
    check_meet_framing(MEET_FRAMING)
    yield sg.ASSETS / "Stack" / "KingAnim.json", king_controller()
    yield sg.ASSETS / "Stack" / "BossAnim.json", boss_controller()
    yield sg.ASSETS / "Stack" / "KingDeath.json", {"record": "Material", "fields": {"name": "KingDeath", "color": [0.35, 0.35, 0.38, 1]}}
    yield sg.ASSETS / "Stack" / "Block.json", block_template()
    yield sg.ASSETS / "Stack" / "Wall.json", wall_template()
    yield sg.ASSETS / "Stack" / "Angry.json", angry_template()
    yield sg.ASSETS / "Stack" / "Punch.json", punch_template()
    yield sg.ASSETS / "Stack" / "WomanAnim.json", woman_controller()
    for level in config.get("bossLevels", []):
        yield sg.ASSETS / "Levels" / ("Lv%d.json" % level["number"]), boss_level_asset(level, config)
