"""What every character shares: the palette, a face, and placing shapes on a joint's rest frame.

Shapes are placed on a joint's rest frame (`on`), so a part sits where today's primitive piece
sits and turns with the same bone. Sizes are metres in the root object's frame.
"""
import clips
import shapes as s
from shapes import Place

WHITE = (0.96, 0.96, 0.98)
INK = (0.1, 0.1, 0.14)
CHEEK = (1.0, 0.55, 0.5)
SKIN, HAIR, GOLD = (1.0, 0.8, 0.64), (0.36, 0.22, 0.12), (1.0, 0.8, 0.22)
STEEL, BOOT = (0.32, 0.35, 0.42), (0.16, 0.15, 0.18)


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
    tf = rig.lookup(joint)
    return list(tf.t) if prop == "Position" else list(tf.euler)


def sway(rig, joint, prop, length, delta):
    a = rest(rig, joint, prop)
    b = [a[i] + delta[i] for i in range(3)]
    return (joint, prop, [[0] + a, [length / 2] + b, [length] + a])
