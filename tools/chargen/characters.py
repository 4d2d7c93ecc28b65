"""The game's characters: rounded, colourful, low-poly, each on the rig content already animates.

Shapes are placed on a joint's rest frame (`on`), so a part sits where today's primitive piece
sits and turns with the same bone. Sizes are metres in the root object's frame.
"""
import math

import clips
import mathx as m
import rigs
import shapes as s
from character import Character, blend, rigid
from shapes import Place

WHITE = (0.96, 0.96, 0.98)
INK = (0.1, 0.1, 0.14)
CHEEK = (1.0, 0.55, 0.5)


def on(rig, joint, at=(0, 0, 0), turn=(0, 0, 0)):
    return Place(at, turn).then(rig.frame(joint))


def shade(color, k):
    return tuple(min(1.0, c * k) for c in color[:3])


def add_clips(ch, controller):
    """The controller's states as the file's animations; curve paths name the joints."""
    def node_of(path):
        name = path.rsplit("/", 1)[-1]
        if name not in ch.rig.by_name and name not in [p.node for p in ch.pieces]:
            raise SystemExit("chargen: %s animates %s, which %s does not have" % (controller, path, ch.file))
        return name
    for name, channels in clips.animations(clips.load_controller(controller), node_of):
        ch.animations.append((name, channels))


def face(mesh, frame, weigh, center, radius, eye=INK, brows=None, mouth=INK, cheeks=True, front=1,
         frown=False):
    """Eyes, smile (or frown), cheeks and brows on a round head centred at `center` (in frame),
    facing +z (front 1) or -z (front -1). Few rows each: at phone size they are dots."""
    cx, cy, cz = center
    z = cz + front * radius * 0.9
    for side in (-1, 1):
        s.blob(mesh, (radius * 0.14, radius * 0.2, radius * 0.1),
               Place((cx + side * radius * 0.36, cy + radius * 0.12, z)).then(frame), eye, weigh, 6, 4)
        if cheeks:
            s.blob(mesh, (radius * 0.15, radius * 0.09, radius * 0.05),
                   Place((cx + side * radius * 0.55, cy - radius * 0.18, cz + front * radius * 0.8)).then(frame),
                   CHEEK, weigh, 6, 3)
        if brows:
            s.blob(mesh, (radius * 0.22, radius * 0.06, radius * 0.06),
                   Place((cx + side * radius * 0.36, cy + radius * 0.42, cz + front * radius * 0.86),
                         (0, 0, -side * 18 * front)).then(frame), brows, weigh, 6, 3)
    arc = [(-0.16, -0.38), (0.0, -0.31), (0.16, -0.38)] if frown else [(-0.16, -0.27), (0.0, -0.35), (0.16, -0.27)]
    for k, (x, y) in enumerate(arc):
        s.blob(mesh, (radius * (0.1 if k == 1 else 0.07), radius * 0.045, radius * 0.04),
               Place((cx + x * radius, cy + y * radius, cz + front * radius * 0.93),
                     (0, 0, (x / 0.16) * (-25 if frown else 25) * front)).then(frame), mouth, weigh, 6, 3)


def add_idle(ch, length, curves):
    """An "Idle" clip for an animator whose Idle state plays nothing today, so the character
    breathes while it waits. curves: (joint, property, keys) written as content writes them."""
    records = [{"path": j, "property": p, "keys": k} for j, p, k in curves]
    ch.animations.append(("Idle", [clips.channel(c, c["path"], length) for c in records]))


def rest(rig, joint, prop):
    """A joint's rest position or Euler rotation, so an idle sways about where content put it."""
    tf = rig.by_name[joint]
    return list(tf.t) if prop == "Position" else list(tf.euler)


def sway(rig, joint, prop, length, delta):
    a = rest(rig, joint, prop)
    b = [a[i] + delta[i] for i in range(3)]
    return (joint, prop, [[0] + a, [length / 2] + b, [length] + a])


# The runner ---------------------------------------------------------------------------------------

RUNNER_JOINTS = ["Body", "Body/Hips", "Body/Hips/Spine", "Body/Hips/Spine/Head",
                 "Body/Hips/Spine/ArmL", "Body/Hips/Spine/ArmL/HandL",
                 "Body/Hips/Spine/ArmR", "Body/Hips/Spine/ArmR/HandR",
                 "Body/Hips/LegL", "Body/Hips/LegR"]
SHIRT, PANTS, SKIN = (0.2, 0.62, 0.98), (0.26, 0.24, 0.52), (1.0, 0.8, 0.64)
HAIR, SHOE, GOLD = (0.36, 0.22, 0.12), (0.98, 0.36, 0.3), (1.0, 0.8, 0.22)


