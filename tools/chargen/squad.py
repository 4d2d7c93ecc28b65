"""The stack battle's squad: the soldier with its hex tile, and the king of either battle."""
import mathx as m
import rigs
import shapes as s
from character import Character, rigid
from looks import CHEEK, INK, SKIN, GOLD, STEEL, BOOT, shade, face, add_clips
from shapes import Place


UNIFORM, UNIFORM_DARK, ORANGE = (0.32, 0.56, 0.34), (0.22, 0.4, 0.25), (1.0, 0.55, 0.15)


def soldier():
    """Drawn in the soldier's own frame (feet at -1), where the template's figure stands. Not
    skinned: the figure stands still and the gun is its own piece, which the "Sad" clip drops.
    The hex tile over his head stays the template's own (his rank's material, and a number that
    must read large), so the figure carries only the pole that holds it up."""
    rig = rigs.load(("template", "Stack/Soldier.json", "Soldier"), [], ["Figure", "Gun"])
    ch = Character("Soldier.glb", rig, "Stack/Soldier.json", "Soldier")
    body = ch.piece("Figure", "Body", at=rig.pieces["Figure"].t)
    gun = ch.piece("Gun", "Gun", at=rig.pieces["Gun"].t)
    for side in (-1, 1):
        s.limb(body, (side * 0.14, -0.36, 0), (side * 0.15, -0.86, 0.01), 0.11, UNIFORM_DARK, None, 0.095, 6, 3)
        s.blob(body, (0.11, 0.075, 0.17), Place((side * 0.15, -0.925, 0.04)), BOOT, None, 6, 3, power=3)
    s.blob(body, (0.27, 0.31, 0.18), Place((0, -0.06, 0)), UNIFORM, None, 8, 5, power=2.6, taper=-0.1)
    s.blob(body, (0.275, 0.045, 0.185), Place((0, -0.3, 0)), INK, None, 8, 3, power=3)
    s.blob(body, (0.05, 0.035, 0.02), Place((0, -0.3, 0.18)), GOLD, None, 4, 2, power=3)
    s.prism(body, 5, 0.05, 0.03, Place((0.14, 0.12, 0.17), (90, 0, 0)), GOLD, None, start_angle=1.5708)
    # The pack on his back, seen first by the camera behind the squad.
    s.blob(body, (0.2, 0.22, 0.09), Place((0, 0.0, -0.24)), UNIFORM_DARK, None, 8, 4, power=3)
    s.blob(body, (0.205, 0.07, 0.095), Place((0, 0.17, -0.245)), shade(UNIFORM_DARK, 0.8), None, 8, 2, power=3)
    for side in (-1, 1):
        s.limb(body, (side * 0.12, 0.2, -0.17), (side * 0.12, -0.12, -0.17), 0.025, INK, None, segments=4, rings=2)
    # The pole that holds his tile up, from the pack to the tile's underside.
    s.limb(body, (0, 0.1, -0.29), (0, 0.93, -0.29), 0.03, INK, None, segments=6, rings=2)
    s.blob(body, (0.06, 0.03, 0.06), Place((0, 0.93, -0.29)), INK, None, 6, 3)
    # Arms on the gun: the right hand at the grip, the left under the barrel.
    for side, elbow, hand in ((1, (0.31, -0.1, 0.12), (0.1, 0.03, 0.33)),
                              (-1, (-0.28, -0.04, 0.3), (-0.08, 0.06, 0.6))):
        shoulder = (side * 0.29, 0.14, 0)
        s.blob(body, (0.1, 0.09, 0.1), Place(shoulder), UNIFORM, None, 6, 4)
        s.limb(body, shoulder, elbow, 0.075, UNIFORM, None, 0.07, 6, 2)
        s.limb(body, elbow, hand, 0.07, UNIFORM, None, 0.06, 6, 2)
        s.blob(body, (0.065, 0.06, 0.07), Place(hand), SKIN, None, 6, 4)
    # A round head under a rimmed helmet.
    s.limb(body, (0, 0.22, 0), (0, 0.34, 0), 0.08, SKIN, None, segments=6, rings=2)
    s.blob(body, (0.2, 0.2, 0.19), Place((0, 0.5, 0)), SKIN, None, 8, 6)
    face(body, Place(), None, (0, 0.48, 0), 0.2, cheeks=False)
    for side in (-1, 1):
        s.blob(body, (0.03, 0.045, 0.03), Place((side * 0.2, 0.49, 0)), SKIN, None, 4, 2)
    s.blob(body, (0.225, 0.15, 0.225), Place((0, 0.6, -0.02), (-6, 0, 0)), UNIFORM_DARK, None, 10, 4, power=2.2)
    s.blob(body, (0.25, 0.028, 0.25), Place((0, 0.56, -0.02), (-6, 0, 0)), shade(UNIFORM_DARK, 0.75), None, 10, 2)
    # The gun, in its own node's frame: the template's gun, which "Sad" drops.
    s.blob(gun, (0.075, 0.085, 0.2), Place((0, 0, -0.08)), STEEL, None, 6, 4, power=3)
    s.blob(gun, (0.055, 0.06, 0.1), Place((0, -0.02, -0.3)), shade(STEEL, 0.75), None, 6, 3, power=3)
    s.limb(gun, (0, 0.02, 0.1), (0, 0.02, 0.33), 0.035, shade(STEEL, 0.7), None, segments=6, rings=2)
    s.prism(gun, 8, 0.05, 0.04, Place((0, 0.02, 0.35), (90, 0, 0)), ORANGE, None)
    s.blob(gun, (0.04, 0.08, 0.05), Place((0, -0.12, 0.0), (15, 0, 0)), shade(STEEL, 0.7), None, 6, 2)
    add_clips(ch, "Stack/SoldierAnim.json")
    return ch



