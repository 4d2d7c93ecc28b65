"""The duel opponent and the three hands that show its sign."""
import math

import mathx as m
import rigs
import shapes as s
from character import Character, rigid
from looks import WHITE, SKIN, HAIR, face, add_idle, sway
from shapes import Place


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
