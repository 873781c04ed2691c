"""Intro clip: frames drawn here row by row, title text and fades added by ffmpeg."""

import os
import shutil
import subprocess

W, H, FPS, SECONDS = 1280, 720, 30, 4.0
HORIZON = 470
FONT_CANDIDATES = ["/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                   "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
                   "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"]


def _lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def _title_alpha(t):
    return min(max((t - 0.4) / 1.2, 0.0), 1.0)


def _sky_rows():
    rows = []
    top, mid, glow = (6, 8, 20), (22, 18, 48), (92, 46, 58)
    for y in range(HORIZON):
        f = y / HORIZON
        c = _lerp(top, mid, f / 0.8) if f < 0.8 else _lerp(mid, glow, (f - 0.8) / 0.2)
        rows.append(bytes(c) * W)
    return rows


def _frame(t, sky):
    out = bytearray()
    for y in range(HORIZON):
        out += sky[y]
    # kerb strip under the title, fading in with it
    a = _title_alpha(t)
    if a > 0:
        y0, y1, x0, x1 = 338, 350, 400, 880
        for y in range(y0, y1):
            base = y * W * 3
            for x in range(x0, x1):
                c = (200, 40, 40) if ((x - x0) // 40) % 2 == 0 else (235, 235, 230)
                i = base + x * 3
                for k in range(3):
                    out[i + k] = int(out[i + k] + (c[k] - out[i + k]) * a)
    ground, road, line, fog = (10, 10, 14), (34, 36, 42), (225, 225, 215), (92, 46, 58)
    speed = 14.0  # world units per second
    cx = W // 2
    for y in range(HORIZON, H):
        dy = y - HORIZON + 1
        depth = 200.0 / dy  # distance along the road for this screen row
        f = min(depth / 30.0, 1.0)  # fog towards the horizon
        half = int(dy * 2.35)
        edge = max(1, dy // 40)
        stripe = max(1, dy // 28)
        dash_on = ((depth + speed * t) / 4.0) % 1.0 < 0.5
        g, r, l = (_lerp(c, fog, f * 0.85) for c in (ground, road, line))
        g, r, l = bytes(g), bytes(r), bytes(l)
        left = max(cx - half, 0)
        right = min(cx + half, W)
        row = bytearray(g * left)
        seg = right - left
        inner = bytearray(r * seg)
        for x0 in (half // 12, seg - edge - half // 12):
            if 0 <= x0 < seg:
                inner[x0 * 3:(x0 + edge) * 3] = l * min(edge, seg - x0)
        if dash_on:
            s0 = half - stripe // 2
            inner[s0 * 3:(s0 + stripe) * 3] = l * stripe
        row += inner[:seg * 3]
        row += g * (W - right)
        out += row[:W * 3]
    return bytes(out)


def _encoder():
    names = subprocess.run(["ffmpeg", "-hide_banner", "-encoders"], capture_output=True,
                           text=True, check=True).stdout
    if " libx264 " in names:
        return ["-c:v", "libx264", "-preset", "slow", "-crf", "24", "-tune", "animation",
                "-threads", "1", "-pix_fmt", "yuv420p"]
    return ["-c:v", "mpeg4", "-q:v", "5", "-threads", "1", "-pix_fmt", "yuv420p"]


def generate(root, log):
    if not shutil.which("ffmpeg"):
        raise SystemExit("ffmpeg not found: the intro video needs it")
    font = next((p for p in FONT_CANDIDATES if os.path.exists(p)), None)
    if font is None:
        raise SystemExit("DejaVu Sans Bold not found: install fonts-dejavu-core")
    folder = os.path.join(root, "video")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "intro.mp4")
    title_a = "if(lt(t,0.4),0,if(lt(t,1.6),(t-0.4)/1.2,1))"
    sub_a = "if(lt(t,1.5),0,if(lt(t,2.4),(t-1.5)/0.9,1))"
    font_arg = font.replace("\\", "/").replace(":", "\\:")
    vf = ",".join([
        "drawtext=fontfile=%s:text=KERBSIDE:fontsize=150:fontcolor=0xF4EEDC:"
        "x=(w-text_w)/2:y=170:shadowx=4:shadowy=6:shadowcolor=0x000000@0.6:alpha='%s'"
        % (font_arg, title_a),
        "drawtext=fontfile=%s:text=park it like you mean it:fontsize=40:fontcolor=0xF2B233:"
        "x=(w-text_w)/2:y=372:alpha='%s'" % (font_arg, sub_a),
        "fade=t=in:st=0:d=0.3",
        "fade=t=out:st=%.1f:d=0.4" % (SECONDS - 0.4),
    ])
    cmd = (["ffmpeg", "-y", "-hide_banner", "-loglevel", "error",
            "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", "%dx%d" % (W, H), "-r", str(FPS),
            "-i", "-", "-vf", vf] + _encoder()
           + ["-fflags", "+bitexact", "-flags:v", "+bitexact", "-map_metadata", "-1",
              "-movflags", "+faststart", path])
    proc = subprocess.Popen(cmd, stdin=subprocess.PIPE)
    sky = _sky_rows()
    for k in range(int(SECONDS * FPS)):
        proc.stdin.write(_frame(k / FPS, sky))
    proc.stdin.close()
    if proc.wait() != 0:
        raise SystemExit("ffmpeg failed to encode the intro video")
    log(path)
