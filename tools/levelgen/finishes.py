"""Finish sections of the runner courses: what a course ends in instead of a plain finish line.

A course entry in courses.json may carry one of:
  "x1x2": {"ufos": n, "laneEnd": z, "targets": [[x, y, z], ...], "spearAt": d}
      The multiplier finish; the runner takes a spear at d metres and throws it at the finish. The runner's finish volume starts the flock, which flies a lane
      18 units wide and 10 high on the world's z axis from z 80 (so the course must end before
      that, heading along +z at x 0). Targets are placed at lane coordinates, labelled in order.
  "duel": {"opponent": k, "countDown": s, "pace": p}
      The hand-sign duel: the runner runs on through the finish gate and stops a few metres past
      it (the course must go on about 20 m beyond the finish), facing the opponent, with two
      hands for the finger sequence behind it. countDown: seconds given to choose (default 6).
      pace: how much faster than the standard opponent this one is (default 1; 1.5 shows its
      sign, runs the countdown and swings the timing bar's needle in two thirds of the time).
"""
import math

UFO_START_Z = 80
UFO_SPACING = 12
LANE_HALF_WIDTH = 9
SPEAR_FLIGHT = 1.2  # seconds the thrown spear flies alone before the flock takes off
TARGET_COLORS = [[0.98, 0.85, 0.25, 1], [0.98, 0.6, 0.25, 1], [0.95, 0.35, 0.35, 1], [0.75, 0.35, 0.95, 1]]
SKIN = [0.96, 0.78, 0.62, 1]


def r(x): return round(x, 3)
def vec(v): return [r(x) for x in v]


def obj(name, position=(0, 0, 0), rotation=(0, 0, 0), scale=None, components=None, children=None, **extra):
    o = {"name": name, "transform": {"position": vec(position), "rotation": vec(rotation)}}
    if scale is not None: o["transform"]["scale"] = vec(scale)
    if components: o["components"] = components
    if children: o["children"] = children
    o.update(extra)
    return o


def mesh(name, kind, position, scale, color, rotation=(0, 0, 0)):
    return obj(name, position, rotation, scale,
               [{"type": "MeshRenderer", "mesh": kind, "inlineMaterials": [{"color": color}]}])


def aim(from_pos, at):
    """Pitch and yaw (degrees) of a pose that looks from a point at another."""
    d = [at[i] - from_pos[i] for i in range(3)]
    return [math.degrees(math.atan2(-d[1], math.hypot(d[0], d[2]))), math.degrees(math.atan2(d[0], d[2])), 0]


def finish_calls(doc, calls, moved_to=None):
    """Points the course's finish volume at the section's start operation; moved_to, a
    (position, yaw) on the course, stands the volume there instead of at the finish gate."""
    for child in doc["template"]["children"]:
        if child["name"] != "Course": continue
        for trig in child["children"]:
            if trig["name"] == "Finish":
                for c in trig["components"]:
                    if c["type"] == "TriggerRelay": c["onEnter"] = calls
                if moved_to:
                    height = trig["transform"]["position"][1]
                    trig["transform"] = {"position": vec([moved_to[0][0], height, moved_to[0][2]]),
                                         "rotation": vec([0, moved_to[1], 0])}


# The flock's pace, in units per physics step (50 a second): 20 m/s down the lane and 15 m/s
# sideways at full deflection, so targets 35 m apart come 1.75 s apart and a new player can
# swing from one side of the lane to the other between them.
FORWARD_STEP, SIDE_STEP = 0.4, 0.3
# The chase camera rides close behind and above the UFO it follows (the next one back, 12 m
# behind, stays out of view below it), looking nearly level so the targets ahead stand clear of
# the banners across the top half.
CHASE_OFFSET, CHASE_PITCH = (0, 4.5, 13), 6


