"""Scenery of the stack battles: each battle names a theme of stacks.json ("themes"), which
colours the ground, the track, its curbs and the sky and says which props stand beside the
track. Props are small groups of shapes, placed at random (seeded by the level) on both sides,
out of the lanes and clear of the camera, which stays over the track.
"""
import random

import stackgen as sg

# Where props may stand: beyond the curbs, and no further out than the camera sees.
NEAR_X, FAR_X = 6.0, 13.0
STEP = (4.5, 8.0)  # metres between props along each side


def shape(name, kind, position, scale, color, rotation=(0, 0, 0)):
    return {"name": name, "transform": sg.tf([round(v, 3) for v in position], rotation, scale),
            "components": [sg.mesh(kind, color)]}


def at(p, dx=0.0, dy=0.0, dz=0.0):
    return (p[0] + dx, p[1] + dy, p[2] + dz)


def tree(p, rng):
    crown = rng.choice([(0.3, 0.68, 0.32, 1), (0.38, 0.74, 0.3, 1), (0.26, 0.6, 0.3, 1)])
    size = rng.uniform(1.8, 2.6)
    return [shape("Trunk", "Cylinder", at(p, dy=1), (0.35, 1, 0.35), (0.55, 0.36, 0.22, 1)),
            shape("Crown", "Sphere", at(p, dy=2.2 + size / 2), (size, size, size), crown)]


def pine(p, rng):
    return [shape("Trunk", "Cylinder", at(p, dy=0.8), (0.3, 0.8, 0.3), (0.5, 0.34, 0.2, 1)),
            shape("Needles", "Capsule", at(p, dy=2.6), (1.5, 1.7, 1.5), (0.2, 0.5, 0.38, 1)),
            shape("Snowcap", "Sphere", at(p, dy=4.1), (0.7, 0.4, 0.7), (0.97, 0.98, 1, 1))]


def bush(p, rng):
    return [shape("Bush", "Sphere", at(p, dy=0.5), (1.5, 1, 1.5), (0.36, 0.72, 0.3, 1)),
            shape("Berry", "Sphere", at(p, 0.4, 0.9, -0.3), (0.25, 0.25, 0.25), (0.95, 0.3, 0.35, 1))]


def rock(p, rng):
    w = rng.uniform(1, 1.8)
    return [shape("Rock", "Sphere", at(p, dy=0.3), (w, 0.8, w * 0.8), (0.6, 0.6, 0.64, 1)),
            shape("Pebble", "Sphere", at(p, w * 0.6, 0.15, 0.3), (0.5, 0.35, 0.45), (0.66, 0.66, 0.7, 1))]


def flowers(p, rng):
    colors = [(1, 0.4, 0.6, 1), (1, 0.9, 0.3, 1), (0.7, 0.5, 1, 1), (1, 1, 1, 1)]
    return [shape("Flower%d" % k, "Sphere", at(p, rng.uniform(-0.8, 0.8), 0.25, rng.uniform(-0.8, 0.8)),
                  (0.35, 0.35, 0.35), rng.choice(colors)) for k in range(4)]


def cactus(p, rng):
    green = (0.35, 0.62, 0.35, 1)
    return [shape("Cactus", "Capsule", at(p, dy=1.3), (0.6, 1.3, 0.6), green),
            shape("ArmR", "Capsule", at(p, 0.5, 1.6), (0.3, 0.5, 0.3), green),
            shape("ArmL", "Capsule", at(p, -0.45, 1.2), (0.28, 0.4, 0.28), green)]


def dune(p, rng):
    return [shape("Dune", "Sphere", at(p, dy=-0.6), (5, 2, 4), (0.95, 0.82, 0.58, 1))]


def house(p, rng):
    wall = rng.choice([(0.95, 0.6, 0.5, 1), (0.6, 0.75, 0.95, 1), (0.98, 0.88, 0.6, 1)])
    return [shape("House", "Box", at(p, dy=1.5), (3, 3, 3), wall),
            shape("Roof", "Box", at(p, dy=3.3), (3.4, 0.6, 3.4), (0.55, 0.3, 0.3, 1)),
            shape("Window", "Box", at(p, dy=1.7, dz=-1.52), (0.9, 0.9, 0.05), (0.45, 0.7, 0.95, 1))]


def lamp(p, rng):
    return [shape("Post", "Cylinder", at(p, dy=1.5), (0.15, 1.5, 0.15), (0.25, 0.25, 0.3, 1)),
            shape("Bulb", "Sphere", at(p, dy=3.1), (0.5, 0.5, 0.5), (1, 0.95, 0.7, 1))]