def runner():
    rig = rigs.load(("template", "ZuvoPlayer.json", "ZuvoPlayer/Mover/Character"), RUNNER_JOINTS)
    ch = Character("Runner.glb", rig, "ZuvoPlayer.json (Character)", "Character")
    b = ch.body("Body")
    W = lambda j: rigid(rig, j)
    s.blob(b, (0.23, 0.14, 0.15), on(rig, "Hips", (0, -0.01, 0)), PANTS, W("Hips"), 12, 6, power=3)
    s.blob(b, (0.24, 0.035, 0.158), on(rig, "Hips", (0, 0.1, 0)), GOLD, W("Hips"), 12, 4, power=3)
    s.blob(b, (0.25, 0.29, 0.155), on(rig, "Spine", (0, 0.29, 0)), SHIRT, W("Spine"), 12, 8, power=2.6, taper=-0.12)
    s.prism(b, 10, 0.065, 0.03, on(rig, "Spine", (0, 0.36, 0.15), (90, 0, 0)), GOLD, W("Spine"))
    s.limb(b, (0, -0.06, 0), (0, 0.08, 0), 0.065, SKIN, W("Head"), segments=8, rings=2, frame=rig.frame("Head"))
    s.blob(b, (0.2, 0.205, 0.19), on(rig, "Head", (0, 0.23, 0)), SKIN, W("Head"), 14, 10)
    s.blob(b, (0.212, 0.13, 0.2), on(rig, "Head", (0, 0.315, -0.02), (-8, 0, 0)), HAIR, W("Head"), 14, 7)
    s.blob(b, (0.195, 0.17, 0.13), on(rig, "Head", (0, 0.22, -0.085)), HAIR, W("Head"), 12, 7)
    s.blob(b, (0.07, 0.05, 0.09), on(rig, "Head", (0.07, 0.41, 0.08), (30, 0, -20)), HAIR, W("Head"), 8, 4)
    for side in (-1, 1):
        s.blob(b, (0.035, 0.05, 0.03), on(rig, "Head", (side * 0.2, 0.22, 0)), SKIN, W("Head"), 8, 4)
    face(b, rig.frame("Head"), W("Head"), (0, 0.23, 0), 0.2)
    for side, arm, hand, leg in ((-1, "ArmL", "HandL", "LegL"), (1, "ArmR", "HandR", "LegR")):
        s.limb(b, (0, 0.0, 0), (0, -0.14, 0), 0.088, SHIRT, W(arm), 0.078, 10, 4, frame=rig.frame(arm))
        s.limb(b, (0, -0.15, 0), (0, -0.42, 0), 0.055, SKIN, W(arm), segments=8, rings=4, frame=rig.frame(arm))
        s.blob(b, (0.07, 0.078, 0.066), on(rig, hand, (0, -0.01, 0)), SKIN, W(hand), 8, 6)
        s.limb(b, (0, -0.03, 0), (0, -0.74, 0), 0.095, PANTS, W(leg), 0.08, 10, 4, frame=rig.frame(leg))
        s.blob(b, (0.092, 0.068, 0.155), on(rig, leg, (0, -0.815, 0.05)), SHOE, W(leg), 10, 6, power=3)
        s.blob(b, (0.094, 0.022, 0.158), on(rig, leg, (0, -0.875, 0.05)), WHITE, W(leg), 10, 4, power=4)
    add_clips(ch, "Anim/RunnerController.json")
    return ch


# The zombie ---------------------------------------------------------------------------------------

ZOMBIE_JOINTS = ["Rig", "Rig/Pelvis", "Rig/Pelvis/Chest", "Rig/Pelvis/Chest/Head",
                 "Rig/Pelvis/Chest/UpArmL", "Rig/Pelvis/Chest/UpArmL/LowArmL",
                 "Rig/Pelvis/Chest/UpArmR", "Rig/Pelvis/Chest/UpArmR/LowArmR",
                 "Rig/Pelvis/LegL", "Rig/Pelvis/LegR"]
# Skin and shirt of each of the three looks, then the one shown while hit.
ZOMBIE_LOOKS = [("Body", (0.45, 0.62, 0.38), (0.42, 0.30, 0.55)),
                ("BodySkin1", (0.52, 0.58, 0.42), (0.60, 0.35, 0.25)),
                ("BodySkin2", (0.40, 0.55, 0.50), (0.30, 0.42, 0.60)),
                ("BodyHit", (0.50, 0.55, 0.38), (0.55, 0.05, 0.06))]
TROUSERS, BLOOD, CLAW = (0.4, 0.35, 0.32), (0.6, 0.06, 0.08), (0.9, 0.88, 0.72)
HEAD_UP = 0.16  # the head piece's centre above its bone, as the skin pieces wear it


def zombie_head(mesh, frame, weigh, skin):
    s.blob(mesh, (0.185, 0.19, 0.175), Place((0, 0, 0)).then(frame), skin, weigh, 10, 7)
    s.blob(mesh, (0.16, 0.05, 0.07), Place((0, 0.075, 0.125), (-10, 0, 0)).then(frame), shade(skin, 0.7), weigh, 8, 3)
    for side in (-1, 1):
        s.blob(mesh, (0.045, 0.038, 0.02), Place((side * 0.068, 0.03, 0.168)).then(frame), (1.0, 0.92, 0.3),
               weigh, 6, 3)
        s.box(mesh, (0.02, 0.02, 0.01), Place((side * 0.064, 0.027, 0.188)).then(frame), (0.7, 0.05, 0.05), weigh)
        s.box(mesh, (0.09, 0.024, 0.03), Place((side * 0.07, 0.09, 0.165), (0, 0, side * 24)).then(frame),
              shade(skin, 0.4), weigh)
        s.prism(mesh, 3, 0.02, 0.05, Place((side * 0.028, -0.085, 0.18), (180, 0, 0)).then(frame), WHITE, weigh,
                radius_top=0)
    s.blob(mesh, (0.078, 0.048, 0.03), Place((0, -0.09, 0.158)).then(frame), (0.28, 0.04, 0.07), weigh, 8, 3)
    for x, z, lean in ((-0.06, 0.02, -25), (0.03, -0.04, 15), (0.08, 0.05, 30)):
        s.prism(mesh, 3, 0.035, 0.12, Place((x, 0.2, z), (0, 0, lean)).then(frame), (0.2, 0.2, 0.17), weigh,
                radius_top=0)