def ufo(i):
    # The body sits at lane height 0; the saucer is drawn a unit above it, clear of the ground.
    return obj("Ufo%d" % (i + 1), (0, 0, UFO_START_Z + UFO_SPACING * i), components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 1},
        {"type": "SphereCollider", "isTrigger": True, "radius": 1.6, "center": [0, 1, 0]},
        {"type": "SphereCollider", "radius": 0.9, "center": [0, 1, 0]},
        {"type": "UFOCollisionChecker"}], children=[
        mesh("Saucer", "Sphere", (0, 1, 0), (3.4, 0.75, 3.4), [0.62, 0.68, 0.78, 1]),
        mesh("Rim", "Cylinder", (0, 0.95, 0), (3.0, 0.06, 3.0), [0.35, 0.4, 0.5, 1]),
        mesh("Dome", "Sphere", (0, 1.4, 0), (1.5, 1.1, 1.5), [0.45, 0.9, 0.95, 1]),
        mesh("Light", "Sphere", (0, 0.65, 0), (0.8, 0.3, 0.8), [1, 0.95, 0.5, 1])])


TARGET_SIZE = 4.4
DASH_SPACING = 15
LANE_GROUND_Y = -0.35  # top at -0.25: over the course's field (top -0.3), under its road (top 0)