RED, RED_DARK, CREST = (0.86, 0.16, 0.18), (0.42, 0.08, 0.12), (1.0, 0.3, 0.12)


def rival_guard():
    """A guard of the rival squad in the boss levels, drawn in the guard's own frame (feet at 0,
    facing +z; the level turns him to face the squad). The soldier's build, but the enemy at a
    glance: red and black instead of green, a dark crested helmet, a frown under angry brows,
    and a shield and spear instead of a gun and a tile. Not skinned: the guards stand still."""
    rig = rigs.load(("level", "Guard", "Figure"), [], ["Figure"])
    ch = Character("RivalGuard.glb", rig, rig.source + " (Rivals/Guard)", "Guard")
    body = ch.piece("Figure", "Body", at=rig.pieces["Figure"].t)
    for side in (-1, 1):
        s.limb(body, (side * 0.12, 0.56, 0), (side * 0.13, 0.13, 0.01), 0.1, RED_DARK, None, 0.085, 6, 3)
        s.blob(body, (0.1, 0.07, 0.16), Place((side * 0.13, 0.065, 0.04)), INK, None, 6, 3, power=3)
    s.blob(body, (0.25, 0.28, 0.17), Place((0, 0.84, 0)), RED, None, 8, 5, power=2.6, taper=-0.1)
    s.blob(body, (0.255, 0.045, 0.175), Place((0, 0.62, 0)), INK, None, 8, 3, power=3)
    s.blob(body, (0.05, 0.035, 0.02), Place((0, 0.62, 0.175)), GOLD, None, 4, 2, power=3)
    # A black sash across the chest, seen from the front as the squad runs at him.
    s.limb(body, (-0.2, 1.02, 0.13), (0.2, 0.66, 0.15), 0.035, INK, None, segments=4, rings=2)
    for side in (-1, 1):
        shoulder = (side * 0.28, 1.04, 0)
        s.blob(body, (0.12, 0.08, 0.12), Place(shoulder, (0, 0, side * 20)), INK, None, 6, 3, power=2.4)
    # Left arm forward behind the shield, right arm holding the spear upright.
    for side, elbow, hand in ((-1, (-0.3, 0.82, 0.12), (-0.24, 0.78, 0.3)),
                              (1, (0.32, 0.82, 0.06), (0.3, 0.86, 0.22))):
        shoulder = (side * 0.28, 1.02, 0)
        s.limb(body, shoulder, elbow, 0.07, RED, None, 0.065, 6, 2)
        s.limb(body, elbow, hand, 0.065, RED, None, 0.055, 6, 2)
        s.blob(body, (0.06, 0.055, 0.065), Place(hand), SKIN, None, 6, 4)
    # The shield: a rounded black board with a gold rim and boss, a red bar across it.
    shield = Place((-0.3, 0.76, 0.38))
    s.blob(body, (0.2, 0.27, 0.04), shield, GOLD, None, 10, 4, power=2.8)
    s.blob(body, (0.175, 0.245, 0.045), Place((0, 0, 0.008)).then(shield), INK, None, 10, 4, power=2.8)
    s.blob(body, (0.16, 0.045, 0.02), Place((0, 0, 0.045)).then(shield), RED, None, 8, 2, power=3)
    s.blob(body, (0.06, 0.06, 0.04), Place((0, 0, 0.05)).then(shield), GOLD, None, 6, 4)
    # The spear: a dark shaft from the ground to above his helmet, a steel point.
    s.limb(body, (0.3, 0.04, 0.24), (0.3, 1.62, 0.24), 0.022, INK, None, segments=5, rings=2)
    s.prism(body, 4, 0.05, 0.18, Place((0.3, 1.62, 0.24)), STEEL, None, radius_top=0.0)
    # A round head with a frown, under a dark helmet with a red crest front to back.
    s.limb(body, (0, 1.05, 0), (0, 1.15, 0), 0.075, SKIN, None, segments=6, rings=2)
    s.blob(body, (0.18, 0.18, 0.17), Place((0, 1.28, 0)), SKIN, None, 8, 6)
    face(body, Place(), None, (0, 1.26, 0), 0.18, brows=INK, cheeks=False, frown=True)
    s.blob(body, (0.2, 0.13, 0.2), Place((0, 1.37, -0.01), (-6, 0, 0)), shade(STEEL, 0.55), None, 10, 4, power=2.2)
    s.blob(body, (0.21, 0.025, 0.21), Place((0, 1.33, -0.01), (-6, 0, 0)), INK, None, 10, 2)
    s.blob(body, (0.035, 0.05, 0.02), Place((0, 1.31, 0.19)), shade(STEEL, 0.55), None, 4, 2, power=3)
    s.blob(body, (0.04, 0.11, 0.24), Place((0, 1.5, -0.03)), CREST, None, 6, 5, power=2.2)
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
    return [k]
