"""The boss the king duels at the end of a boss battle."""
import mathx as m
import rigs
import shapes as s
from character import Character, blend, rigid
from looks import WHITE, INK, GOLD, STEEL, BOOT, shade, add_clips
from shapes import Place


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
    return ch