def target(k, x, y, z):
    color = TARGET_COLORS[min((k - 1) * len(TARGET_COLORS) // 12, len(TARGET_COLORS) - 1)]
    size = TARGET_SIZE
    return obj("Target%d" % k, (x, y + 1, z), tag="Breakable", layer="Breakable", components=[
        {"type": "BoxCollider", "size": [size, size, 1]}, {"type": "X1X2Target"}], children=[
        mesh("Block", "Box", (0, 0, 0), (size, size, 1), color),
        obj("Label", (0, 0, -0.6), components=[
            {"type": "Text3D", "text": "X%d" % k, "fontSize": 1.9, "color": [0.16, 0.18, 0.24, 1], "font": "Bold"}])])


def x1x2(level, doc, theme, sample):
    spec = level["x1x2"]
    root = "Lv%d/X1X2" % level["number"]
    lane_end = spec["laneEnd"]
    start, length = UFO_START_Z - 25, lane_end + 60 - (UFO_START_Z - 25)
    ground = [c * 0.85 for c in theme["ground"][:3]] + [1]
    # Solid, so UFOs that drop out land on it; the drawn surface is a child sized by its scale.
    # Its top stands just above the course's field, which would otherwise cover the lane as far
    # as the field reaches (a blank band to the chase camera as the flight begins).
    scenery = [obj("LaneGround", (0, LANE_GROUND_Y, start + length / 2),
                   components=[{"type": "BoxCollider", "size": [60, 0.2, length]}],
                   children=[mesh("Surface", "Box", (0, 0, 0), (60, 0.2, length), ground)])]
    for side in (-1, 1):
        scenery.append(mesh("LaneEdge", "Box", (side * (LANE_HALF_WIDTH + 1.2), 0, start + length / 2),
                            (0.4, 0.3, length), theme["curb"]))
    # Dashes down the lane: they stream past the flock, so its speed and the ground's depth read.
    dash = [c * 0.75 for c in ground[:3]] + [1]
    for k in range(int(length // DASH_SPACING)):
        for x in (-LANE_HALF_WIDTH / 2, LANE_HALF_WIDTH / 2):
            scenery.append(mesh("LaneDash", "Box", (x, LANE_GROUND_Y + 0.11, start + (k + 0.5) * DASH_SPACING),
                                (0.5, 0.02, 4), dash))
    stick = obj("Stick", active=False, components=[
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.62], "sizeDelta": [0, 0]},
        {"type": "Image", "color": [1, 1, 1, 0]},
        {"type": "Joystick", "background": {"ref": root + "/Canvas/Stick/Base"},
         "handle": {"ref": root + "/Canvas/Stick/Base/Knob"}, "handleRange": 110, "takesHeldFinger": True}], children=[
        obj("Base", components=[{"type": "RectTransform", "sizeDelta": [280, 280]},
                                {"type": "Image", "sprite": "Circle", "color": [1, 1, 1, 0.3]}], children=[
            obj("Knob", components=[{"type": "RectTransform", "sizeDelta": [130, 130]},
                                    {"type": "Image", "sprite": "Knob", "color": [1, 1, 1, 0.85]}])])])
    section = obj("X1X2", components=[{
        "type": "X1X2GameController", "_UFOSHolder": {"ref": root + "/Ufos"},
        "_stillCamHolder": {"ref": root + "/Chase"}, "joystick": {"ref": root + "/Canvas/Stick"},
        "laneEnd": lane_end, "forwardStep": FORWARD_STEP, "sideStep": SIDE_STEP}], children=[
        obj("Ufos", children=[ufo(i) for i in range(spec["ufos"])]),
        obj("Targets", children=[target(k + 1, *t) for k, t in enumerate(spec["targets"])]),
        obj("Lane", children=scenery),
        obj("Chase", (0, CHASE_OFFSET[1], UFO_START_Z - CHASE_OFFSET[2]), active=False, components=[
            {"type": "SmoothUFOFollower", "Offset": list(CHASE_OFFSET)}], children=[
            obj("ChaseCam", rotation=(CHASE_PITCH, 0, 0), tag="MainCamera", components=[
                {"type": "Camera", "fieldOfView": 62, "nearClipPlane": 0.3, "farClipPlane": 260,
                 "backgroundColor": theme["sky"]}])]),
        obj("Canvas", components=[{"type": "Canvas", "referenceResolution": [1080, 1920],
                                   "matchWidthOrHeight": 0.5, "sortOrder": 5}], children=[stick])])
    # At the finish line the runner stops and throws the spear it carries down the lane; the
    # flock takes off a moment later.
    section["children"].append(obj("SpearThrow", components=[
        {"type": "EventingScript", "eventing": {"releaseX1X2Arrow": True, "changeSplineSpeed": True, "splineSpeed": 0}}]))
    section["components"].append({"type": "TimelinePlayer", "playOnAwake": False, "timeline": {
        "duration": SPEAR_FLIGHT + 0.1, "markers": [
            {"time": 0.02, "method": "ExecuteEvents", "target": "SpearThrow"},
            {"time": SPEAR_FLIGHT, "method": "StartX1X2Game", "target": ""}]}})
    doc["template"]["children"].append(section)
    if "spearAt" in spec: doc["template"]["children"].append(spear_pickup("Lv%d" % level["number"], spec["spearAt"], sample))
    finish_calls(doc, [{"target": {"ref": root}, "component": "TimelinePlayer", "method": "Play"}])


def spear_pickup(level_root, at, sample):
    """A spear standing on the course: the runner takes it and carries it to the finish."""
    pos, yaw = sample(at)
    me = level_root + "/SpearPickup"
    return obj("SpearPickup", pos, (0, yaw, 0), components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [2.9, 2.5, 0.6], "center": [0, 1.25, 0]},
        {"type": "TriggerRelay", "tag": "Player", "once": True, "onEnter": [
            {"component": "ZuvoPlayerController", "method": "TakeSpear"},
            {"target": {"ref": me + "/Look"}, "component": "DeactivateMe", "method": "DeactivateMeProc", "argument": 0}]}],
        children=[obj("Look", components=[{"type": "DeactivateMe"}], children=[
            mesh("Shaft", "Cylinder", (0, 1.1, 0), (0.07, 1.1, 0.07), [0.62, 0.42, 0.22, 1]),
            mesh("Tip", "Box", (0, 2.3, 0), (0.16, 0.3, 0.16), [0.85, 0.85, 0.9, 1], (0, 45, 0)),
            mesh("Stand", "Cylinder", (0, 0.05, 0), (0.5, 0.05, 0.5), [0.4, 0.4, 0.45, 1])])])


def hand(name, position, yaw):
    fingers = [obj("F%d" % i, (-0.48 + 0.24 * i, 0.55, 0), children=[
        mesh("Bone", "Box", (0, 0.38, 0), (0.18, 0.76 if i else 0.5, 0.18), SKIN)]) for i in range(5)]
    return obj(name, position, (0, yaw, 0), children=[mesh("Palm", "Box", (0, 0, 0), (1.3, 1.1, 0.35), SKIN)] + fingers)


