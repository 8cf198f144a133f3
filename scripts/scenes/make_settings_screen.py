#!/usr/bin/env python3
"""Writes assets/templates/SettingsScreen.json, the settings screen that the main menu and the level place
(hidden) and open, and assets/templates/BindingRow.json, one row of its key pages, which the screen copies once
per action.

    python3 scripts/scenes/make_settings_screen.py          # writes the templates beside the others
    python3 scripts/scenes/make_settings_screen.py --check  # fails when a written template is out of date

The screen is one canvas over everything (sort order 60, above the overlay): a dimmed backdrop, the window with the title, three
tabs (GENERAL, KEYBOARD & MOUSE, GAMEPAD), their pages and a footer (RESET TO DEFAULTS on the key pages, a hint,
BACK, which answers Esc), then the prompt that awaits a new key and the dialog that asks before a key in use is
swapped. SettingsScreen and BindingList on the root do the work; the scene that places the screen may bind its
onClose.
"""

import argparse
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # run from the tree: leave no cache beside the generators
from builders import FILL, GREEN, GREY, label, obj, panel, rect, write_or_check  # noqa: E402
from builders import button as plain_button  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
TEMPLATES = ROOT / "assets" / "templates"

ACCENT = "#f5a524"
MUTED = "#aeb6c4"
TEXT = "#d6dbe4"
SLATE = [0.17, 0.2, 0.27]
WINDOW_BACK = [0.07, 0.08, 0.12, 0.98]
DIALOG_BACK = [0.1, 0.11, 0.16, 0.99]

COLUMN = 608  # from one column of a page to the next
LABEL_WIDTH = 230
CONTROL_X = 240  # where a row's control begins
ROW_HEIGHT = 44


def top_left(x, y, w, h):
    return rect((0, 0), pos=(x, y), size=(w, h))


def button(name, caption, layout, color, on_click, font, oid=None):
    return plain_button(name, caption, layout, color, oid, on_click, font, radius=12)


def screen_call(op, component="SettingsScreen"):
    return {"target": "screen", "component": component, "op": op}


def heading(name, text, x, y):
    return label(name, text, top_left(x, y, 540, 34), 22, bold=True, align="MiddleLeft", color=ACCENT)


def row_label(name, text, x, y):
    return label(name, text, top_left(x, y, LABEL_WIDTH, ROW_HEIGHT), 21, bold=True, align="MiddleLeft", color=TEXT)


def slider_row(name, caption, x, y, low, high, value, value_id):
    return [
        row_label(name + "Label", caption, x, y),
        obj(name, name[0].lower() + name[1:], components=[
            top_left(x + CONTROL_X, y + 4, 220, 36),
            {"type": "Slider", "minValue": low, "maxValue": high, "value": value}]),
        label(name + "Value", "", top_left(x + CONTROL_X + 226, y, 74, ROW_HEIGHT), 21, value_id, True, "MiddleRight"),
    ]


def toggle_row(name, caption, x, y, caption_extra=None):
    caption_node = row_label(name + "Label", caption, x, y)
    if caption_extra:
        caption_node["components"].append(caption_extra)
    return [
        caption_node,
        obj(name, name[0].lower() + name[1:], components=[top_left(x + CONTROL_X, y + 2, 40, 40),
                                                         {"type": "Toggle", "isOn": False}]),
    ]


def stepper_row(name, caption, x, y, value_id, smaller, larger):
    """A value between two arrows: the left one steps down, the right one up."""
    return [
        row_label(name + "Label", caption, x, y),
        button(name + "Down", "←", top_left(x + CONTROL_X, y, 48, ROW_HEIGHT), SLATE, [screen_call(smaller[1])], 24,
               smaller[0]),
        label(name + "Value", "", top_left(x + CONTROL_X + 54, y, 192, ROW_HEIGHT), 20, value_id, True),
        button(name + "Up", "→", top_left(x + CONTROL_X + 252, y, 48, ROW_HEIGHT), SLATE, [screen_call(larger[1])], 24,
               larger[0]),
    ]


