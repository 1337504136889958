# Scene descriptions and their edits, as plain data (no Blender here).
#
# A scene: {"theme", "seed", "camera": {"loc", "target", "lens", "fstop"},
#           "light": {"world", "strength", "turn", "lamp": [x, y, z], "power", "size"},
#           "backdrop": [{"shape": "plane"|"board", "at", "size", "turn", "material"}],
#           "objects": [{"kind", "at": [x, y, z], "turn", "scale", "shape", "parts",
#                        "count", "open", "hidden", "surface"}]}
# Objects marked hidden are held back for "add". An edit replaces one object's entry by a
# changed copy, so the changed picture is the same scene with one entry changed.
import copy
import math
import random

from kinds import FAMILIES, KINDS, PALETTE, footprint, vary

WIDTH, HEIGHT = 1080, 765
WORLDS = ["interior.exr", "studio.exr", "courtyard.exr", "sunrise.exr", "city.exr"]


def project(cam, p):
    """Where a point falls in the picture, in pixels (x right, y down); None behind."""
    loc, tgt = cam["loc"], cam["target"]
    f = [tgt[i] - loc[i] for i in range(3)]
    n = math.sqrt(sum(c * c for c in f))
    f = [c / n for c in f]
    r = [f[1], -f[0], 0.0]
    rn = math.sqrt(r[0] ** 2 + r[1] ** 2) or 1.0
    r = [c / rn for c in r]
    u = [r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]]
    d = [p[i] - loc[i] for i in range(3)]
    z = sum(d[i] * f[i] for i in range(3))
    if z <= 0.01:
        return None
    x = sum(d[i] * r[i] for i in range(3)) / z
    y = sum(d[i] * u[i] for i in range(3)) / z
    scale = cam["lens"] / 36.0 * WIDTH
    return (WIDTH / 2 + x * scale, HEIGHT / 2 - y * scale)


def lightness(c):
    def lin(v):
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    y = 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2])
    return 116 * y ** (1 / 3) - 16 if y > 0.008856 else 903.3 * y