# The duel stands this far past the finish gate, so no view of it looks through the gate.
DUEL_LINE = 9
FIGHTERS_APART = 4.6
SIGNS = ("Rock", "Paper", "Scissors")
OPPONENT_FILE = "Meshes/Opponent.glb"
# Where the opponent holds up its hand, and how it is turned (as the character file places it).
HAND_AT, HAND_TURN = (0.62, 1.95, 0.25), (0, 0, -10)
# Seconds the opponent shows its sign at a round's start: long enough for a player seeing the
# duel for the first time to look up from the buttons, take in an unfamiliar hand and look back.
TELL_TIME = 1.8
# The player's view in a round: behind the runner's left shoulder, past the gate, both fighters
# whole between the duel's top bars and its buttons, each facing the other across the screen.
ROUND_VIEW = {"back": 7.0, "side": -4.4, "height": 2.9, "look": (2.4, 2.2)}
# Between blows: the same side, drawn back a little (the glide there and back is short).
WIDE_VIEW = {"back": 7.8, "side": -4.9, "height": 3.3, "look": (2.4, 2.0)}
# The sign bubble beside the opponent (its right: the side away from the runner on screen).
ICON_AT, ICON_RADIUS = (1.3, 1.2, -0.2), 0.65


def duel_view(sample, offset, at, view):
    """A pose (position, rotation) `back` metres behind the runner's spot, `side` to its right."""
    behind, _ = sample(at - view["back"])
    _, yaw = sample(at)
    pos = offset(behind, yaw, view["side"])
    pos = [pos[0], view["height"], pos[2]]
    ahead, _ = sample(at + view["look"][0])
    return pos, aim(pos, [ahead[0], view["look"][1], ahead[2]])


def sign_icon(position, camera):
    """A bubble beside the opponent that shows the sign it throws as a big hand, turned to the
    round's view; the word under it names the sign."""
    glyphs = [obj("Icon" + sign, (0, -0.42, 0.06), scale=(1.15, 1.15, 1.15), active=False,
                  components=[{"type": "MeshRenderer", "mesh": OPPONENT_FILE + "#Hand" + sign}]) for sign in SIGNS]
    return obj("SignIcon", position, aim(position, camera), active=False, children=[
        mesh("Rim", "Cylinder", (0, 0, -0.02), (ICON_RADIUS * 2 + 0.12, 0.02, ICON_RADIUS * 2 + 0.12),
             [0.85, 0.3, 0.32, 1], (90, 0, 0)),
        mesh("Disc", "Cylinder", (0, 0, 0), (ICON_RADIUS * 2, 0.02, ICON_RADIUS * 2), [1, 1, 1, 1], (90, 0, 0))]
        + glyphs + [obj("Sign", (0, -ICON_RADIUS - 0.3, 0), components=[
            {"type": "Text3D", "text": "", "fontSize": 0.42, "facesCamera": True, "font": "Bold",
             "color": [0.16, 0.18, 0.24, 1]}])])


