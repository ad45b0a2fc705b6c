#!/usr/bin/env python3
"""The README's recipe for an editor, run in the real editor in batch mode: the editor runs
zelva-render on each script below as its users have it do, visits every warning, and says where
its cursor stands; that must be the very byte each warning is about. The scripts put their
warnings after Czech letters, wide characters, a combining mark, a control character and tabs,
on CR LF lines and after a byte order mark.

    editor_jump_test.py vim|emacs ZELVA_RENDER README

Vim runs the README's `makeprg` and `errorformat` lines (the ```vim block) with :make and :cc;
Emacs runs `M-x compile` with zelva-render's default columns and next-error. Neither reads the
user's settings (vim -u NONE, emacs -Q), and both read the scripts as UTF-8 (LC_ALL=C.UTF-8),
as in a UTF-8 locale. Where each warning is about comes from zelva-render's JSON listing: its
byte offset, which does not depend on how columns are counted. The editor's cursor is compared
as a line and a byte within the line as the editor holds it, without the byte order mark and
the CR of a CR LF end, which the editors drop.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

BOM = b"\xef\xbb\xbf"

# Each script has warnings after text whose bytes, characters and screen columns differ; "d(1.5)"
# warns at the dropped ".", "h(90)" at its "h", "D(9)" at the upper-case "D".
SCRIPTS = {
    "czech.txt": "n(1)\nČERVENÝ ČTVEREC d(1.5)\nžluťoučký kůň h(90)\n".encode(),
    "tabs.txt": b"n(1)\n\th(90)\nAB\td(1.5)\n\t\tABCDEFGH\tD(9)\n",
    "bom.txt": BOM + "n(1) ČÁRA d(1.5)\nd(2.5)\n".encode(),
    "wide.txt": "n(1) 中文 d(1.5) 🐢 h(90)\n".encode(),
    "combining.txt": "n(1) e\u0301e\u0301 d(1.5)\n".encode(),
    "control.txt": b"n(1) \x01\x7f d(1.5)\n",
    "crlf.txt": "n(1)\r\nČÁRA\td(1.5)\r\n\th(90)\r\n".encode(),
}

TIMEOUT = 60


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def warning_offsets(render, folder, name):
    """The byte offset of each warning of the script, from the JSON listing."""
    listing = subprocess.run([render, "--quiet", "--explain=json", name], cwd=folder,
                             capture_output=True, timeout=TIMEOUT, check=True).stdout
    offsets = []
    for line in listing.decode("utf-8", "surrogateescape").splitlines():
        entry = json.loads(line)
        warnings = entry["warnings"] if entry["type"] == "command" else [entry]
        offsets += [warning["offset"] for warning in warnings]
    return offsets


def place_in_editor(data, offset):
    """Line and byte within it where an editor that read `data` holds the byte at `offset`."""
    line = data.count(b"\n", 0, offset) + 1
    start = data.rfind(b"\n", 0, offset) + 1
    if line == 1 and data.startswith(BOM):
        start = len(BOM)
    return line, max(0, offset - start)


def vim_recipe(readme):
    blocks = re.findall(r"```vim\n(.*?)```", readme, re.S)
    recipe = [block for block in blocks if "makeprg" in block]
    if len(recipe) != 1:
        fail("the README has no ```vim block with the makeprg recipe")
    return recipe[0]


def run_vim(folder, name, readme):
    script = os.path.join(folder, "jump.vim")
    with open(script, "w", encoding="utf-8") as out:
        out.write(vim_recipe(readme))
        out.write("""
let places = []
silent make
let entries = getqflist()
for i in range(1, len(entries))
  if entries[i - 1].valid && entries[i - 1].type ==? 'w'
    execute 'silent cc' i
    call add(places, line('.') . ' ' . (col('.') - 1))
  endif