def snowman(p, rng):
    return [shape("Base", "Sphere", at(p, dy=0.6), (1.2, 1.2, 1.2), (1, 1, 1, 1)),
            shape("Head", "Sphere", at(p, dy=1.5), (0.8, 0.8, 0.8), (1, 1, 1, 1)),
            shape("Nose", "Capsule", at(p, dy=1.5, dz=-0.45), (0.1, 0.2, 0.1), (1, 0.55, 0.2, 1), (90, 0, 0))]


def tent(p, rng):
    cloth = rng.choice([(0.45, 0.55, 0.35, 1), (0.6, 0.55, 0.4, 1)])
    return [shape("Tent", "Box", at(p, dy=0.9), (2.2, 1.3, 2.6), cloth, (0, 0, 45)),
            shape("Door", "Box", at(p, dy=0.5, dz=-1.31), (0.6, 0.9, 0.02), (0.2, 0.2, 0.16, 1))]


def barrels(p, rng):
    return [shape("Barrel%d" % k, "Cylinder", at(p, 0.8 * k - 0.4, 0.5, 0.2 * k), (0.7, 0.5, 0.7),
                  rng.choice([(0.75, 0.25, 0.2, 1), (0.3, 0.45, 0.7, 1), (0.85, 0.7, 0.25, 1)])) for k in range(2)]


def sandbags(p, rng):
    bag = (0.78, 0.7, 0.5, 1)
    return [shape("Bag%d" % k, "Capsule", at(p, 0.65 * (k % 3) - 0.65, 0.22 + 0.34 * (k // 3), 0),
                  (0.6, 0.3, 0.4), bag, (0, 0, 90)) for k in range(5)]


def crates(p, rng):
    wood = (0.75, 0.55, 0.3, 1)
    return [shape("Crate", "Box", at(p, dy=0.55), (1.1, 1.1, 1.1), wood),
            shape("Top", "Box", at(p, 0.3, 1.45, 0.2), (0.7, 0.7, 0.7), wood, (0, 25, 0))]


def palm(p, rng):
    leaf = (0.3, 0.7, 0.35, 1)
    return [shape("Trunk", "Cylinder", at(p, dy=1.6), (0.3, 1.6, 0.3), (0.62, 0.45, 0.28, 1))] + [
        shape("Leaf%d" % k, "Box", at(p, 0.9 * dx, 3.2, 0.9 * dz), (1.8, 0.08, 0.5), leaf, (0, yaw, -15))
        for k, (dx, dz, yaw) in enumerate([(1, 0, 0), (-1, 0, 180), (0, 1, -90), (0, -1, 90)])]


def mushroom(p, rng):
    cap = rng.choice([(0.9, 0.25, 0.25, 1), (0.95, 0.6, 0.2, 1)])
    return [shape("Stem", "Cylinder", at(p, dy=0.6), (0.45, 0.6, 0.45), (0.96, 0.93, 0.85, 1)),
            shape("Cap", "Sphere", at(p, dy=1.3), (1.6, 0.8, 1.6), cap),
            shape("Spot", "Sphere", at(p, 0.3, 1.62, -0.2), (0.3, 0.12, 0.3), (1, 1, 1, 1))]


def crystal(p, rng):
    color = rng.choice([(0.55, 0.45, 0.95, 1), (0.35, 0.8, 0.95, 1), (0.95, 0.45, 0.8, 1)])
    return [shape("Crystal%d" % k, "Box", at(p, 0.5 * k - 0.5, 0.8 + 0.3 * k, 0), (0.5, 1.6 + 0.6 * k, 0.5), color,
                  (0, 30 * k, 12 - 12 * k)) for k in range(3)]


PROPS = {"tree": tree, "pine": pine, "bush": bush, "rock": rock, "flowers": flowers, "cactus": cactus,
         "dune": dune, "house": house, "lamp": lamp, "snowman": snowman, "tent": tent, "barrels": barrels,
         "sandbags": sandbags, "crates": crates, "palm": palm, "mushroom": mushroom, "crystal": crystal}


def props(level, theme, near, far):
    """Props on both sides of the track between z near and far."""
    rng = random.Random(level["number"])
    out = []
    for side in (-1, 1):
        z = near + rng.uniform(0, STEP[0])
        while z < far:
            kind = rng.choice(theme["props"])
            spot = (side * rng.uniform(NEAR_X, FAR_X), 0, round(z, 2))
            out.append({"name": kind.capitalize(), "children": PROPS[kind](spot, rng)})
            z += rng.uniform(*STEP)
    return out
