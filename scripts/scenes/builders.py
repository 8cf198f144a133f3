"""The small builders of scene nodes that the scene generators share (objects, template instances, meshes and
the interface: layouts, labels, buttons, panels, canvases, bindings), the parts that more than one scene
carries as they are (the hover-bike's touch controls) and the generators' way of writing or checking files.

A node is the JSON object the scene loader reads; references between nodes are their ids.
"""

import argparse
import json
import sys
from pathlib import Path

BLUE = [0.16, 0.46, 0.86]
GREEN = [0.2, 0.62, 0.34]
ORANGE = [0.9, 0.5, 0.14]
GREY = [0.36, 0.4, 0.48]
RED = [0.72, 0.2, 0.2]
GOLD = [0.86, 0.66, 0.16]
TEAL = [0.16, 0.58, 0.6]

import json
import sys
from pathlib import Path

# ---------------------------------------------------------------------------------------------------------
# Writing


def write_or_check(outputs, check, script, root):
    """Writes each (path, data) of `outputs` as the assets are laid out, or with `check` only tells which are
    out of date. Returns the exit code: 1 when a checked file is stale."""
    stale = 0
    for path, data in outputs:
        text = json.dumps(data, indent=1, ensure_ascii=False) + "\n"
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                print(f"{path} is out of date: run {Path(script).name}", file=sys.stderr)
                stale += 1
            continue
        path.write_text(text, encoding="utf-8")
        print(f"wrote {path.relative_to(root)}")
    return 1 if stale else 0