def zombie_upper_arm(mesh, frame, weigh, skin, shirt):
    s.limb(mesh, (0, 0.0, 0), (0, -0.1, 0), 0.08, shirt, weigh, 0.075, 6, 2, frame)
    for k in range(2):
        s.prism(mesh, 3, 0.035, 0.07, Place((0.05 * (2 * k - 1), -0.16, 0.04), (180, 0, 0)).then(frame), shirt,
                weigh, radius_top=0)
    s.limb(mesh, (0, -0.1, 0), (0, -0.3, 0), 0.058, skin, weigh, 0.054, 6, 2, frame)


def zombie_lower_arm(mesh, frame, weigh, skin):
    s.limb(mesh, (0, -0.02, 0), (0, -0.26, 0), 0.053, skin, weigh, 0.048, 6, 2, frame)
    s.blob(mesh, (0.07, 0.064, 0.05), Place((0, -0.33, 0)).then(frame), skin, weigh, 6, 4)
    for x in (-0.036, 0, 0.036):
        s.prism(mesh, 3, 0.017, 0.06, Place((x, -0.405, 0.01), (180, 0, 0)).then(frame), CLAW, weigh, radius_top=0)


def zombie_body(ch, name, skin, shirt):
    rig = ch.rig
    b = ch.body(name)
    W = lambda j: rigid(rig, j)
    s.blob(b, (0.22, 0.13, 0.14), on(rig, "Pelvis"), TROUSERS, W("Pelvis"), 8, 5, power=3)
    s.blob(b, (0.25, 0.28, 0.15), on(rig, "Chest", (0, 0.3, 0)), shirt, W("Chest"), 8, 6, power=2.6, taper=-0.1)
    for k in range(4):
        s.prism(b, 3, 0.055, 0.09, on(rig, "Chest", (-0.15 + 0.1 * k, 0.03, 0.1 if k % 2 else 0.08), (180, 0, 0)),
                shirt, W("Chest"), radius_top=0)
    s.blob(b, (0.09, 0.07, 0.02), on(rig, "Chest", (0.09, 0.38, 0.145), (0, 0, 20)), shade(shirt, 0.6), W("Chest"), 6, 3)
    s.limb(b, (0, -0.02, 0), (0, 0.06, 0), 0.07, skin, W("Head"), segments=6, rings=2, frame=rig.frame("Head"))
    zombie_head(b, on(rig, "Head", (0, HEAD_UP, 0)), W("Head"), skin)
    for side in "LR":
        zombie_upper_arm(b, rig.frame("UpArm" + side), W("UpArm" + side), skin, shirt)
        zombie_lower_arm(b, rig.frame("LowArm" + side), W("LowArm" + side), skin)
        leg = "Leg" + side
        s.limb(b, (0, -0.03, 0), (0, -0.76, 0), 0.095, TROUSERS, W(leg), 0.08, 6, 2, frame=rig.frame(leg))
        for k in range(2):
            s.prism(b, 3, 0.04, 0.06, on(rig, leg, (0.05 * (2 * k - 1), -0.79, 0.06), (180, 0, 0)), TROUSERS, W(leg),
                    radius_top=0)
        s.blob(b, (0.08, 0.055, 0.13), on(rig, leg, (0, -0.86, 0.04)), shade(skin, 0.8), W(leg), 6, 4, power=2.5)


def zombie():
    rig = rigs.load(("template", "Zombie.json", "Zombie"), ZOMBIE_JOINTS)
    ch = Character("Zombie.glb", rig, "Zombie.json", "Zombie")
    for name, skin, shirt in ZOMBIE_LOOKS:
        zombie_body(ch, name, skin, shirt)
    skin, shirt = ZOMBIE_LOOKS[0][1], ZOMBIE_LOOKS[0][2]
    # Loose pieces have their origin at the piece's centre, as the template's loose objects do,
    # and a raw end where they tore off. They are laid out beside the body only for viewing.
    head = ch.piece("LooseHead", "LooseHead", at=(0.8, 1.6, 0))
    zombie_head(head, Place(), None, skin)
    s.blob(head, (0.08, 0.03, 0.08), Place((0, -0.19, 0)), BLOOD, None, 8, 4)
    for k, side in enumerate("LR"):
        up = ch.piece("LooseUpArm" + side, "LooseUpArm" + side, at=(0.8 + 0.25 * k, 1.0, 0))
        zombie_upper_arm(up, Place((0, 0.15, 0)), None, skin, shirt)
        s.blob(up, (0.06, 0.02, 0.06), Place((0, 0.15, 0)), BLOOD, None, 8, 4)
        low = ch.piece("LooseLowArm" + side, "LooseLowArm" + side, at=(0.8 + 0.25 * k, 0.4, 0))
        zombie_lower_arm(low, Place((0, 0.15, 0)), None, skin)
        s.blob(low, (0.05, 0.02, 0.05), Place((0, 0.14, 0)), BLOOD, None, 8, 4)
    crown = ch.piece("Crown", "Crown", parent="Head", at=(0, 0.4, 0))
    s.crown(crown, 0.15, 0.15, 5, Place((0, -0.07, 0)), GOLD, None)
    s.blob(crown, (0.03, 0.03, 0.02), Place((0, -0.02, 0.155)), (0.9, 0.1, 0.2), None, 6, 4)
    add_clips(ch, "Anim/ZombieController.json")
    return ch


