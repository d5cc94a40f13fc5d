"""The layout helpers every screen generator builds its templates with: scene nodes and template instances,
pictures, texts and outlined labels, buttons, the kit's pop-up pieces (dim, panel, ribbon title, big and close
buttons, the screen component and root), animator clips and tracks, and writing a file under the assets
folder. A generator imports what it needs (`from layout import node, image, text, write`); its own module keeps
only the pieces of its screens."""
import json
import os
import sys

ROOT = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")

INK = "#2A3A66"
GOLD = "#FFCC00"
STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]}


# ---- nodes ---------------------------------------------------------------------------------------------------

def node(name, pos=None, size=None, comps=None, children=None, active=True, **transform):
    t = {}
    if pos is not None:
        t["anchoredPosition"] = pos
    if size is not None:
        t["sizeDelta"] = size
    t.update(transform)
    n = {"name": name}
    if not active:
        n["active"] = False
    if t:
        n["transform"] = t
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def full(name, comps=None, children=None, active=True):
    # a node stretched over its parent
    return node(name, comps=comps, children=children, active=active, **STRETCH)


def inst(name, template, pos=None, scale=None, active=True, overrides=None):
    # an instance of another template
    n = {"name": name, "template": template}
    t = {}
    if pos is not None:
        t["anchoredPosition"] = pos
    if scale is not None:
        t["scale"] = scale
    if t:
        n["transform"] = t
    if not active:
        n["active"] = False
    if overrides:
        n["overrides"] = overrides
    return n


# ---- components ----------------------------------------------------------------------------------------------

def image(sprite, sliced=False, ray=False, color=None, **more):
    f = {"raycastTarget": ray}
    if sprite:
        f["sprite"] = sprite
    if sliced:
        f["type"] = "Sliced"
    if color:
        f["color"] = color
    f.update(more)
    return {"type": "Image", "fields": f}


def level_image(sprite, sliced=False, ray=False, color=None, **more):
    # the level screen family's form of `image`: the sprite field first and always written
    f = {"sprite": sprite, "raycastTarget": ray}
    if sliced:
        f["type"] = "Sliced"
    if color:
        f["color"] = color
    f.update(more)
    return {"type": "Image", "fields": f}


def text(value, size, color="#FFFFFF", font="Display", align="MiddleCenter", **more):
    f = {"text": value, "font": font, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    f.update(more)
    return {"type": "Text", "fields": f}


def label(name, value, size, pos, box, color="#FFFFFF", shadow="#1B2346", font="Display", **more):
    # a text with a dark copy a few units lower: the kit's outlined look on colour
    kids = []
    if shadow:
        kids.append(node(name + "_Shadow", [pos[0], pos[1] - 4], box, [text(value, size, shadow + "99", font, **more)]))
    kids.append(node(name, pos, box, [text(value, size, color, font, **more)]))
    return kids


def button(component, method, path=None, audio="Btn", value=None):
    # a `Qiv_Button`; path names the pictures it tints, value is passed to the handler
    f = {"m_Str_AudioName": audio}
    if path is not None:
        f["m_Array_Background"] = [path]
    if method:
        call = {"target": "", "component": component, "method": method}
        if value is not None:
            call["value"] = value
        f["m_ClickedEvent_OnClick"] = [call]
    return {"type": "Qiv_Button", "fields": f}


def animator(controller, enabled=True):
    a = {"type": "Animator", "fields": {"controller": controller}}
    if not enabled:
        a["enabled"] = False
    return a


# ---- the kit's pop-up pieces -----------------------------------------------------------------------------------

def big_button(name, parent, pos, colour, caption, component, method, size=(400, 160), icon=None, active=True):
    path = f"{parent}/{name}" if parent else name
    kids = []
    if icon:
        kids.append(node("Icon", [-60, 8], [96, 80], [image(icon, preserveAspect=True)]))
        kids += label("Label", caption, 60, [50, 10], [140, 100])
    else:
        kids += label("Label", caption, 60, [0, 10], [size[0] - 40, 100])
    return node(name, pos, list(size), [image(f"Common/btn_{colour}", sliced=True, ray=True),
                                        button(component, method, path)], kids, active=active)


def close_button(parent, pos, component, method):
    return node("UBtn_Close", pos, [120, 120], [image("Common/btn_close", ray=True),
                                                button(component, method, f"{parent}/UBtn_Close")])


def screen_ui(component, in_clip="Popup_In", out_clip="Popup_Out", ready=True, out_hook=True, hooks=None):
    # the screen component's fields; hooks adds {hook: method} bindings after the ready hook
    f = {"m_Animator_UI": "", "m_Str_InUIAnimationName": in_clip, "m_Str_OutUiAnimationName": out_clip}
    if ready:
        f["m_ClickedEvent_ReadyInUI"] = [{"target": "", "component": component, "method": "ReadyInUI", "mode": "dynamic"}]
    for hook, method in (hooks or {}).items():
        f["m_ClickedEvent_" + hook] = [{"target": "", "component": component, "method": method}]
    if out_hook:
        f["m_ClickedEvent_SuccessOutUI"] = [{"target": "", "component": component, "method": "SuccessOutUI"}]
    return {"type": "Qiv_Component_UI", "fields": f}


def popup_root(name, component, fields, children, controller="Animators/Popup", ui=None):
    return {"root": {
        "name": name, "active": False, "transform": dict(STRETCH),
        "components": [{"type": "Canvas", "fields": {"overrideSorting": True}}, {"type": "CanvasGroup"},
                       {"type": "Animator", "fields": {"controller": controller}},
                       {"type": component, "fields": fields}, ui or screen_ui(component)],
        "children": children}}


def dim(name="UImg_MaskBackground", alpha="B8"):
    return full(name, [image(None, ray=True, color="#1B2346" + alpha)])


def panel(size, title, ribbon="purple", children=(), pos=(0, 0), title_size=70):
    # the title keeps to the ribbon's front, 60 units in from each end: a long one takes a smaller title_size
    kids = [node("Ribbon", [0, size[1] / 2 - 10], [size[0] - 180, 190],
                 [image(f"Common/ribbon_{ribbon}", sliced=True)],
                 label("Title", title, title_size, [0, 18], [size[0] - 200, 110]))]
    return node("Panel", list(pos), list(size), [image("Common/panel", sliced=True)], kids + list(children))


# ---- animators -------------------------------------------------------------------------------------------------

def clip(name, length, tracks, loop=False, events=None):
    c = {"name": name, "length": length, "loop": loop, "tracks": tracks}
    if events:
        c["events"] = events
    return c


def track(p, prop, keys):
    return {"path": p, "property": prop, "keys": keys}


def pop(p, t0, peak=1.15, dur=0.3):
    # a scale pop from nothing at t0, over the peak, to 1
    return track(p, "localScale", [[0, 0], [t0, 0], [t0 + dur * 0.6, peak], [t0 + dur, 1]])


# ---- output ----------------------------------------------------------------------------------------------------

def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