# The themes: where things stand, what they are, how the backdrop looks.
TABLE, SHELVES, FLOOR = "table", "shelves", "floor"
THEMES = {
    "breakfast": dict(layout=TABLE, top=[("fabric", "white", "checks", "sky"), ("wood", "tan"), ("fabric", "cream", "stripes", "red")],
                      wall=["cream", "mint", "sky"], focal=["plate", "teacup", "bowl", "teapot", "cereal_bowl"],
                      pool=["mug", "teacup", "espresso", "tumbler", "side_plate", "plate", "bowl", "egg_cup", "milk_jug",
                            "jar", "apple", "orange", "lemon", "pear", "bun", "croissant", "egg", "cheese", "vase_flowers",
                            "bottle", "candle", "donut", "cookie"]),
    "desk": dict(layout=TABLE, top=[("wood", "brown"), ("wood", "tan"), ("plastic", "white")], wall=["grey", "white", "sky"],
                 focal=["desk_lamp", "book_stack", "notebook", "mug"],
                 pool=["book", "notebook", "pencil", "pen", "eraser", "ruler", "scissors", "mug", "alarm_clock", "cactus",
                       "potted_plant", "tape_roll", "picture_frame", "storage_box", "spool", "apple", "dice", "book_stack",
                       "paint_pot"]),
    "kitchen": dict(layout=TABLE, top=[("wood", "tan"), ("ceramic", "white"), ("metal", "silver")], wall=["white", "cream", "mint"],
                    focal=["teapot", "bowl", "bread_loaf", "milk_jug"],
                    pool=["jar", "bottle", "tin_can", "bowl", "plate", "mug", "tomato", "onion", "bell_pepper", "carrot",
                          "eggplant", "lemon", "apple", "egg", "cheese", "baguette", "potted_plant", "tumbler", "milk_jug",
                          "sponge", "pie"]),
    "playroom": dict(layout=FLOOR, top=[("wood", "tan"), ("fabric", "mint", "checks", "white"), ("fabric", "sky")], wall=["yellow", "sky", "pink"],
                     focal=["ring_stack", "block_tower", "drum", "toy_car"],
                     pool=["toy_block", "block_tower", "ball", "toy_car", "spinning_top", "ring_stack", "dice", "rubber_duck",
                           "drum", "book", "yarn_ball", "gift_box", "storage_box"]),
    "craft": dict(layout=TABLE, top=[("wood", "brown"), ("fabric", "cream"), ("paper", "white")], wall=["white", "mint", "pink"],
                  focal=["pin_cushion", "yarn_ball", "storage_box", "spool"],
                  pool=["spool", "button", "yarn_ball", "tape_roll", "pin_cushion", "paint_pot", "scissors", "pencil",
                        "ruler", "notebook", "gift_box", "jar", "mug", "storage_box", "eraser"]),
    "market": dict(layout=TABLE, top=[("wood", "brown"), ("fabric", "green", "stripes", "white"), ("wood", "tan")], wall=["white", "cream", "sky"],
                   focal=["bread_loaf", "pie", "bowl"],
                   pool=["apple", "orange", "lemon", "pear", "tomato", "onion", "bell_pepper", "carrot", "eggplant", "egg",
                         "cheese", "bread_loaf", "bun", "baguette", "jar", "bottle", "bowl", "tin_can"]),
    "bookshelf": dict(layout=SHELVES, top=[("wood", "brown"), ("wood", "tan"), ("plastic", "white")], wall=["cream", "navy", "mint"],
                      focal=["standing_book"],
                      pool=["standing_book", "standing_book", "standing_book", "book_stack", "clock", "vase_flowers",
                            "potted_plant", "cactus", "picture_frame", "candlestick", "spinning_top", "storage_box",
                            "alarm_clock", "ball", "table_lamp"]),
    "bathroom": dict(layout=SHELVES, top=[("ceramic", "white"), ("wood", "tan"), ("glass", "clear")], wall=["sky", "mint", "white"],
                     focal=["soap_pump", "towel_roll"],
                     pool=["soap_pump", "soap_bar", "toothbrush_cup", "towel_roll", "cream_jar", "sponge", "rubber_duck",
                           "bottle", "jar", "cactus", "candle", "tumbler", "potted_plant"]),
    "bakery": dict(layout=SHELVES, top=[("wood", "tan"), ("wood", "brown")], wall=["cream", "white", "pink"],
                   focal=["bread_loaf", "pie"],
                   pool=["bread_loaf", "bun", "baguette", "donut", "cupcake", "cookie", "croissant", "pie", "jar",
                         "plate", "side_plate", "milk_jug", "cheese", "gift_box"]),
}


def _material(top):
    spec = {"mat": top[0], "color": top[1], "pattern": "plain", "scale": 1.0}
    if len(top) > 2:
        spec["pattern"], spec["color2"], spec["scale"] = top[2], top[3], 2.5
    return spec


def _camera(layout, rng, framing):
    if layout == SHELVES:
        dist, elev = [(1.75, 0.06), (1.6, 0.12), (1.9, 0.02)][framing]
        yaw = rng.uniform(-0.18, 0.18)
        tgt = [rng.uniform(-0.08, 0.08), 0.0, 0.5]
        lens = 40
    else:
        dist, elev = [(1.7, 0.95), (1.55, 0.62), (1.4, 0.40)][framing]
        if layout == FLOOR:
            dist *= 1.15
        yaw = rng.uniform(-0.3, 0.3)
        tgt = [rng.uniform(-0.1, 0.1), rng.uniform(0.0, 0.15), 0.0]
        lens = 35 + 5 * framing
    loc = [tgt[0] + dist * math.cos(elev) * math.sin(yaw), tgt[1] - dist * math.cos(elev) * math.cos(yaw),
           tgt[2] + dist * math.sin(elev)]
    return {"loc": loc, "target": tgt, "lens": lens, "fstop": 5.6}


def _fits(obj, others, surfaces):
    x, y = obj["at"][0], obj["at"][1]
    r = footprint(obj)
    s = surfaces[obj["surface"]]
    if not (s["x0"] + r <= x <= s["x1"] - r and s["y0"] + r <= y <= s["y1"] - r):
        return False
    for o in others:
        if o is obj or o["surface"] != obj["surface"]:
            continue
        if math.hypot(o["at"][0] - x, o["at"][1] - y) < r + footprint(o) + 0.012:
            return False
    return True


