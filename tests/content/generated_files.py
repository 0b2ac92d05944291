#!/usr/bin/env python3
"""Reruns every content generator into a scratch folder and compares what it writes with the
committed files, byte for byte: a generated file edited by hand, or a script changed and not rerun,
fails here.   python3 tests/content/generated_files.py REPO"""
import filecmp, pathlib, subprocess, sys, tempfile

ROOT = pathlib.Path(sys.argv[1]).resolve()
# Each generator with what it writes, one committed path per argument it takes; a path ending in
# '/' is a folder the script writes files into (the folder may hold other files too).
GENERATORS = {
    'tools/frontend/turnphone.py': ['assets/templates/TurnYourPhone.json'],
    'tools/frontend/levelselection.py': ['assets/scenes/LevelSelection.json'],
    'tools/frontend/shipselection.py': ['assets/scenes/ShipSelection.json'],
    'tools/frontend/sprites.py': ['assets/textures/'],
    'tools/desktop/icons.py': ['dist/icons/', 'assets/textures/'],
    'tools/textures/make.py': ['assets/textures/'],
    'tools/models/make.py': ['assets/meshes/'],
}
# Folders that hold nothing but what their generator writes: a file there it no longer writes is
# stale.
OWNED = {'assets/meshes/'}
# Modules the generators share, not generators themselves.
HELPERS = {'tools/frontend/common.py'}

problems = []
for script in sorted(str(p.relative_to(ROOT)) for p in (ROOT / 'tools/frontend').glob('*.py')):
    if script not in GENERATORS and script not in HELPERS:
        problems.append(f'{script}: a generator this check does not run; list it and what it writes')

with tempfile.TemporaryDirectory() as scratch:
    for n, (script, outputs) in enumerate(sorted(GENERATORS.items())):
        base = pathlib.Path(scratch) / str(n)
        args = []
        for i, committed in enumerate(outputs):
            out = base / str(i)
            if committed.endswith('/'):
                out.mkdir(parents=True)
            else:
                out.mkdir(parents=True)
                out = out / pathlib.Path(committed).name
            args.append(out)
        run = subprocess.run([sys.executable, script, *map(str, args)], cwd=ROOT, capture_output=True, text=True)
        if run.returncode != 0:
            problems.append(f'{script}: exit {run.returncode}: {run.stderr.strip().splitlines()[-1:]}')
            continue
        for out, committed in zip(args, outputs):
            pairs = ([(f, ROOT / committed / f.relative_to(out)) for f in sorted(out.rglob('*')) if f.is_file()]
                     if committed.endswith('/') else [(out, ROOT / committed)])
            if not pairs:
                problems.append(f'{script}: wrote nothing into {committed}')
            if committed in OWNED:
                made = {f.relative_to(out) for f in out.rglob('*') if f.is_file()}
                for kept in sorted(f for f in (ROOT / committed).rglob('*') if f.is_file()):
                    if kept.relative_to(ROOT / committed) not in made:
                        problems.append(f'{kept.relative_to(ROOT)}: committed but no longer written by {script}')
            for made, kept in pairs:
                name = kept.relative_to(ROOT)
                if not kept.exists():
                    problems.append(f'{name}: written by {script} but not committed')
                elif not filecmp.cmp(made, kept, shallow=False):
                    problems.append(f'{name}: differs from what {script} writes; rerun the script '
                                    'rather than editing the file')

for p in problems:
    print(p, file=sys.stderr)
sys.exit(1 if problems else 0)