# The stack battle: soldier, king, boss ------------------------------------------------------------

UNIFORM, HELMET, BOOT = (0.24, 0.32, 0.52), (0.3, 0.45, 0.32), (0.16, 0.15, 0.18)
STEEL, ORANGE = (0.32, 0.35, 0.42), (1.0, 0.55, 0.15)


def soldier():
    """Drawn in the soldier's own frame, which the column scales by 0.8: 2 units tall, feet at -1.
    Not skinned: the body stands still and the gun is its own piece, which the "Sad" clip drops."""
    rig = rigs.load(("template", "Stack/Soldier.json", "Soldier"), ["Gun"])
    gun_at = rig.by_name["Gun"].t
    rig.joints = []  # the gun moves as a piece; nothing is skinned
    ch = Character("Soldier.glb", rig, "Stack/Soldier.json", "Soldier")
    body = ch.piece("SoldierBody", "Body")
    gun = ch.piece("Gun", "Gun", at=gun_at)
    tile = ch.piece("HexTile", "HexTile")
    for side in (-1, 1):
        s.limb(body, (side * 0.16, -0.55, 0), (side * 0.16, -0.85, 0), 0.12, UNIFORM, None, 0.11, 6, 2)
        s.blob(body, (0.13, 0.085, 0.18), Place((side * 0.16, -0.91, 0.04)), BOOT, None, 6, 4, power=3)
        # Arms reach forward to the gun's grip.
        s.limb(body, (side * 0.32, -0.12, 0.02), (side * 0.15, -0.14, 0.36), 0.075, UNIFORM, None, 0.065, 6, 2)
        s.blob(body, (0.08, 0.08, 0.08), Place((side * 0.13, -0.14, 0.4)), SKIN, None, 6, 4)
    s.blob(body, (0.36, 0.36, 0.3), Place((0, -0.3, 0)), UNIFORM, None, 10, 6, power=2.4)
    s.blob(body, (0.362, 0.05, 0.302), Place((0, -0.42, 0)), (0.5, 0.34, 0.2), None, 10, 2, power=2.4)
    s.prism(body, 5, 0.06, 0.03, Place((0.15, -0.12, 0.29), (80, 0, 0)), GOLD, None, start_angle=1.5708)
    s.blob(body, (0.3, 0.29, 0.28), Place((0, 0.33, 0)), SKIN, None, 10, 7)
    face(body, Place(), None, (0, 0.3, 0.0), 0.3)
    s.blob(body, (0.33, 0.2, 0.32), Place((0, 0.44, -0.02), (-6, 0, 0)), HELMET, None, 10, 4, power=2.2)
    s.blob(body, (0.35, 0.035, 0.35), Place((0, 0.39, 0.0), (-6, 0, 0)), shade(HELMET, 0.75), None, 10, 2)
    # The tile on the back, tipped to face the camera that follows the squad from above and behind.
    s.prism(tile, 6, 0.46, 0.09, Place((0, -0.12, -0.36), (-62, 0, 0)), (1, 1, 1), None, start_angle=0.5236)
    s.prism(tile, 6, 0.36, 0.14, Place((0, -0.12, -0.36), (-62, 0, 0)), (1, 1, 1), None, start_angle=0.5236)
    # The gun sits in the hands; its node stands where the template's gun does.
    g = Place((0, -0.24, -0.2))
    s.blob(gun, (0.1, 0.11, 0.26), Place((0, 0, 0)).then(g), STEEL, None, 6, 4, power=3)
    s.limb(gun, (0, 0.02, 0.2), (0, 0.02, 0.4), 0.05, shade(STEEL, 0.7), None, segments=6, rings=2, frame=g)
    s.prism(gun, 8, 0.065, 0.05, Place((0, 0.02, 0.44), (90, 0, 0)).then(g), ORANGE, None)
    s.blob(gun, (0.05, 0.09, 0.06), Place((0, -0.1, -0.1), (20, 0, 0)).then(g), shade(STEEL, 0.7), None, 6, 2)
    add_clips(ch, "Stack/SoldierAnim.json")
    add_idle(ch, 1.2, [sway(rig, "Gun", "Position", 1.2, (0, 0.04, 0))])
    return ch


ROBE, ERMINE, CAPE, BEARD = (0.35, 0.4, 0.9), (0.98, 0.97, 0.93), (0.85, 0.15, 0.25), (0.97, 0.97, 0.97)