def _in_frame(cam, obj, margin=40):
    r, h = footprint(obj), KINDS[obj["kind"]]["h"] * obj["scale"]
    x, y, z = obj["at"]
    for dx, dy, dz in ((-r, 0, 0), (r, 0, 0), (0, -r, 0), (0, r, 0), (0, 0, h)):
        p = project(cam, (x + dx, y + dy, z + dz))
        if p is None or not (margin <= p[0] <= WIDTH - margin and margin <= p[1] <= HEIGHT - margin):
            return False
    return True


def make_sampler(theme, seed):
    """A few large things on a table, one of every kind of edit among them (the tests)."""
    rng = random.Random(seed)
    cam = {"loc": [0.0, -0.9, 2.0], "target": [0.0, 0.05, 0.0], "lens": 30, "fstop": 16}
    light = {"world": "interior.exr", "strength": 0.8, "turn": 1.0, "lamp": [-0.8, -0.6, 1.4], "power": 120, "size": 1.0}
    backdrop = [{"shape": "plane", "at": [0, 0, 0], "size": [4.0, 3.0], "turn": [0, 0, 0], "material": {"mat": "wood", "color": "tan"}},
                {"shape": "plane", "at": [0, 1.1, 0.8], "size": [5, 3], "turn": [math.pi / 2, 0, 0], "material": {"mat": "paper", "color": "cream"}}]
    spots = [("jar", -0.75, 0.45), ("candlestick", 0.75, 0.45), ("mug", -0.75, -0.35), ("ball", 0.0, 0.05),
             ("book", 0.75, -0.35), ("apple", 0.0, 0.5), ("orange", 0.0, -0.4)]
    objects = []
    for kind, x, y in spots:
        e = vary(kind, rng)
        e.update({"at": [x, y, 0.0], "surface": 0, "turn": 0.3, "scale": 1.7})
        objects.append(e)
    objects[-1]["hidden"] = True
    return {"theme": theme, "seed": seed, "camera": cam, "light": light, "backdrop": backdrop,
            "surfaces": [{"x0": -0.95, "x1": 0.95, "y0": -0.6, "y1": 0.8, "z": 0.0}], "objects": objects}