def write_scene(path, scene, description):
    """The command line of a generator of one file: writes `scene` to `path`, or with --check fails when the
    file there is not what the generator makes. Returns the exit status."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--check", action="store_true", help="fail when the scene file is out of date")
    args = parser.parse_args()
    return write_or_check([(Path(path), scene)], args.check, sys.argv[0], Path(__file__).resolve().parents[2])


# ---------------------------------------------------------------------------------------------------------
# Objects


def node_with(head, oid, keys):
    """A scene object node: `head` first (name or template), then the placement, components and children."""
    node = {"id": oid, **head} if oid else dict(head)
    for key in ("tag", "layer", "active", "position", "rotation", "scale"):
        if keys.get(key) is not None:
            node[key] = keys[key]
    for key in ("components", "children"):
        if keys.get(key):
            node[key] = keys[key]
    return node


def obj(name, oid=None, **keys):
    return node_with({"name": name}, oid, keys)


def instance(template, oid=None, name=None, **keys):
    head = {"template": template, "name": name} if name else {"template": template}
    return node_with(head, oid, keys)


def mesh(shape, color=None, material=None):
    c = {"type": "MeshRenderer", "mesh": shape}
    if material:
        c["materials"] = [material]
    if color:
        c["colorOverride"] = True
        c["color"] = color
    return c


def with_components(node, *components):
    node.setdefault("components", []).extend(components)
    return node


# ---------------------------------------------------------------------------------------------------------
# Interface


def rect(anchor_min, anchor_max=None, pivot=None, pos=(0, 0), size=(100, 100)):
    anchor_max = anchor_max or anchor_min
    pivot = pivot or anchor_min
    return {"type": "RectLayout", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


FILL = rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))
CENTER = rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (620, 430))


def label(name, text, layout, size=24, oid=None, bold=False, align=None, color=None):
    t = {"type": "Text", "text": text, "fontSize": size}
    if bold:
        t["bold"] = True
    if align:
        t["alignment"] = align
    if color:
        t["color"] = color
    return obj(name, oid, components=[layout, t])


def shade(rgb, k):
    return [round(min(1.0, c * k), 3) for c in rgb]


def button(name, caption, layout, color=BLUE, oid=None, on_click=None, font=26, active=None, radius=14,
           interactable=None, caption_id=None, kind="Button"):
    """A button (or a HoldButton, with `kind`) with its caption; `on_click` None leaves the click unbound."""
    b = {"type": kind, "normalColor": color + [0.95], "highlightedColor": shade(color, 1.18) + [0.95],
         "pressedColor": shade(color, 0.75) + [0.95], "cornerRadius": radius}
    if on_click is not None:
        b["onClick"] = on_click
    if interactable is not None:
        b["interactable"] = interactable
    return obj(name, oid, active=active, components=[layout, b],
               children=[label("Caption", caption, FILL, font, caption_id, bold=True)])


def key_hint(node, action):
    """A button with the desktop key that presses it (the short name of the key bound to `action`) shown small in
    its right-hand corner."""
    hint = label("Key", "", rect((1, 0.5), (1, 0.5), (1, 0.5), (-8, 0), (40, 22)), 13, bold=True, align="MiddleRight",
                 color="#e9edf5")
    hint["components"].append({"type": "BoundKeyText", "format": "{" + action + "!}"})
    node["children"].append(hint)
    return node


def panel(name, oid, layout, children, color=None, active=None, radius=20, shadow=None, blocks=None, extra=None):
    p = {"type": "Panel", "cornerRadius": radius}
    if color:
        p["color"] = color
    if shadow is not None:
        p["shadow"] = shadow
    if blocks is not None:
        p["blocksPointer"] = blocks
    return obj(name, oid, active=active, components=[layout, p] + (extra or []), children=children)


def canvas(name, oid, sort, children, active=None, extra=None):
    comps = [{"type": "Canvas", "sortOrder": sort}] + (extra or [])
    return obj(name, oid, active=active, components=comps, children=children)


def title(text, size=40, y=22):
    return label("Title", text, rect((0, 0), (1, 0), (0.5, 0), (0, y), (-40, 52)), size, bold=True)


def button_row(specs, y=-28, width=160, height=62, gap=16, font=24):
    """A row of panel buttons along the bottom of a panel, left to right: (name, caption, colour, id, on_click)."""
    total = len(specs) * width + (len(specs) - 1) * gap
    x = -total / 2 + width / 2
    out = []
    for name, caption, color, oid, on_click in specs:
        out.append(button(name, caption, rect((0.5, 1), (0.5, 1), (0.5, 1), (x, y), (width, height)), color,
                          oid, on_click, font))
        x += width + gap
    return out


# ---------------------------------------------------------------------------------------------------------
# Bindings


def gm_call(op, arg=None):
    """A binding that calls an operation of the game manager (the object with the id "gm")."""
    b = {"target": "gm", "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def switch(target_id, on):
    """A binding that shows or hides an object carrying an ActiveSwitch."""
    return {"target": target_id, "op": "SetActive", "arg": on}


def switchable(node):
    node.setdefault("components", []).append({"type": "ActiveSwitch"})
    return node


# ---------------------------------------------------------------------------------------------------------
# Parts shared by scenes


def bike_controls(bike="bike", hidden_under=()):
    """The hover-bike's touch controls, shown while it is ridden by a player on a touch screen (and hidden under
    the panels `hidden_under`): the stick bottom left (steer, throttle up, brake down) and three pedals to hold
    bottom right, wired to the bike with the id `bike`."""
    def pedal(name, caption, oid, pos, size, color):
        return button(name, caption, rect((1, 1), (1, 1), (1, 1), pos, (size, size)), color, oid, None, 22,
                      radius=size / 2, kind="HoldButton")
    return canvas("BikeControls", "bikeControls", 5, [
        obj("Stick", "bikeStick", components=[
            rect((0, 1), (0, 1), (0, 1), (56, -48), (230, 230)), {"type": "TouchStick"}]),
        pedal("Gas", "GAS", "gas", (-40, -48), 150, GREEN),
        pedal("Brake", "BRAKE", "brake", (-210, -40), 112, RED),
        pedal("Wheelie", "WHEELIE", "wheelie", (-58, -220), 112, BLUE),
    ], active=False, extra=[{"type": "BikeControls", "bike": bike, "stick": "bikeStick", "gasButton": "gas",
                             "brakeButton": "brake", "wheelieButton": "wheelie"},
                            {"type": "TouchOnly", "hiddenUnder": list(hidden_under)}])


def bike_camera(position):
    """The hover-bike's chase camera, waiting for RIDE: a root object, as a camera cannot ride under what it
    chases."""
    return obj("BikeCamera", "bikeCamera", tag="MainCamera", active=False, position=position,
               components=[{"type": "Camera", "fieldOfView": 62, "farClipPlane": 300}, {"type": "AudioListener"},
                           {"type": "BikeCamera", "target": "bike"}])