def duel(level, doc, sample, offset):
    spec = level["duel"]
    name = "Lv%d" % level["number"]
    root = name + "/Duel"
    at = level["finish"] + DUEL_LINE - 0.8  # where the runner stops, just inside the duel's volume
    runner, yaw = sample(at)
    foe, foe_yaw = sample(at + FIGHTERS_APART)
    final_pos, final_rot = duel_view(sample, offset, at, ROUND_VIEW)
    normal_pos, normal_rot = duel_view(sample, offset, at, WIDE_VIEW)
    # The opponent faces the runner, so its right is the view's left.
    icon = offset(foe, foe_yaw, -ICON_AT[0])
    icon = [icon[0] + math.sin(math.radians(foe_yaw)) * ICON_AT[2], ICON_AT[1],
            icon[2] + math.cos(math.radians(foe_yaw)) * ICON_AT[2]]
    pace = spec.get("pace", 1)
    opponent = obj("Opponent", foe, (0, foe_yaw + 180, 0), components=[
        {"type": "SkinnedMeshRenderer", "mesh": OPPONENT_FILE + "#Body"},
        {"type": "Animator", "controller": {"asset": "Anim/Opponent"}}], children=[
        obj("Body", (0, 1, 0), scale=(0.8, 1, 0.8)), obj("Head", (0, 2.25, 0), scale=(0.6, 0.6, 0.6))]
        + [obj("Hand" + sign, HAND_AT, HAND_TURN, active=False,
               components=[{"type": "MeshRenderer", "mesh": OPPONENT_FILE + "#Hand" + sign}]) for sign in SIGNS])
    behind = sample(at + FIGHTERS_APART + 7)[0]
    section = obj("Duel", components=[{"type": "HandPositionChanger"}, {
        "type": "DuelController", "opponentId": spec.get("opponent", 0), "tellTime": round(TELL_TIME / pace, 2),
        "needleSpeed": pace,
        "opponentSignLabel": {"ref": root + "/SignIcon/Sign"}, "playerSignLabel": {"ref": root + "/PlayerSign"},
        "opponent": {"ref": root + "/Opponent"},
        "opponentHands": [{"ref": root + "/Opponent/Hand" + sign} for sign in SIGNS],
        "signIcon": {"ref": root + "/SignIcon"},
        "signIcons": [{"ref": root + "/SignIcon/Icon" + sign} for sign in SIGNS]}], children=[
        opponent,
        sign_icon(icon, final_pos),
        obj("PlayerSign", [runner[0], 2.75, runner[2]], components=[
            {"type": "Text3D", "text": "", "fontSize": 0.42, "facesCamera": True, "font": "Bold",
             "color": [0.4, 0.9, 1, 1]}]),
        obj("Hands", children=[
            hand("Left", offset(behind, yaw, -1.2), yaw + 180),
            hand("Right", offset(behind, yaw, 1.2), yaw + 180)]),
        obj("FinalCam", final_pos, final_rot),
        obj("NormalCam", normal_pos, normal_rot)])
    for h in section["children"][3]["children"]: h["transform"]["position"][1] = 1.2
    doc["template"]["children"].append(section)
    manager = doc["template"]["components"][0]
    manager.update({"countDownTimer": round(spec.get("countDown", 6) / pace, 2),
                    "hands": [{"ref": root + "/Hands/Left"}, {"ref": root + "/Hands/Right"}],
                    "finalCameraPositionHolder": {"ref": root + "/FinalCam"},
                    "normalCameraPositionKeeper": {"ref": root + "/NormalCam"}})
    finish_calls(doc, [{"component": "DuelController", "method": "StartDuel"}], sample(at + 0.8))


# The loot belt: what a belt carries past its three judging gates, by kind: tag, layer, look.
BELT_ITEMS = {
    "polish": ("Oje", "Collectible", [("Bottle", "Cylinder", (0, 0.25, 0), (0.3, 0.25, 0.3), [0.95, 0.3, 0.55, 1]),
                                      ("Cap", "Cylinder", (0, 0.6, 0), (0.16, 0.1, 0.16), [0.15, 0.15, 0.18, 1])]),
    "bracelet": ("Bracelet", "Collectible", [("Ring", "Cylinder", (0, 0.3, 0), (0.55, 0.06, 0.55), None, (90, 0, 0))]),
    "obstacle": ("Obstacle", "Obstacle", [("Block", "Box", (0, 0.3, 0), (0.6, 0.6, 0.6), [0.3, 0.3, 0.34, 1]),
                                          ("Spike", "Capsule", (0, 0.75, 0), (0.18, 0.25, 0.18), [0.85, 0.2, 0.2, 1])]),
    "surprise": ("Suprise", "Collectible", [("Box", "Box", (0, 0.3, 0), (0.6, 0.6, 0.6), [0.55, 0.4, 0.95, 1]),
                                           ("Ribbon", "Box", (0, 0.3, 0), (0.64, 0.64, 0.12), [1, 0.85, 0.3, 1])]),
    "tattoo": ("Tattoo", "Collectible", [("Card", "Box", (0, 0.35, 0), (0.5, 0.6, 0.05), [0.3, 0.8, 0.9, 1])]),
    "crate": ("Breakable", "Breakable", [("Crate", "Box", (0, 0.3, 0), (0.6, 0.6, 0.6), [0.72, 0.5, 0.3, 1])]),
}
JEWEL_COLORS = {"Red": [0.95, 0.25, 0.3, 1], "Blue": [0.3, 0.5, 1, 1], "Green": [0.3, 0.85, 0.45, 1]}
BELT_SPEED = 3
BELT_SPACING = 1.3
BELT_LENGTH = 8.3  # from the first gate's side of the track to the last's
HOLDER_LISTS = {"Oje": "ojes", "Bracelet": "bracelets", "Obstacle": "obstacles", "Suprise": "suprizes", "Tattoo": "tattoos"}