def king(rig, file):
    """The king on today's joints: in a boss battle Body, Ragdoll/Head, Crown, ArmL and ArmR; in
    the squad of a tower battle Body, Head and Crown only (his arms then ride the body)."""
    ch = Character(file, rig, rig.source + " (King)", "King")
    b = ch.body("Body")
    W = lambda j: rigid(rig, j)
    has = lambda j: j in rig.by_name
    base = "Ragdoll" if has("Ragdoll") else "Body"
    head = m.transform_point(rig.world("Head"), [0, 0, 0])
    s.blob(b, (0.42, 0.42, 0.4), Place((0, 1.02, 0)), ROBE, W("Body"), 14, 10, power=2.2, taper=0.12)
    s.blob(b, (0.43, 0.07, 0.41), Place((0, 0.66, 0)), ERMINE, W("Body"), 14, 4, power=2.4)
    s.blob(b, (0.09, 0.35, 0.04), Place((0, 1.0, 0.37)), ERMINE, W("Body"), 8, 6)
    for k in range(3):
        s.blob(b, (0.03, 0.03, 0.02), Place((0, 1.2 - 0.17 * k, 0.41)), GOLD, W("Body"), 6, 4)
    s.blob(b, (0.4, 0.5, 0.12), Place((0, 1.0, -0.33), (8, 0, 0)), CAPE, W("Body"), 12, 8, power=2.2, taper=-0.2)
    s.blob(b, (0.36, 0.1, 0.34), Place((0, 1.42, 0)), ERMINE, W("Body"), 12, 5, power=2.2)
    for side in (-1, 1):
        s.limb(b, (side * 0.15, 0.62, 0.02), (side * 0.15, 0.15, 0.02), 0.1, shade(ROBE, 0.6), W(base), 0.09, 8, 4)
        s.blob(b, (0.11, 0.08, 0.17), Place((side * 0.15, 0.07, 0.06)), (0.55, 0.3, 0.15), W(base), 8, 5, power=3)
    # The head, beard and face, wherever the Head joint stands.
    s.limb(b, (0, 1.45, 0), (head[0], head[1] - 0.1, head[2]), 0.09, SKIN, W("Head"), segments=8, rings=2)
    s.blob(b, (0.23, 0.23, 0.22), Place(head), SKIN, W("Head"), 14, 10)
    s.blob(b, (0.2, 0.16, 0.12), Place(m.add(head, (0, -0.13, 0.12))), BEARD, W("Head"), 12, 7)
    s.blob(b, (0.1, 0.035, 0.05), Place(m.add(head, (0, -0.035, 0.215))), BEARD, W("Head"), 8, 4)
    face(b, Place(), W("Head"), m.add(head, (0, 0.04, 0)), 0.22, mouth=CHEEK, cheeks=True)
    s.blob(b, (0.045, 0.04, 0.04), Place(m.add(head, (0, 0.0, 0.225))), shade(SKIN, 0.92), W("Head"), 8, 4)
    # The crown sits on the head (its joint may stand higher: it only has to follow it).
    crown_base = m.add(head, (0, 0.15, 0))
    s.crown(b, 0.2, 0.26, 5, Place(crown_base), GOLD, W("Crown"))
    s.blob(b, (0.19, 0.06, 0.19), Place(m.add(crown_base, (0, 0.03, 0))), (0.6, 0.1, 0.2), W("Crown"), 10, 4)
    s.blob(b, (0.045, 0.05, 0.03), Place(m.add(crown_base, (0, 0.08, 0.205))), (0.2, 0.75, 0.4), W("Crown"), 6, 4)
    for side in (-1, 1):
        s.blob(b, (0.06, 0.1, 0.1), Place(m.add(head, (side * 0.2, 0.02, -0.04))), BEARD, W("Head"), 8, 5)
    for side, arm in ((-1, "ArmL"), (1, "ArmR")):
        a = arm if has(arm) else "Body"
        top = (side * 0.47, 1.38, 0)
        low = (side * 0.52, 0.86, 0.05)
        s.limb(b, top, low, 0.11, ROBE, W(a), 0.095, 10, 4)
        s.blob(b, (0.105, 0.05, 0.105), Place(m.add(low, (0, -0.04, 0))), ERMINE, W(a), 8, 4)
        s.blob(b, (0.085, 0.09, 0.08), Place(m.add(low, (0, -0.13, 0))), SKIN, W(a), 8, 6)
    return ch


def kings():
    boss_king = rigs.load(("level", "King", "Ragdoll"),
                          ["Body", "Ragdoll", "Ragdoll/Head", "Ragdoll/Crown", "Ragdoll/ArmL", "Ragdoll/ArmR"])
    squad_king = rigs.load(("level", "King", "!Ragdoll"), ["Body", "Head", "Crown"])
    a, b = king(boss_king, "King.glb"), king(squad_king, "SquadKing.glb")
    add_clips(a, "Stack/KingAnim.json")
    for k in (a, b):
        add_idle(k, 2.0, [sway(k.rig, "Body", "Position", 2.0, (0, 0.03, 0)),
                          sway(k.rig, "Body", "Rotation", 2.0, (-3, 0, 0))])
    return [a, b]


BRUTE, PANTS_DARK, TAN, HORN = (0.72, 0.12, 0.16), (0.26, 0.2, 0.26), (0.8, 0.57, 0.44), (0.95, 0.92, 0.82)


