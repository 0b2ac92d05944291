import json

NAVY = '#0b2235'
def rt(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    amax = amax or amin
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}

def img(color='#ffffff', sprite=None, ray=False):
    c = {"type": "Image", "color": color, "raycastTarget": ray}
    if sprite: c["sprite"] = sprite
    return c

def txt(text, size=24, color='#ffffff', align='MiddleCenter', wrap=True):
    return {"type": "Text", "text": text, "fontSize": size, "color": color, "alignment": align, "wrap": wrap,
            "raycastTarget": False}

def btn(*calls):
    return {"type": "Button", "onClick": [dict(target=t, method=m, **({"argument": a} if a is not None else {}))
                                          for (t, m, a) in calls]}

def node(name, comps=(), children=(), active=None, **kw):
    n = {"name": name, "components": list(comps)}
    if children: n["children"] = list(children)
    if active is not None: n["active"] = active
    n.update(kw)
    return n

def full(name, color, ray=True, children=(), active=None, sprite=None):
    return node(name, [rt((0, 0), (1, 1), size=(0, 0)), img(color, sprite, ray)], children, active)

def label(name, text, amin, pos, size, fs, color='#ffffff', align='MiddleCenter', pivot=(0.5, 0.5), amax=None):
    return node(name, [rt(amin, amax, pivot, pos, size), txt(text, fs, color, align)])

def button(name, text, amin, pos, size, calls, color='#f5b041', tcolor='#2a1a05', fs=30, sprite='ui_pill',
           pivot=(0.5, 0.5), extra=(), active=None, icon=None):
    kids = []
    if icon:
        kids.append(node("Icon", [rt((0, 0.5), None, (0, 0.5), (22, 0), (34, 34)), img(tcolor, icon)]))
    kids.append(node("Label", [rt((0, 0), (1, 1), size=(0, 0), pos=(14 if icon else 0, 0)), txt(text, fs, tcolor)]))
    kids += list(extra)
    return node(name, [rt(amin, None, pivot, pos, size), img(color, sprite, True), btn(*calls)], kids, active)

def canvas(name, children, order=1):
    return node(name, [{"type": "Canvas", "sortingOrder": order},
                       {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                        "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}], children, layer="UI")

def coins(name, text_name='Coins', pos=(-24, -12)):
    # the coin balance: a dark pill with the coin icon and the figure, just under the top bar's
    # right end, where the top-right banner cannot cover it on any screen shape
    return node(name, [rt((1, 0), None, (1, 1), pos, (230, 62)), img('#06141fd0', 'ui_pill')], [
        node("CoinIcon", [rt((0, 0.5), None, (0, 0.5), (8, 0), (50, 50)), img('#ffffff', 'icon_coin')]),
        node(text_name, [rt((0, 0), (1, 1), (0.5, 0.5), (22, 0), (-70, 0)), txt("0", 30, '#ffe08a', 'MiddleCenter')]),
    ])

def sky_and_sea(sun=(32, 40, 0)):
    return [
        node("Sky", [{"type": "Sky", "zenithColor": "#3a78bd", "horizonColor": "#d6e9f4"}]),
        node("Sun", [{"type": "Light", "lightType": "directional", "color": "#fff1dc", "intensity": 1.1}],
             rotation=list(sun)),
        node("Ocean", [{"type": "OceanSurface", "scale": 1}]),
    ]

def write(path, objects):
    with open(path, 'w') as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write('\n')
