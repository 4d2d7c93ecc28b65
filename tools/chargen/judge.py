"""The judge of the dress-up run, with the dress tiers her gates turn golden."""
import math

import rigs
import shapes as s
from character import Character, rigid
from looks import WHITE, INK, SKIN, shade, face, add_clips
from shapes import Place


GOWN, GOWN_GOLD, LIPS, HAIR_RED = (0.55, 0.6, 0.75), (1.0, 0.8, 0.2), (0.9, 0.1, 0.3), (0.75, 0.3, 0.18)

# The dress in three tiers, each a lathed profile (radius, height) about its piece's centre,
# top first; a gate turns one tier golden and a wire of gold trims it.
TIERS = [[(0, 0.25), (0.3, 0.25), (0.3, 0.23), (0.37, 0.08), (0.43, -0.1), (0.47, -0.23), (0.46, -0.25), (0, -0.25)],
         [(0, 0.25), (0.26, 0.25), (0.26, 0.23), (0.29, 0.05), (0.33, -0.2), (0.32, -0.25), (0, -0.25)],
         [(0, 0.25), (0.25, 0.25), (0.28, 0.2), (0.27, 0.05), (0.22, -0.2), (0.22, -0.25), (0, -0.25)]]
WIRES = [0.35, 0.3, 0.2]


def judge():
    """She faces -z, as her template does (her lipstick sits at -z)."""
    pieces = ["Figure/%s%d" % (kind, k) for k in range(len(TIERS)) for kind in ("Normal", "Golden", "Wire")]
    rig = rigs.load(("level", "Judge", None), ["Figure"], pieces + ["Figure/Lipstick", "Figure/Glitter"])
    at = lambda name: rig.pieces[name].t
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
    for k, profile in enumerate(TIERS):
        for kind, color, grow in (("Normal", GOWN, 1.0), ("Golden", GOWN_GOLD, 1.06)):
            node = "%s%d" % (kind, k)
            piece = ch.piece(node, "Dress" + node, parent="Figure", at=at(node))
            s.lathe(piece, [(r * grow, h * grow) for r, h in profile], Place(), color, None, 14)
            if kind == "Golden":
                for n in range(6):
                    a = 2 * math.pi * (n + 0.5 * k) / 6
                    r = profile[4][0] * grow + 0.012
                    h = profile[4][1] * grow
                    s.blob(piece, (0.04, 0.04, 0.02), Place((r * math.cos(a), h, -r * math.sin(a)),
                                                          (0, math.degrees(a) + 90, 0)), WHITE, None, 6, 4)
        wire = ch.piece("Wire%d" % k, "Wire%d" % k, parent="Figure", at=at("Wire%d" % k))
        s.blob(wire, (WIRES[k], 0.03, WIRES[k]), Place(), (1.0, 0.95, 0.6), None, 16, 4)
    lips = ch.piece("Lipstick", "Lipstick", parent="Figure", at=at("Lipstick"))
    for side in (-1, 1):
        s.blob(lips, (0.05, 0.025, 0.02), Place((side * 0.035, 0, 0.01)), LIPS, None, 8, 4)
    glitter = ch.piece("Glitter", "Glitter", parent="Figure", at=at("Glitter"))
    s.box(glitter, (0.1, 0.02, 0.01), Place((0, 0, 0), (0, 0, 45)), WHITE, None)
    s.box(glitter, (0.1, 0.02, 0.01), Place((0, 0, 0), (0, 0, -45)), WHITE, None)
    add_clips(ch, "Stack/WomanAnim.json")
    return ch