def general_page():
    right = COLUMN
    children = [
        heading("SoundHeading", "SOUND", 0, 0),
        *slider_row("MasterVolume", "MASTER VOLUME", 0, 44, 0, 1, 1, "masterValue"),
        *slider_row("MusicVolume", "MUSIC", 0, 104, 0, 1, 1, "musicValue"),
        *slider_row("EffectsVolume", "EFFECTS", 0, 164, 0, 1, 1, "effectsValue"),
        heading("LookHeading", "LOOK", 0, 240),
        *slider_row("LookSensitivity", "SENSITIVITY", 0, 284, 1, 20, 5, "sensitivityValue"),
        *toggle_row("InvertLook", "INVERT LOOK", 0, 344),
        heading("DisplayHeading", "DISPLAY", right, 0),
        *toggle_row("Fullscreen", "FULLSCREEN", right, 44),
        *stepper_row("WindowSize", "WINDOW SIZE", right, 104, "windowSizeValue", ("windowSmaller", "SmallerWindow"),
                     ("windowLarger", "LargerWindow")),
        *stepper_row("ShadowQuality", "SHADOWS", right, 164, "shadowValue", ("shadowLower", "LowerShadows"),
                     ("shadowHigher", "HigherShadows")),
        *toggle_row("PerfOverlay", "FRAME STATS", right, 224,
                    {"type": "BoundKeyText", "format": "FRAME STATS ({PerfOverlay})"}),
    ]
    return obj("General", "generalPage", components=[PAGE], children=children)


def key_page(name, oid, first, second):
    headers = []
    for column in range(2):
        x = column * COLUMN
        headers += [
            label(f"Action{column + 1}", "ACTION", top_left(x, 0, 226, 30), 16, bold=True, align="MiddleLeft",
                  color=MUTED),
            label(f"First{column + 1}", first, top_left(x + 232, 0, 150, 30), 16, bold=True, color=MUTED),
            label(f"Second{column + 1}", second, top_left(x + 390, 0, 150, 30), 16, bold=True, color=MUTED),
        ]
    return obj(name, oid, active=False, components=[PAGE], children=headers)


PAGE = rect((0, 0), (1, 0), (0.5, 0), (0, 112), (-72, 492))


def tabs():
    specs = [("GamepadTab", "GAMEPAD", 180, "gamepadTab", "ShowGamepad"),
             ("KeyboardTab", "KEYBOARD & MOUSE", 250, "keyboardTab", "ShowKeyboard"),
             ("GeneralTab", "GENERAL", 180, "generalTab", "ShowGeneral")]
    out, x = [], -36
    for name, caption, width, oid, op in specs:
        out.append(button(name, caption, rect((1, 0), pos=(x, 26), size=(width, 50)), SLATE, [screen_call(op)], 20,
                          oid))
        x -= width + 12
    return list(reversed(out))


def window():
    back = button("Back", "BACK", rect((1, 1), pos=(-36, -24), size=(200, 56)), GREEN, [screen_call("Close")], 24)
    back["components"].append({"type": "EscapeKey"})
    return panel("Window", None, rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (1220, 692)), [
        label("Title", "SETTINGS", top_left(36, 22, 320, 56), 40, bold=True, align="MiddleLeft", color=ACCENT),
        *tabs(),
        panel("Rule", None, rect((0, 0), (1, 0), (0.5, 0), (0, 94), (-72, 2)), [], color=[1, 1, 1, 0.12], radius=0,
              shadow=False, blocks=False),
        general_page(),
        key_page("Keyboard", "keyboardPage", "KEY", "SECOND"),
        key_page("Gamepad", "gamepadPage", "BUTTON", "SECOND"),
        button("Reset", "RESET TO DEFAULTS", rect((0, 1), pos=(36, -24), size=(280, 56)), GREY,
               [screen_call("ResetToDefaults", "BindingList")], 20, "resetButton"),
        label("Hint", "", rect((0.5, 1), pos=(0, -30), size=(580, 44)), 17, "hint", color=MUTED),
        back,
    ], color=WINDOW_BACK, radius=24)


def dialog(name, oid, size, children):
    return panel(name, oid, FILL, [
        panel("Dialog", None, rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), size), children, color=DIALOG_BACK,
              radius=22),
    ], color=[0, 0, 0, 0.6], radius=0, shadow=False, active=False)