def boss():
    rig = rigs.load(("level", "Boss", None), ["Legs", "Torso", "Head", "ArmL", "ArmR"])
    ch = Character("Boss.glb", rig, rig.source + " (BossArea/Boss)", "Boss")
    b = ch.body("Body")
    W = lambda j: rigid(rig, j)
    for side in (-1, 1):
        s.limb(b, (side * 0.16, 0.62, 0), (side * 0.18, 0.14, 0), 0.13, PANTS_DARK, W("Legs"), 0.115, 10, 4)
        s.blob(b, (0.14, 0.09, 0.2), Place((side * 0.18, 0.08, 0.05)), BOOT, W("Legs"), 10, 5, power=3)
    s.blob(b, (0.3, 0.14, 0.2), Place((0, 0.66, 0)), PANTS_DARK, W("Legs"), 12, 6, power=3)
    s.blob(b, (0.32, 0.05, 0.215), Place((0, 0.77, 0)), (0.12, 0.1, 0.1), W("Torso"), 12, 4, power=3)
    s.blob(b, (0.08, 0.065, 0.03), Place((0, 0.77, 0.21)), GOLD, W("Torso"), 6, 4, power=3)
    s.blob(b, (0.47, 0.36, 0.28), Place((0, 1.09, 0)), BRUTE, W("Torso"), 14, 10, power=3, taper=-0.3)
    # Head: heavy-jawed and scowling under a horned helmet.
    s.limb(b, (0, 1.36, 0), (0, 1.45, 0.01), 0.13, TAN, W("Head"), segments=10, rings=2)
    head = (0, 1.56, 0.02)
    s.blob(b, (0.23, 0.22, 0.21), Place(head), TAN, W("Head"), 14, 10)
    s.blob(b, (0.19, 0.1, 0.13), Place(m.add(head, (0, -0.12, 0.08))), TAN, W("Head"), 10, 5)
    s.blob(b, (0.16, 0.07, 0.1), Place(m.add(head, (0, -0.15, 0.09))), shade(TAN, 0.78), W("Head"), 10, 4)
    for side in (-1, 1):
        s.blob(b, (0.035, 0.03, 0.02), Place(m.add(head, (side * 0.075, 0.02, 0.2))), (1.0, 0.95, 0.85), W("Head"), 6, 4)
        s.blob(b, (0.018, 0.02, 0.012), Place(m.add(head, (side * 0.07, 0.015, 0.217))), INK, W("Head"), 6, 3)
        s.box(b, (0.1, 0.035, 0.04), Place(m.add(head, (side * 0.075, 0.07, 0.2)), (0, 0, side * 28)),
              (0.15, 0.08, 0.06), W("Head"))
    s.blob(b, (0.09, 0.032, 0.03), Place(m.add(head, (0, -0.1, 0.2))), (0.3, 0.05, 0.07), W("Head"), 8, 3)
    s.box(b, (0.12, 0.02, 0.01), Place(m.add(head, (0, -0.09, 0.226))), WHITE, W("Head"))
    s.blob(b, (0.245, 0.13, 0.235), Place(m.add(head, (0, 0.13, -0.015))), STEEL, W("Head"), 14, 6)
    s.blob(b, (0.25, 0.03, 0.24), Place(m.add(head, (0, 0.1, -0.015))), shade(STEEL, 0.7), W("Head"), 14, 3)
    for side in (-1, 1):
        s.prism(b, 8, 0.065, 0.32, Place(m.add(head, (side * 0.27, 0.24, 0)), (0, 0, side * -35)), HORN, W("Head"),
                radius_top=0)
    for side, arm in ((-1, "ArmL"), (1, "ArmR")):
        shoulder = (side * 0.47, 1.25, 0)
        elbow = (side * 0.52, 1.0, 0.02)
        wrist = (side * 0.54, 0.74, 0.06)
        s.blob(b, (0.17, 0.13, 0.17), Place(m.add(shoulder, (0, 0.03, 0))), STEEL, W("Torso"), 10, 6)
        for k in (-1, 0, 1):
            s.prism(b, 4, 0.035, 0.12, Place(m.add(shoulder, (side * 0.05 + 0.06 * k, 0.17, 0.0)), (0, 0, -side * 15)),
                    HORN, W("Torso"), radius_top=0)
        # The arm's bone turns about its middle, so it bends there like an elbow.
        s.limb(b, shoulder, elbow, 0.11, TAN, blend(rig, "Torso", arm, (0, 1.12, 0), (0, 0.96, 0)), 0.1, 10, 6)
        s.limb(b, elbow, wrist, 0.1, TAN, W(arm), 0.095, 10, 4)
        s.blob(b, (0.11, 0.05, 0.11), Place(m.add(wrist, (0, 0.02, 0))), (0.12, 0.12, 0.14), W(arm), 8, 4)
        s.blob(b, (0.15, 0.15, 0.15), Place(m.add(wrist, (0, -0.1, 0.02))), TAN, W(arm), 10, 7, power=2.4)
        for k in range(3):
            s.prism(b, 4, 0.025, 0.07, Place(m.add(wrist, (side * 0.11, 0.02, 0.05 * (k - 1))), (0, 0, -side * 90)),
                    STEEL, W(arm), radius_top=0)
    add_clips(ch, "Stack/BossAnim.json")
    add_idle(ch, 1.6, [sway(rig, "Torso", "Position", 1.6, (0, -0.025, 0)),
                       sway(rig, "Head", "Rotation", 1.6, (5, 0, 0)),
                       sway(rig, "ArmL", "Rotation", 1.6, (-6, 0, 0)),
                       sway(rig, "ArmR", "Rotation", 1.6, (-6, 0, 0))])
    return ch


# The dress-up judge and the duel opponent -----------------------------------------------------------

GOWN, GOWN_GOLD, LIPS, HAIR_RED = (0.55, 0.6, 0.75), (1.0, 0.8, 0.2), (0.9, 0.1, 0.3), (0.75, 0.3, 0.18)