def make_scene(theme, seed, tiny=False):
    if tiny:
        return make_sampler(theme, seed)
    rng = random.Random(seed * 7919 + 17)
    t = THEMES[theme]
    layout = t["layout"]
    framing = rng.randrange(3)
    cam = _camera(layout, rng, framing)
    light = {"world": rng.choice(WORLDS), "strength": round(rng.uniform(0.5, 0.9), 3), "turn": round(rng.uniform(0, 6.28), 3),
             "lamp": [round(rng.uniform(-1.2, -0.4), 3), round(rng.uniform(-1.0, -0.3), 3), round(rng.uniform(1.2, 1.8), 3)],
             "power": round(rng.uniform(90, 150), 1), "size": round(rng.uniform(0.8, 1.4), 3)}
    top = _material(rng.choice(t["top"]))
    wall = {"mat": "paper", "color": rng.choice(t["wall"]), "pattern": "plain"}
    backdrop = []
    surfaces = []
    if layout == SHELVES:
        shelves = 2 if tiny else 3
        backdrop.append({"shape": "plane", "at": [0, 0.2, 0.6], "size": [4, 3], "turn": [math.pi / 2, 0, 0], "material": wall})
        backdrop.append({"shape": "plane", "at": [0, 0, -0.6], "size": [4, 4], "turn": [0, 0, 0], "material": {"mat": "wood", "color": "brown"}})
        for i in range(shelves):
            z = 0.12 + 0.36 * i
            backdrop.append({"shape": "board", "at": [0, 0.02, z - 0.025], "size": [1.5, 0.34, 0.025], "turn": [0, 0, 0], "material": top})
            surfaces.append({"x0": -0.72, "x1": 0.72, "y0": -0.13, "y1": 0.16, "z": z})
        for x in (-0.76, 0.76):
            backdrop.append({"shape": "board", "at": [x, 0.02, -0.6], "size": [0.03, 0.34, 0.36 * shelves + 0.8], "turn": [0, 0, 0], "material": top})
    else:
        backdrop.append({"shape": "plane", "at": [0, 0, 0], "size": [4.0, 3.0], "turn": [0, 0, 0], "material": top})
        backdrop.append({"shape": "plane", "at": [0, 1.1, 0.8], "size": [5, 3], "turn": [math.pi / 2, 0, 0], "material": wall})
        surfaces.append({"x0": -1.2, "x1": 1.2, "y0": -0.7, "y1": 1.0, "z": 0.0})

    objects = []
    want = rng.randint(40, 52)
    # The focal group: a few larger things close together, off centre.
    fx = rng.choice([-0.3, 0.0, 0.3])
    focal_at = [project_inverse_guess(cam, fx, layout)]

    def place(kind, near=None, spread=0.25, tries=60):
        for _ in range(tries):
            e = vary(kind, rng)
            s = rng.randrange(len(surfaces))
            sf = surfaces[s]
            if near is not None and layout != SHELVES:
                x, y = near[0] + rng.gauss(0, spread), near[1] + rng.gauss(0, spread * 0.7)
            else:
                x, y = rng.uniform(sf["x0"], sf["x1"]), rng.uniform(sf["y0"], sf["y1"])
            e.update({"at": [round(x, 4), round(y, 4), sf["z"]], "surface": s,
                      "turn": round(rng.uniform(-0.6, 0.6) if layout == SHELVES else rng.uniform(0, 6.28), 3)})
            if kind == "standing_book":
                e["turn"] = 0.0
            if _fits(e, objects, surfaces) and _in_frame(cam, e):
                objects.append(e)
                return e
        return None

    for kind in rng.sample(t["focal"], min(len(t["focal"]), 1 if tiny else 3)):
        place(kind, focal_at[0], 0.15)
    if layout == SHELVES and t["focal"] == ["standing_book"]:
        # Runs of books side by side, as books stand on a shelf.
        for _ in range(4):
            s = rng.randrange(len(surfaces))
            x = rng.uniform(-0.65, 0.4)
            for _ in range(rng.randint(4, 8)):
                e = vary("standing_book", rng)
                e.update({"at": [round(x, 4), 0.0, surfaces[s]["z"]], "surface": s, "turn": 0.0})
                x += 2 * footprint(e) + 0.013
                if _fits(e, objects, surfaces) and _in_frame(cam, e):
                    objects.append(e)
    misses = 0
    while len(objects) < want and misses < 200:
        near = focal_at[0] if rng.random() < 0.35 else None
        if place(rng.choice(t["pool"]), near, 0.3) is None:
            misses += 1
    # Held back for "add": the last few placed, one in seven or so.
    reserve = max(4, len(objects) // 7)
    for o in rng.sample(objects, min(reserve, len(objects) // 3)):
        o["hidden"] = True
    return {"theme": theme, "seed": seed, "camera": cam, "light": light, "backdrop": backdrop,
            "surfaces": surfaces, "objects": objects}


def project_inverse_guess(cam, fx, layout):
    """A point on the table under the picture's fx (-0.5..0.5) across, a little below the middle."""
    t = cam["target"]
    return [t[0] + fx * 0.9, t[1] - 0.02] if layout != SHELVES else [t[0] + fx, 0.0]


# The edits, each of one object of the scene.
EDITS = ["remove", "add", "recolour", "swap", "move", "turn", "resize", "count", "pattern", "open"]


def _recolour(e, rng):
    info = KINDS[e["kind"]]
    names = list(info["parts"])
    rng.shuffle(names)
    for part in names:
        cur = e["parts"][part]
        if cur["mat"] in ("glass", "flame"):
            continue
        choices = [c for c in info["parts"][part]["colours"] + ["white", "black", "red", "yellow", "navy", "sky"]
                   if abs(lightness(PALETTE[c]) - lightness(PALETTE[cur["color"]])) >= 18]
        if choices:
            n = copy.deepcopy(e)
            n["parts"][part]["color"] = rng.choice(sorted(set(choices)))
            return n, "%s %s: %s to %s" % (e["kind"], part, cur["color"], n["parts"][part]["color"])
    return None, ""


def _pattern(e, rng):
    info = KINDS[e["kind"]]
    for part, p in info["parts"].items():
        if not p["pattern"]:
            continue
        n = copy.deepcopy(e)
        spec = n["parts"][part]
        if spec["pattern"] == "plain":
            spec["pattern"] = rng.choice(["stripes", "dots", "checks"])
            spec["color2"] = "white" if lightness(PALETTE[spec["color"]]) < 60 else "navy"
        else:
            spec["pattern"] = rng.choice(["plain"] + [q for q in ("stripes", "dots", "checks") if q != spec["pattern"]])
        return n, "%s %s: %s to %s" % (e["kind"], part, e["parts"][part]["pattern"], spec["pattern"])
    return None, ""


def moves_in_picture(cam, before, after):
    """Whether a move shows as one: the thing's foot goes across the picture by half its
    width and 24 pixels at least. A step straight back on a shelf seen from the front
    only uncovers a sliver of what stands behind."""
    r = footprint(before)
    x, y, z = before["at"]
    p, q = project(cam, (x, y, z)), project(cam, tuple(after["at"]))
    left, right = project(cam, (x - r, y, z)), project(cam, (x + r, y, z))
    if None in (p, q, left, right):
        return False
    return math.hypot(q[0] - p[0], q[1] - p[1]) >= max(24.0, 0.5 * abs(right[0] - left[0]))


def possible_edits(scene, rng, kinds=None):
    """Every edit worth trying, in turns of kind; each {"kind", "what", "index", "entry"}."""
    objs, surfaces, cam = scene["objects"], scene["surfaces"], scene["camera"]
    by_kind = {k: [] for k in EDITS}
    for i, e in enumerate(objs):
        info = KINDS[e["kind"]]
        others = [o for o in objs if not o.get("hidden")]

        def ok(n):
            return _fits(n, [o for o in others if o is not e], surfaces) and _in_frame(cam, n)

        def add(kind, n, what):
            if n is not None:
                by_kind[kind].append({"kind": kind, "what": what, "index": i, "entry": n})

        if e.get("hidden"):
            n = copy.deepcopy(e)
            del n["hidden"]
            if ok(n):
                add("add", n, "added " + e["kind"])
            continue
        n = copy.deepcopy(e)
        n["hidden"] = True
        add("remove", n, "removed " + e["kind"])
        n, what = _recolour(e, rng)
        add("recolour", n, what)
        n, what = _pattern(e, rng)
        add("pattern", n, what)
        sibs = [k for k in FAMILIES[info["family"]] if k != e["kind"]]
        if sibs:
            n = vary(rng.choice(sibs), rng)
            n.update({k: e[k] for k in ("at", "turn", "surface")})
            if ok(n):
                add("swap", n, "%s to %s" % (e["kind"], n["kind"]))
        for _ in range(6):
            a = rng.uniform(0, 6.28)
            d = footprint(e) * rng.uniform(1.3, 2.2) + 0.03
            n = copy.deepcopy(e)
            n["at"] = [round(e["at"][0] + d * math.cos(a), 4), round(e["at"][1] + d * math.sin(a) * (0.3 if len(surfaces) > 1 else 1), 4), e["at"][2]]
            if ok(n):
                add("move", n, "moved " + e["kind"])
                break
        if info["turn"]:
            n = copy.deepcopy(e)
            n["turn"] = round(e["turn"] + rng.choice([-1, 1]) * rng.uniform(1.2, 1.9), 3)
            add("turn", n, "turned " + e["kind"])
        n = copy.deepcopy(e)
        n["scale"] = round(e["scale"] * rng.choice([1.35, 0.7]), 3)
        if ok(n):
            add("resize", n, "%s %s" % ("grown" if n["scale"] > e["scale"] else "shrunk", e["kind"]))
        if info["count"]:
            lo, hi = info["count"]
            c = e["count"] + (1 if e["count"] < hi and (e["count"] == lo or rng.random() < 0.5) else -1)
            n = copy.deepcopy(e)
            n["count"] = c
            add("count", n, "%s: %d to %d" % (e["kind"], e["count"], c))
        if info["lid"]:
            n = copy.deepcopy(e)
            n["open"] = not e.get("open", False)
            add("open", n, "%s %s" % (e["kind"], "opened" if n["open"] else "closed"))
    for k in by_kind:
        rng.shuffle(by_kind[k])
    out = []
    order = [k for k in EDITS if kinds is None or k in kinds]
    for rnd in range(max(len(v) for v in by_kind.values()) if by_kind else 0):
        for k in order:
            if rnd < len(by_kind[k]):
                out.append(by_kind[k][rnd])
    return out