endfor
call writefile(places, 'places.txt')
qall!
""")
    return ["vim", "-Nu", "NONE", "-i", "NONE", "-n", "-es", "-S", script, name]


def run_emacs(folder, name, readme):
    if "M-x compile" not in readme:
        fail("the README has no M-x compile recipe")
    script = os.path.join(folder, "jump.el")
    with open(script, "w", encoding="utf-8") as out:
        out.write("""
(require 'compile)
(find-file (car command-line-args-left))
(let* ((buffer (compile (concat "zelva-render --check "
                                (shell-quote-argument (file-name-nondirectory buffer-file-name)))))
       (process (get-buffer-process buffer))
       (places '()))
  (while (process-live-p process) (accept-process-output process 1))
  ;; Output still on its way when the process ended, and the sentinel that ends the compilation,
  ;; come with the waits after: on a loaded machine the buffer could still be empty here.
  (while (accept-process-output process 0.2))
  (while (let ((text (with-current-buffer buffer (buffer-string))))
           (not (or (string-search "finished" text) (string-search "exited" text))))
    (accept-process-output nil 0.2))
  (condition-case nil
      (progn
        (first-error)
        (while t
          (with-current-buffer (window-buffer (selected-window))
            (goto-char (window-point))
            (push (format "%d %d" (line-number-at-pos)
                          (- (position-bytes (point)) (position-bytes (line-beginning-position))))
                  places))
          (next-error)))
    (error nil))
  (with-temp-file "places.txt" (insert (mapconcat #'identity (nreverse places) "\\n") "\\n")))
(setq command-line-args-left nil)
""")
    return ["emacs", "--batch", "-Q", "-l", script, name]


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("vim", "emacs"):
        fail("usage: editor_jump_test.py vim|emacs ZELVA_RENDER README")
    editor, render, readme_path = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
    if shutil.which(editor) is None:
        fail(f"missing {editor}; scripts/test installs what the tests need")
    with open(readme_path, encoding="utf-8") as file:
        readme = file.read()
    run = run_vim if editor == "vim" else run_emacs
    with tempfile.TemporaryDirectory() as folder:
        # zelva-render is found on PATH, as installed; no user's settings, a UTF-8 locale.
        bin_dir = os.path.join(folder, "bin")
        os.mkdir(bin_dir)
        os.symlink(render, os.path.join(bin_dir, "zelva-render"))
        os.environ.update(PATH=bin_dir + os.pathsep + os.environ["PATH"], HOME=folder,
                          LC_ALL="C.UTF-8", TERM="dumb")
        failures = []
        for name, data in SCRIPTS.items():
            with open(os.path.join(folder, name), "wb") as out:
                out.write(data)
            offsets = warning_offsets(render, folder, name)
            if not any(offset > 0 for offset in offsets):
                fail(f"{name} has no warning to jump to")
            expected = sorted(place_in_editor(data, offset) for offset in offsets)
            places = os.path.join(folder, "places.txt")
            if os.path.exists(places):
                os.remove(places)
            editor_run = subprocess.run(run(folder, name, readme), cwd=folder,
                                        stdin=subprocess.DEVNULL, capture_output=True,
                                        timeout=TIMEOUT)
            if not os.path.exists(places):
                fail(f"{editor} wrote no places for {name}:\n" +
                     editor_run.stdout.decode(errors="replace") +
                     editor_run.stderr.decode(errors="replace"))
            with open(places, encoding="utf-8") as file:
                got = sorted(tuple(int(n) for n in line.split()) for line in file if line.strip())
            if editor == "emacs":
                # next-error passes over a message about the place it stands at already.
                got, expected = sorted(set(got)), sorted(set(expected))
            if got != expected:
                failures.append(f"{name}: {editor} lands on (line, byte) {got}, "
                                f"the warnings are at {expected}")
            else:
                print(f"{name}: {len(got)} warnings, {editor} lands on each")
        if failures:
            fail("\n  ".join(failures))


main()