def judge():
    """She faces -z, as her template does (her lipstick sits at -z)."""
    rig = rigs.load(("level", "Judge", None), ["Figure"])
    ch = Character("Judge.glb", rig, rig.source + " (Course/Judge)", "Judge")
    b = ch.body("Body")
    W = rigid(rig, "Figure")
    for side in (-1, 1):
        s.limb(b, (side * 0.12, 0.5, 0), (side * 0.12, 0.1, 0), 0.07, SKIN, W, 0.055, 8, 4)
        s.blob(b, (0.07, 0.06, 0.12), Place((side * 0.12, 0.05, -0.04)), LIPS, W, 8, 5, power=3)
    s.limb(b, (0, 0.6, 0), (0, 1.75, 0), 0.22, shade(GOWN, 0.7), W, 0.2, 10, 4)
    s.blob(b, (0.18, 0.1, 0.16), Place((0, 1.82, 0)), SKIN, W, 10, 5)
    s.limb(b, (0, 1.85, 0), (0, 1.97, 0), 0.075, SKIN, W, segments=8, rings=2)
    for side in (-1, 1):
        s.blob(b, (0.1, 0.08, 0.1), Place((side * 0.3, 1.8, 0)), SKIN, W, 8, 5)
        s.limb(b, (side * 0.34, 1.78, 0), (side * 0.47, 1.2, -0.08), 0.08, SKIN, W, 0.06, 8, 4)
        s.blob(b, (0.075, 0.085, 0.065), Place((side * 0.48, 1.12, -0.1)), SKIN, W, 8, 5)
    head = (0, 2.15, 0)
    s.blob(b, (0.24, 0.25, 0.23), Place(head), SKIN, W, 14, 10)
    face(b, Place(), W, head, 0.24, mouth=(0.75, 0.4, 0.4), front=-1)
    for side in (-1, 1):
        s.box(b, (0.07, 0.015, 0.01), Place((side * 0.1, 2.23, -0.232), (0, 0, side * -15)), INK, W)
    s.blob(b, (0.26, 0.2, 0.25), Place((0, 2.27, 0.03)), HAIR_RED, W, 14, 7)
    s.blob(b, (0.24, 0.3, 0.14), Place((0, 2.06, 0.14)), HAIR_RED, W, 12, 8)
    s.blob(b, (0.13, 0.13, 0.13), Place((0, 2.47, 0.08)), HAIR_RED, W, 10, 7)
    # The dress in three tiers; a gate turns one tier golden, a wire of gold trims it.
    tiers = [[(0, 0.25), (0.3, 0.25), (0.3, 0.23), (0.37, 0.08), (0.43, -0.1), (0.47, -0.23), (0.46, -0.25), (0, -0.25)],
             [(0, 0.25), (0.26, 0.25), (0.26, 0.23), (0.29, 0.05), (0.33, -0.2), (0.32, -0.25), (0, -0.25)],
             [(0, 0.25), (0.25, 0.25), (0.28, 0.2), (0.27, 0.05), (0.22, -0.2), (0.22, -0.25), (0, -0.25)]]
    wires = [0.35, 0.3, 0.2]
    for k, profile in enumerate(tiers):
        y = 0.5 + 0.55 * k
        for kind, color, grow in (("Normal", GOWN, 1.0), ("Golden", GOWN_GOLD, 1.06)):
            piece = ch.piece("%s%d" % (kind, k), "Dress%s%d" % (kind, k), parent="Figure", at=(0, y, 0))
            s.lathe(piece, [(r * grow, h * grow) for r, h in profile], Place(), color, None, 14)
            if kind == "Golden":
                for n in range(6):
                    a = 2 * math.pi * (n + 0.5 * k) / 6
                    r = profile[4][0] * grow + 0.012
                    h = profile[4][1] * grow
                    s.blob(piece, (0.04, 0.04, 0.02), Place((r * math.cos(a), h, -r * math.sin(a)),
                                                          (0, math.degrees(a) + 90, 0)), WHITE, None, 6, 4)
        wire = ch.piece("Wire%d" % k, "Wire%d" % k, parent="Figure", at=(0, 0.78 + 0.55 * k, 0))
        s.blob(wire, (wires[k], 0.03, wires[k]), Place(), (1.0, 0.95, 0.6), None, 16, 4)
    lips = ch.piece("Lipstick", "Lipstick", parent="Figure", at=(0, 2.1, -0.26))
    for side in (-1, 1):
        s.blob(lips, (0.05, 0.025, 0.02), Place((side * 0.035, 0, 0.01)), LIPS, None, 8, 4)
    glitter = ch.piece("Glitter", "Glitter", parent="Figure", at=(0.1, 2.15, -0.27))
    s.box(glitter, (0.1, 0.02, 0.01), Place((0, 0, 0), (0, 0, 45)), WHITE, None)
    s.box(glitter, (0.1, 0.02, 0.01), Place((0, 0, 0), (0, 0, -45)), WHITE, None)
    add_clips(ch, "Stack/WomanAnim.json")
    add_idle(ch, 2.4, [sway(rig, "Figure", "Rotation", 2.4, (0, 0, 3))])
    return ch


TRACK, TRACK_STRIPE, HEADBAND = (0.85, 0.3, 0.32), (0.98, 0.98, 0.98), (1.0, 0.85, 0.2)
HAND_AT = (0.62, 1.95, 0.25)  # where the opponent holds up the hand that shows the sign