def belt_item(k, kind, last, jewel):
    tag, layer, looks = BELT_ITEMS[kind]
    parts = [mesh(n, shape_, p, sc, c if c else JEWEL_COLORS[jewel], *rot) for n, shape_, p, sc, c, *rot in looks]
    components = [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                  {"type": "BoxCollider", "size": [0.6, 0.8, 0.6], "center": [0, 0.4, 0]},
                  {"type": "MoveCollectibles", "move": True, "speed": BELT_SPEED}]
    if last: components.append({"type": "IsFinal", "isFinal": True})
    if kind == "bracelet": components.append({"type": "JewelType", "color": jewel})
    # Lined up behind the belt's start, one after another along the belt.
    # Turned round: a mover slides its object backwards, and the belt runs forwards.
    return obj("Item%d" % (k + 1), (0, 0.25, -(k + 1) * BELT_SPACING), (0, 180, 0), tag=tag, layer=layer,
               components=components, children=parts)


def gate(name, z, kind, label_ref=None, label=None, colors=None, extra=None):
    components = [{"type": "BoxCollider", "isTrigger": True, "size": [1.6, 2, 0.4], "center": [0, 1, 0]},
                  {"type": "TriggerManager", "triggerType": kind}]
    if label_ref: components[1].update({"textLabel3D": {"ref": label_ref}, "textLabel3DMaterials": colors})
    children = [mesh("PostL", "Box", (-0.9, 1.1, 0), (0.15, 2.2, 0.15), [1, 1, 1, 1]),
                mesh("PostR", "Box", (0.9, 1.1, 0), (0.15, 2.2, 0.15), [1, 1, 1, 1]),
                mesh("Top", "Box", (0, 2.25, 0), (1.95, 0.2, 0.2), [0.95, 0.75, 0.3, 1])]
    if label: children.append(label)
    return obj(name, (0, 0, z), components=components + (extra or []), children=children)


