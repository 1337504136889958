# The kinds of things a rendered scene holds, as data: each kind's family (what it may be
# swapped for), its footprint and height in metres, whether it may be turned, its count
# (stacked books, flowers in a vase) and lid, and its parts with the materials and colours
# they are drawn from. Pure Python: the themes and edits use it without Blender;
# models.py builds the geometry.

PALETTE = {
    "white": (0.93, 0.92, 0.89), "cream": (0.94, 0.88, 0.72), "black": (0.10, 0.10, 0.11),
    "grey": (0.55, 0.56, 0.58), "red": (0.78, 0.12, 0.10), "pink": (0.93, 0.55, 0.62),
    "orange": (0.95, 0.50, 0.10), "yellow": (0.97, 0.80, 0.18), "green": (0.20, 0.55, 0.25),
    "mint": (0.60, 0.85, 0.72), "teal": (0.05, 0.45, 0.50), "blue": (0.15, 0.30, 0.70),
    "sky": (0.52, 0.72, 0.92), "navy": (0.08, 0.12, 0.30), "purple": (0.45, 0.22, 0.60),
    "brown": (0.42, 0.25, 0.13), "tan": (0.78, 0.60, 0.38), "olive": (0.45, 0.45, 0.15),
    "terracotta": (0.72, 0.36, 0.22), "gold": (0.85, 0.65, 0.25), "silver": (0.80, 0.80, 0.82),
    "crust": (0.70, 0.42, 0.16), "darkcrust": (0.50, 0.28, 0.10), "leaf": (0.18, 0.42, 0.12),
    "lime": (0.60, 0.78, 0.20), "apple": (0.75, 0.10, 0.08), "lemon": (0.96, 0.85, 0.20),
    "aubergine": (0.22, 0.08, 0.22), "carrot": (0.92, 0.42, 0.06), "onion": (0.70, 0.45, 0.25),
    "cheese": (0.97, 0.82, 0.35), "chocolate": (0.25, 0.13, 0.07), "icing": (0.97, 0.75, 0.82),
    "wax": (0.96, 0.94, 0.86), "clear": (0.95, 0.97, 0.97), "amber": (0.75, 0.45, 0.12),
    "bottlegreen": (0.15, 0.40, 0.20),
}

BRIGHT = ["white", "cream", "black", "grey", "red", "pink", "orange", "yellow", "green",
          "mint", "teal", "blue", "sky", "navy", "purple", "terracotta"]
TOY = ["red", "yellow", "blue", "green", "orange", "purple", "white", "sky", "pink", "black"]
CERAMIC = ["white", "cream", "black", "grey", "red", "pink", "yellow", "mint", "teal", "blue",
           "sky", "navy", "terracotta", "green"]
BOOK = ["red", "navy", "green", "brown", "black", "cream", "teal", "purple", "orange", "grey",
        "yellow", "sky"]
METAL = ["silver", "gold", "grey"]

# Part: (material, colours to draw from, may carry a printed pattern)
def P(mat, colours, pattern=False):
    return {"mat": mat, "colours": colours, "pattern": pattern}


def K(family, r, h, parts, turn=False, count=None, lid=False, mats=None):
    return {"family": family, "r": r, "h": h, "parts": parts, "turn": turn, "count": count,
            "lid": lid}


