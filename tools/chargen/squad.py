"""The stack battle's squad: the soldier with its hex tile, and the king of either battle."""
import mathx as m
import rigs
import shapes as s
from character import Character, rigid
from looks import CHEEK, SKIN, GOLD, STEEL, BOOT, shade, face, add_clips, add_idle, sway
from shapes import Place


UNIFORM, HELMET, ORANGE = (0.24, 0.32, 0.52), (0.3, 0.45, 0.32), (1.0, 0.55, 0.15)


def soldier():
    """Drawn in the soldier's own frame, which the column scales by 0.8: 2 units tall, feet at -1.
    Not skinned: the body stands still and the gun is its own piece, which the "Sad" clip drops."""
    rig = rigs.load(("template", "Stack/Soldier.json", "Soldier"), [], ["Gun"])
    ch = Character("Soldier.glb", rig, "Stack/Soldier.json", "Soldier")
    body = ch.piece("SoldierBody", "Body")
    gun = ch.piece("Gun", "Gun", at=rig.pieces["Gun"].t)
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
    """The king on today's joints (a rig without arms lets them ride the body)."""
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
    """Both battles' kings stand on one rig: Body, and Head, Crown, ArmL and ArmR under Ragdoll
    (whose bodies only the boss battles' king gives rigid bodies)."""
    rig = rigs.load(("level", "King", "Ragdoll"),
                    ["Body", "Ragdoll", "Ragdoll/Head", "Ragdoll/Crown", "Ragdoll/ArmL", "Ragdoll/ArmR"])
    rigs.same_everywhere(rig, "King")
    k = king(rig, "King.glb")
    add_clips(k, "Stack/KingAnim.json")
    add_idle(k, 2.0, [sway(rig, "Body", "Position", 2.0, (0, 0.03, 0)),
                      sway(rig, "Body", "Rotation", 2.0, (-3, 0, 0))])
    return [k]