def prompt():
    return dialog("Prompt", "prompt", (640, 250), [
        label("Title", "PRESS A KEY OR BUTTON", rect((0, 0), (1, 0), (0.5, 0), (0, 30), (-60, 50)), 34, bold=True,
              color=ACCENT),
        label("For", "", rect((0, 0), (1, 0), (0.5, 0), (0, 96), (-60, 60)), 24, "promptText", color=TEXT),
        label("Keys", "Esc cancels  ·  Delete clears", rect((0, 0), (1, 0), (0.5, 0), (0, 172), (-60, 40)), 19,
              color=MUTED),
    ])


def conflict():
    cancel = button("Cancel", "CANCEL", rect((0.5, 1), pos=(110, -28), pivot=(0.5, 1), size=(200, 60)), GREY,
                    [screen_call("CancelSwap", "BindingList")], 24)
    cancel["components"].append({"type": "EscapeKey"})
    return dialog("Conflict", "conflict", (680, 320), [
        label("Title", "ALREADY IN USE", rect((0, 0), (1, 0), (0.5, 0), (0, 28), (-60, 50)), 34, bold=True,
              color=ACCENT),
        label("Text", "", rect((0, 0), (1, 0), (0.5, 0), (0, 90), (-70, 110)), 23, "conflictText", color=TEXT),
        button("Swap", "SWAP", rect((0.5, 1), pos=(-110, -28), pivot=(0.5, 1), size=(200, 60)), GREEN,
               [screen_call("ConfirmSwap", "BindingList")], 24),
        cancel,
    ])


def settings_screen():
    fields = {"type": "SettingsScreen", "generalPage": "generalPage", "keyboardPage": "keyboardPage",
              "gamepadPage": "gamepadPage", "generalTab": "generalTab", "keyboardTab": "keyboardTab",
              "gamepadTab": "gamepadTab", "resetButton": "resetButton", "hint": "hint"}
    for name in ("masterVolume", "musicVolume", "effectsVolume", "lookSensitivity", "invertLook", "fullscreen",
                 "perfOverlay", "windowSmaller", "windowLarger", "shadowLower", "shadowHigher"):
        fields[name] = name
    for name in ("masterValue", "musicValue", "effectsValue", "sensitivityValue", "windowSizeValue", "shadowValue"):
        fields[name] = name
    rows = {"type": "BindingList", "rowTemplate": "BindingRow", "keyboardRows": "keyboardPage",
            "gamepadRows": "gamepadPage", "firstRow": [0, 36], "rowStep": [0, 45], "columnStep": [COLUMN, 0],
            "rowsPerColumn": 10, "prompt": "prompt", "promptText": "promptText", "conflict": "conflict",
            "conflictText": "conflictText"}
    # Above the overlay too: nothing the game draws there (the mini-map, the crosshair) shows through.
    root = obj("SettingsScreen", "screen", components=[{"type": "Canvas", "sortOrder": 60, "aboveOverlay": True}, fields,
                                                       rows], children=[
        panel("Backdrop", None, FILL, [], color=[0.02, 0.03, 0.05, 0.78], radius=0, shadow=False),
        window(),
        prompt(),
        conflict(),
    ])
    root["description"] = ("Every setting of the game: volumes, look, display and the key bindings. Written by "
                           "scripts/scenes/make_settings_screen.py; edit that and run it again.")
    return root


def binding_row():
    root = obj("Row", "row", components=[rect((0, 0), size=(540, 40))], children=[
        label("Action", "", top_left(0, 0, 226, 40), 19, bold=True, align="MiddleLeft", color=TEXT),
        button("First", "", top_left(232, 0, 150, 40), SLATE, None, 18),
        button("Second", "", top_left(390, 0, 150, 40), SLATE, None, 18),
    ])
    root["description"] = ("One action on a key page of the settings screen: its caption and its two inputs. "
                           "Written by scripts/scenes/make_settings_screen.py.")
    return root


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when a template file is out of date")
    args = parser.parse_args()
    return write_or_check([(TEMPLATES / "SettingsScreen.json", settings_screen()),
                           (TEMPLATES / "BindingRow.json", binding_row())], args.check, __file__, ROOT)


if __name__ == "__main__":
    sys.exit(main())