KINDS = {
    # tableware
    "mug": K("cup", 0.05, 0.10, {"body": P("ceramic", CERAMIC, True), "handle": P("ceramic", CERAMIC)}, turn=True),
    "teacup": K("cup", 0.075, 0.07, {"body": P("ceramic", CERAMIC, True), "saucer": P("ceramic", CERAMIC), "handle": P("ceramic", CERAMIC)}, turn=True),
    "espresso": K("cup", 0.055, 0.06, {"body": P("ceramic", CERAMIC), "saucer": P("ceramic", CERAMIC), "handle": P("ceramic", CERAMIC)}, turn=True),
    "tumbler": K("cup", 0.04, 0.10, {"glass": P("glass", ["clear", "sky", "amber"]), "drink": P("organic", ["orange", "red", "white", "lemon"])}),
    "wine_glass": K("cup", 0.045, 0.17, {"glass": P("glass", ["clear"]), "drink": P("organic", ["red", "lemon", "aubergine"])}),
    "bowl": K("bowl", 0.085, 0.07, {"body": P("ceramic", CERAMIC, True)}),
    "cereal_bowl": K("bowl", 0.08, 0.075, {"body": P("ceramic", CERAMIC, True), "filling": P("organic", ["crust", "tan", "white", "chocolate"])}),
    "plate": K("plate", 0.13, 0.025, {"body": P("ceramic", CERAMIC, True)}),
    "side_plate": K("plate", 0.095, 0.02, {"body": P("ceramic", CERAMIC, True), "rim": P("ceramic", CERAMIC)}),
    "bottle": K("bottle", 0.04, 0.26, {"glass": P("glass", ["bottlegreen", "amber", "clear", "sky"]), "label": P("paper", BRIGHT, True), "cap": P("metal", METAL)}),
    "jar": K("jar", 0.05, 0.13, {"glass": P("glass", ["clear"]), "contents": P("organic", ["red", "orange", "lemon", "brown", "aubergine", "cream"]), "lid": P("metal", ["gold", "silver", "red", "white"]), "label": P("paper", BRIGHT, True)}, lid=True),
    "milk_jug": K("bottle", 0.05, 0.14, {"body": P("ceramic", CERAMIC, True), "handle": P("ceramic", CERAMIC)}, turn=True),
    "teapot": K("pot", 0.10, 0.16, {"body": P("ceramic", CERAMIC, True), "lid": P("ceramic", CERAMIC), "spout": P("ceramic", CERAMIC), "handle": P("ceramic", CERAMIC)}, turn=True, lid=True),
    "egg_cup": K("cup", 0.03, 0.09, {"body": P("ceramic", CERAMIC), "egg": P("organic", ["cream", "tan", "white"])}),
    "candle": K("candle", 0.03, 0.16, {"wax": P("wax", ["wax", "red", "cream", "sky", "yellow"]), "flame": P("flame", ["yellow"])}),
    "candlestick": K("candle", 0.07, 0.22, {"base": P("metal", METAL), "wax": P("wax", ["wax", "red", "cream", "navy"]), "flame": P("flame", ["yellow"])}, count=(1, 3)),
    "vase_flowers": K("plant", 0.06, 0.34, {"vase": P("ceramic", CERAMIC, True), "stems": P("organic", ["leaf"]), "flowers": P("organic", ["red", "yellow", "pink", "white", "purple", "orange"])}, count=(2, 5)),
    "potted_plant": K("plant", 0.08, 0.28, {"pot": P("ceramic", ["terracotta", "white", "black", "teal", "cream"], True), "leaves": P("organic", ["leaf", "green", "lime"])}),
    "cactus": K("plant", 0.055, 0.20, {"pot": P("ceramic", ["terracotta", "white", "yellow", "pink"], True), "cactus": P("organic", ["green", "leaf", "olive"])}, count=(1, 3)),
    # fruit and vegetables
    "apple": K("fruit", 0.04, 0.08, {"skin": P("organic", ["apple", "lime", "yellow", "red"]), "stalk": P("wood", ["brown"])}),
    "orange": K("fruit", 0.042, 0.08, {"skin": P("organic", ["orange", "lemon", "lime"])}),
    "lemon": K("fruit", 0.035, 0.06, {"skin": P("organic", ["lemon", "lime"])}),
    "pear": K("fruit", 0.04, 0.11, {"skin": P("organic", ["lime", "yellow", "tan", "olive"]), "stalk": P("wood", ["brown"])}, turn=True),
    "tomato": K("fruit", 0.035, 0.06, {"skin": P("organic", ["red", "orange", "yellow"]), "calyx": P("organic", ["leaf"])}),
    "onion": K("veg", 0.04, 0.09, {"skin": P("organic", ["onion", "aubergine", "cream"])}),
    "bell_pepper": K("veg", 0.042, 0.09, {"skin": P("organic", ["red", "yellow", "green", "orange"]), "stalk": P("organic", ["leaf"])}),
    "carrot": K("veg", 0.08, 0.03, {"root": P("organic", ["carrot", "orange"]), "top": P("organic", ["leaf"])}, turn=True),
    "eggplant": K("veg", 0.09, 0.06, {"skin": P("organic", ["aubergine", "purple"]), "cap": P("organic", ["leaf"])}, turn=True),
    "egg": K("egg", 0.025, 0.055, {"shell": P("organic", ["cream", "tan", "white"])}),
    "cheese": K("bread", 0.07, 0.06, {"cheese": P("organic", ["cheese", "cream", "yellow"]), "rind": P("organic", ["yellow", "red", "tan"])}, turn=True),
    # bakery
    "bread_loaf": K("bread", 0.12, 0.09, {"crust": P("organic", ["crust", "darkcrust", "tan"])}, turn=True),
    "bun": K("bread", 0.05, 0.05, {"crust": P("organic", ["crust", "darkcrust", "tan"]), "seeds": P("organic", ["cream", "black"])}),
    "baguette": K("bread", 0.18, 0.05, {"crust": P("organic", ["crust", "tan", "darkcrust"])}, turn=True),
    "donut": K("bread", 0.05, 0.035, {"dough": P("organic", ["crust", "tan"]), "icing": P("organic", ["icing", "chocolate", "white", "yellow"])}),
    "cupcake": K("bread", 0.04, 0.08, {"case": P("paper", ["pink", "sky", "white", "yellow", "mint"], True), "cake": P("organic", ["tan", "chocolate"]), "icing": P("organic", ["icing", "white", "chocolate", "mint"])}),
    "cookie": K("bread", 0.04, 0.012, {"dough": P("organic", ["tan", "crust", "chocolate"]), "chips": P("organic", ["chocolate", "red"])}, count=(3, 7)),
    "croissant": K("bread", 0.07, 0.04, {"crust": P("organic", ["crust", "darkcrust"])}, turn=True),
    "pie": K("bread", 0.11, 0.045, {"dish": P("ceramic", CERAMIC), "crust": P("organic", ["crust", "tan"])}),
    # desk and books
    "book": K("book", 0.11, 0.03, {"cover": P("paper", BOOK, True), "pages": P("paper", ["cream", "white"])}, turn=True, lid=True),
    "standing_book": K("book", 0.02, 0.22, {"cover": P("paper", BOOK, True), "pages": P("paper", ["cream", "white"])}),
    "book_stack": K("book", 0.12, 0.12, {"cover": P("paper", BOOK), "pages": P("paper", ["cream"])}, turn=True, count=(2, 5)),
    "notebook": K("book", 0.09, 0.015, {"cover": P("paper", BOOK, True), "pages": P("paper", ["white"]), "band": P("rubber", ["black", "red"])}, turn=True),
    "pencil": K("pencil", 0.09, 0.008, {"wood": P("plastic", ["yellow", "red", "blue", "green", "black"], True), "tip": P("wood", ["tan"]), "eraser": P("rubber", ["pink"])}, turn=True),
    "pen": K("pencil", 0.075, 0.01, {"barrel": P("plastic", ["black", "blue", "red", "white", "silver"]), "cap": P("metal", METAL)}, turn=True),
    "eraser": K("small", 0.03, 0.012, {"rubber": P("rubber", ["pink", "white", "blue"]), "sleeve": P("paper", ["blue", "red", "black"], True)}, turn=True),
    "ruler": K("pencil", 0.15, 0.004, {"body": P("wood", ["tan", "cream"]), "marks": P("paper", ["black"])}, turn=True),
    "scissors": K("scissors", 0.08, 0.012, {"blades": P("metal", ["silver"]), "grips": P("plastic", ["red", "blue", "orange", "black", "green"])}, turn=True),
    "desk_lamp": K("lamp", 0.09, 0.38, {"base": P("metal", ["black", "white", "red", "silver", "teal"]), "arm": P("metal", ["silver", "black"]), "shade": P("metal", ["black", "white", "red", "yellow", "teal"])}, turn=True),
    "table_lamp": K("lamp", 0.11, 0.40, {"base": P("ceramic", CERAMIC), "shade": P("fabric", ["cream", "white", "navy", "teal", "mint"], True)}),
    "clock": K("clock", 0.07, 0.15, {"case": P("plastic", ["red", "white", "black", "teal", "yellow"]), "face": P("paper", ["white", "cream"]), "hands": P("metal", ["black"])}, turn=True),
    "alarm_clock": K("clock", 0.06, 0.13, {"case": P("metal", ["red", "silver", "teal", "gold", "black"]), "face": P("paper", ["white", "cream"]), "hands": P("metal", ["black"]), "bells": P("metal", ["silver", "gold"])}, turn=True),
    "picture_frame": K("frame", 0.08, 0.18, {"frame": P("wood", ["brown", "tan", "black"]), "picture": P("paper", BRIGHT, True)}, turn=True),
    # craft
    "spool": K("small", 0.025, 0.05, {"reel": P("wood", ["tan"]), "thread": P("fabric", BRIGHT)}),
    "button": K("button", 0.022, 0.008, {"button": P("plastic", TOY)}, count=(2, 4)),
    "yarn_ball": K("small", 0.05, 0.09, {"yarn": P("fabric", BRIGHT)}),
    "tape_roll": K("small", 0.04, 0.02, {"tape": P("paper", ["tan", "white", "red", "blue"], True), "core": P("paper", ["tan"])}),
    "pin_cushion": K("small", 0.04, 0.05, {"cushion": P("fabric", ["red", "pink", "yellow", "teal"], True), "pins": P("metal", ["silver"])}, count=(3, 7)),
    "paint_pot": K("small", 0.028, 0.045, {"jar": P("glass", ["clear"]), "paint": P("plastic", TOY), "lid": P("plastic", ["white", "black"])}, lid=True),
    # toys
    "toy_block": K("toy", 0.03, 0.06, {"block": P("wood", TOY, True)}, turn=True),
    "block_tower": K("toy", 0.035, 0.15, {"blocks": P("wood", TOY)}, count=(2, 4)),
    "ball": K("toy", 0.06, 0.12, {"ball": P("rubber", TOY, True)}),
    "toy_car": K("toy", 0.08, 0.07, {"body": P("plastic", TOY), "windows": P("glass", ["sky"]), "wheels": P("rubber", ["black"])}, turn=True),
    "spinning_top": K("toy", 0.045, 0.09, {"top": P("wood", TOY, True), "spindle": P("wood", ["tan"])}),
    "ring_stack": K("toy", 0.06, 0.18, {"rings": P("plastic", TOY), "pole": P("wood", ["tan"])}, count=(3, 5)),
    "dice": K("toy", 0.02, 0.04, {"die": P("plastic", ["white", "red", "black"]), "pips": P("paper", ["black", "white"])}, turn=True),
    "rubber_duck": K("toy", 0.05, 0.09, {"duck": P("rubber", ["yellow", "white", "orange"]), "beak": P("rubber", ["orange", "red"])}, turn=True),
    "drum": K("toy", 0.08, 0.09, {"shell": P("plastic", ["red", "blue", "green", "yellow"], True), "skin": P("paper", ["cream", "white"])}),
    # bathroom
    "soap_bar": K("soap", 0.045, 0.025, {"soap": P("wax", ["pink", "cream", "mint", "sky", "white"])}, turn=True),
    "soap_pump": K("bottle", 0.04, 0.18, {"body": P("plastic", BRIGHT, True), "pump": P("plastic", ["white", "silver", "black"])}, turn=True),
    "toothbrush_cup": K("cup", 0.04, 0.19, {"cup": P("ceramic", CERAMIC), "brushes": P("plastic", TOY)}, count=(1, 3)),
    "towel_roll": K("towel", 0.10, 0.08, {"towel": P("fabric", ["white", "sky", "mint", "pink", "navy", "yellow"], True)}, turn=True),
    "cream_jar": K("jar", 0.045, 0.06, {"jar": P("plastic", ["white", "pink", "sky", "navy"]), "lid": P("metal", ["silver", "gold", "white"])}, lid=True),
    "sponge": K("soap", 0.05, 0.035, {"sponge": P("rubber", ["yellow", "pink", "mint", "orange"])}, turn=True),
    # boxes and tins
    "gift_box": K("box", 0.07, 0.10, {"box": P("paper", BRIGHT, True), "lid": P("paper", BRIGHT), "ribbon": P("fabric", ["red", "gold", "white", "navy"])}, turn=True, lid=True),
    "tin_can": K("jar", 0.04, 0.11, {"can": P("metal", ["silver"]), "label": P("paper", BRIGHT, True)}),
    "storage_box": K("box", 0.12, 0.10, {"box": P("paper", ["tan", "white", "navy", "teal", "pink"], True), "lid": P("paper", ["tan", "white", "black"])}, turn=True, lid=True),
}

# Kinds that stand up and can be seen from a shelf's front; the rest are seen from above.
FAMILIES = {}
for _k, _v in KINDS.items():
    FAMILIES.setdefault(_v["family"], []).append(_k)


def vary(kind, rng):
    """A thing of this kind: its parts' colours and patterns, proportions and count."""
    info = KINDS[kind]
    parts = {}
    for name, p in info["parts"].items():
        spec = {"mat": p["mat"], "color": rng.choice(p["colours"]), "pattern": "plain"}
        if p["pattern"] and rng.random() < 0.35:
            spec["pattern"] = rng.choice(["stripes", "dots", "checks"])
            spec["color2"] = rng.choice([c for c in ["white", "cream", "navy", "red", "yellow"] if c != spec["color"]])
        parts[name] = spec
    entry = {"kind": kind, "parts": parts, "shape": round(rng.uniform(0.85, 1.15), 3),
             "scale": round(rng.uniform(0.9, 1.1), 3)}
    if info["count"]:
        entry["count"] = rng.randint(*info["count"])
    if info["lid"]:
        entry["open"] = False
    return entry


def footprint(entry):
    return KINDS[entry["kind"]]["r"] * entry.get("scale", 1.0)