def conveyor(level, doc, sample):
    """The loot belt: past the finish line a belt carries the run's loot through three gates:
    the first flags an obstacle ("ESCAPE!"), the second clears the flag, the last takes each item
    in, and the stage ends when the last item of the line is in. A worker beside the belt
    hammers the crates that pass him."""
    spec = level["conveyor"]
    name = "Lv%d" % level["number"]
    root = name + "/Conveyor"
    # Beyond the end of the course, where the runner comes to a stop.
    end, yaw = sample(1e9)
    ahead = spec.get("ahead", 4.5)
    pos = [end[0] + math.sin(math.radians(yaw)) * ahead, 0, end[2] + math.cos(math.radians(yaw)) * ahead]
    items = spec["items"]
    jewels = list(JEWEL_COLORS)
    belt_items = [belt_item(k, kind, k == len(items) - 1, jewels[k % 3]) for k, kind in enumerate(items)]
    label = obj("Flag", (0, 2.9, 0), components=[
        {"type": "Text3D", "text": "", "fontSize": 0.45, "facesCamera": True, "font": "Bold", "color": [1, 1, 1, 1]}])
    belt_root = root + "/Belt"
    holder = {"type": "CollectibleHolder"}
    for k, kind in enumerate(items):
        tag = BELT_ITEMS[kind][0]
        if tag in HOLDER_LISTS: holder.setdefault(HOLDER_LISTS[tag], []).append({"ref": belt_root + "/Items/Item%d" % (k + 1)})
    worker_clip = {"asset": "Anim/LineWorker"}
    belt = obj("Belt", (0, 0, 0), (0, 90, 0), components=[holder], children=[
        mesh("Band", "Box", (0, 0.1, BELT_LENGTH / 2 - 2), (1.4, 0.2, BELT_LENGTH + 8), [0.2, 0.22, 0.26, 1]),
        obj("Items", active=False, children=belt_items),
        gate("InGate", 0.8, "Input", belt_root + "/OutGate/Flag", None, [[1, 1, 1, 1], [1, 0.3, 0.3, 1]], [
            {"type": "MagnetDoorParticle", "particle": {"ref": belt_root + "/InGate/Sparks"}}]),
        # The flag the first gate raises hangs over the middle one, in the middle of the view.
        gate("OutGate", BELT_LENGTH / 2, "Output", label=label),
        gate("LastGate", BELT_LENGTH, "Last"),
        obj("Worker", (1.5, 0, BELT_LENGTH - 1.5), (0, -90, 0), components=[
            # Reaches over the belt in front of him.
            {"type": "BoxCollider", "isTrigger": True, "size": [0.8, 2, 1.2], "center": [0, 1, 1.5]},
            {"type": "Animator", "controller": worker_clip}, {"type": "LineWorker"},
            {"type": "TriggerRelay", "tag": "Breakable", "once": False, "onEnter": [
                {"target": {"ref": belt_root + "/Worker"}, "component": "LineWorker", "method": "Tap"}]}], children=[
            mesh("Body", "Capsule", (0, 0.9, 0), (0.6, 0.9, 0.6), [0.95, 0.6, 0.2, 1]),
            mesh("Head", "Sphere", (0, 2, 0), (0.45, 0.45, 0.45), SKIN),
            mesh("Helmet", "Sphere", (0, 2.15, 0), (0.5, 0.3, 0.5), [1, 0.85, 0.1, 1]),
            obj("Hammer", (-0.45, 1.3, 0), children=[
                mesh("Handle", "Box", (0, 0.35, 0), (0.08, 0.7, 0.08), [0.55, 0.35, 0.2, 1]),
                mesh("Head", "Box", (0, 0.75, 0), (0.3, 0.2, 0.2), [0.4, 0.4, 0.45, 1])])])])
    # The belt crosses the track ahead of where the runner stops, from its left to its right.
    left = [pos[0] - math.cos(math.radians(yaw)) * 4.5, 0, pos[2] + math.sin(math.radians(yaw)) * 4.5]
    section = obj("Conveyor", left, (0, yaw, 0), children=[belt])
    belt["children"][2]["children"].append(obj("Sparks", (0, 1.2, 0), components=[
        {"type": "ParticleEffect", "loop": True, "startColor": [0.6, 0.9, 1, 1], "startSize": 0.12, "startLifetime": 0.6,
         "startSpeed": 2, "gravityModifier": 0.2, "emissionRate": 25, "coneAngle": 40}]))
    section["components"] = [{"type": "ActivateObject", "objects": [{"ref": belt_root + "/Items"}]}]
    doc["template"]["children"].append(section)
    finish_calls(doc, [{"component": "ZuvoPlayerController", "method": "PlayerEndedSuccess"},
                       {"target": {"ref": root}, "component": "ActivateObject", "method": "ActivateObjects"}])


LINE_WORKER_ANIM = {"record": "AnimatorController", "fields": {
    "parameters": [{"name": "On", "kind": "Trigger"}],
    "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "Hit", "clip": "Hit", "loop": "Once"}],
                "transitions": [{"from": "AnyState", "to": "Hit", "canTransitionToSelf": True,
                                 "conditions": [{"parameter": "On", "mode": "If"}]}]}],
    "clips": [{"name": "Hit", "length": 0.5, "curves": [{"path": "Hammer", "property": "Rotation",
                                                           "keys": [[0, 0, 0, 0], [0.15, 0, 0, 70], [0.5, 0, 0, 0]]}]}]}}


# The duel opponent breathes while it waits: its character file's own idle sway.
OPPONENT_ANIM = {"record": "AnimatorController", "fields": {
    "parameters": [],
    "layers": [{"name": "Base", "defaultState": "Idle",
                "states": [{"name": "Idle", "clip": OPPONENT_FILE + "#Idle"}], "transitions": []}]}}


def assets():
    """Assets the finishes share, by path under content/assets."""
    return {"Anim/LineWorker.json": LINE_WORKER_ANIM, "Anim/Opponent.json": OPPONENT_ANIM}


def apply(level, doc, config, sample, offset):
    """Adds the level's finish section, if it has one, to the level asset doc."""
    theme = config["themes"][level["theme"]]
    if "x1x2" in level: x1x2(level, doc, theme, sample)
    if "duel" in level: duel(level, doc, sample, offset)
    if "conveyor" in level: conveyor(level, doc, sample)