def hand(mesh, sign, k=1.4):
    """A big cartoon hand (k times life size, so the sign reads from afar), wrist at the origin,
    fingers up, palm towards +z."""
    P = lambda x, y, z: (x * k, y * k, z * k)
    s.blob(mesh, P(0.16, 0.15, 0.08), Place(P(0, 0.14, 0)), SKIN, None, 10, 6, power=2.4)
    s.limb(mesh, P(0, -0.06, 0), P(0, 0.04, 0), 0.075 * k, SKIN, None, segments=8, rings=2)
    s.limb(mesh, P(0, -0.2, 0), P(0, -0.06, 0), 0.09 * k, TRACK, None, segments=8, rings=2)
    xs = [-0.1, -0.035, 0.035, 0.1]
    up = {"rock": [], "paper": [0, 1, 2, 3], "scissors": [1, 2]}[sign]
    spread = {"paper": [-14, -5, 5, 14], "scissors": [0, -14, 14, 0]}.get(sign, [0] * 4)
    for n, x in enumerate(xs):
        if n in up:
            tip = P(x + 0.2 * math.sin(math.radians(spread[n])), 0.5 if n in (1, 2) else 0.45, 0)
            s.limb(mesh, P(x, 0.26, 0), tip, 0.038 * k, SKIN, None, 0.034 * k, 8, 4)
        else:
            s.blob(mesh, P(0.04, 0.05, 0.06), Place(P(x, 0.28, 0.06)), SKIN, None, 8, 5)
    if sign == "paper":
        s.limb(mesh, P(-0.15, 0.1, 0.0), P(-0.27, 0.26, 0.02), 0.038 * k, SKIN, None, 0.034 * k, 8, 4)
    else:
        s.limb(mesh, P(-0.14, 0.1, 0.04), P(-0.04, 0.2, 0.1), 0.04 * k, SKIN, None, 0.036 * k, 8, 4)


def opponent():
    rig = rigs.load(("level", "Opponent", None), ["Body", "Head"])
    ch = Character("Opponent.glb", rig, rig.source + " (Duel/Opponent)", "Opponent")
    b = ch.body("Body")
    W = lambda j: rigid(rig, j)
    for side in (-1, 1):
        s.limb(b, (side * 0.17, 0.95, 0), (side * 0.18, 0.16, 0), 0.14, TRACK, W("Body"), 0.12, 10, 4)
        s.box(b, (0.03, 0.7, 0.03), Place((side * 0.31, 0.55, 0)), TRACK_STRIPE, W("Body"))
        s.blob(b, (0.14, 0.09, 0.22), Place((side * 0.18, 0.08, 0.06)), WHITE, W("Body"), 10, 5, power=3)
    s.blob(b, (0.4, 0.55, 0.3), Place((0, 1.38, 0)), TRACK, W("Body"), 14, 10, power=2.4, taper=-0.12)
    s.box(b, (0.04, 0.7, 0.02), Place((0, 1.42, 0.3)), TRACK_STRIPE, W("Body"))
    s.limb(b, (0, 1.88, 0), (0, 2.02, 0), 0.12, SKIN, W("Head"), segments=10, rings=2)
    head = (0, 2.25, 0)
    s.blob(b, (0.3, 0.3, 0.29), Place(head), SKIN, W("Head"), 14, 10)
    face(b, Place(), W("Head"), head, 0.3, brows=HAIR)
    s.blob(b, (0.305, 0.05, 0.295), Place(m.add(head, (0, 0.12, 0))), HEADBAND, W("Head"), 14, 4)
    for k in range(7):
        a = -1.2 + 0.4 * k
        s.prism(b, 4, 0.08, 0.22, Place(m.add(head, (0.2 * math.sin(a), 0.27, -0.05 - 0.12 * math.cos(a) * 0.5)),
                                        (-20, 0, -math.degrees(a) * 0.6)), HAIR, W("Head"), radius_top=0)
    s.blob(b, (0.29, 0.14, 0.27), Place(m.add(head, (0, 0.16, -0.03))), HAIR, W("Head"), 12, 6)
    # Left arm on the hip, right arm raised to show the sign.
    s.limb(b, (-0.42, 1.75, 0), (-0.6, 1.3, 0.05), 0.1, TRACK, W("Body"), 0.09, 10, 4)
    s.limb(b, (-0.6, 1.3, 0.05), (-0.42, 1.0, 0.12), 0.09, TRACK, W("Body"), 0.085, 10, 4)
    s.blob(b, (0.1, 0.1, 0.1), Place((-0.4, 0.98, 0.13)), SKIN, W("Body"), 8, 6)
    s.limb(b, (0.42, 1.75, 0), (0.6, 1.72, 0.22), 0.1, TRACK, W("Body"), 0.09, 10, 4)
    for sign in ("Rock", "Paper", "Scissors"):
        mesh = ch.piece("Hand" + sign, "Hand" + sign, at=HAND_AT, turn=(0, 0, -10))
        hand(mesh, sign.lower())
    add_idle(ch, 1.6, [sway(rig, "Body", "Rotation", 1.6, (0, 6, 0)), sway(rig, "Head", "Rotation", 1.6, (-4, -8, 0))])
    return ch


def all_characters():
    return [runner(), zombie(), soldier()] + kings() + [boss(), judge(), opponent()]
