#!/usr/bin/env python3
"""The web page in a real browser: headless Chromium opens the site from a server on 127.0.0.1
and the page reports each run in its DOM (#status: data-state pass or fail, with the reason).

Checks:
  tour      the runner's tour played by the page on the engine clock; every shot, drawn by
            WebGL and read back, agrees with the desktop runner's within the parity tolerance,
            and the page's trace has the desktop's events (kinds and names) line by line;
            again with the WebGL context lost and given back halfway;
  start     ?start=page2 and ?start=page5 against the desktop's --start shots; the book's
            debug lines reach the console with ?verbose only;
  language  a language picked on one visit is found by the next one after a reload: the page's
            home shot matches the desktop's second run on the same store; also when another
            tab taps Play later (it must not undo the choice), when the storage's quota is one
            byte for a while (one warning, saved at the next flush once there is room), and
            when the site's storage is cleared while the book runs;
  sound     the page's audio, held by the browser, runs after the first touch;
  layout    the canvas fills the window at the book's 3:4, also after the window changes;
  input     the live book's Play button answers the mouse and a touch; Escape and the browser's
            back button lead from page 0 to the home screen, and the page stays; in fullscreen
            on a wide screen (the canvas letterboxed) touches land where the buttons are drawn;
  loading   the poster and a growing progress bar on a 20 Mbit/s link; a blocked data file, a
            blocked wasm and a stalled data file each give a message and a retry button, and
            the retry opens the book.
With --measure it also prints the page's start-up marks, bytes downloaded (with and without
the precompressed files, on the loopback and at 20 and 4 Mbit/s) and steady frame times
(figures for the notes, never a pass or fail).

  browser_test.py --site build-web/site --picturebook build/host/desktop/picturebook [--measure]
"""
import argparse
import functools
import http.server
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
TOUR = os.path.join(SOURCE, 'host', 'desktop', 'tour.pbs')
# A generous guard against a page that never reports: a run normally reports in seconds.
REPORT_TIMEOUT = 300
# Opened by ?start= and compared with the desktop runner's --start.
START_PAGES = ('page2', 'page5')


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the site as README asks of a static server: NAME.br or NAME.gz for NAME when the
    browser takes that encoding. A file named in `stalled` sends its first bytes, then nothing
    more until it is taken off the list (a connection that stalls)."""
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.pbs': 'text/plain'}
    stalled = set()
    precompressed = True

    def log_message(self, *args):
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        name = os.path.basename(path)
        accepted = self.headers.get('Accept-Encoding', '')
        for encoding, suffix in (('br', '.br'), ('gzip', '.gz')):
            if self.precompressed and encoding in accepted and os.path.isfile(path + suffix):
                return self._send_file(path + suffix, self.guess_type(path), encoding, name)
        if name in self.stalled and os.path.isfile(path):
            return self._send_file(path, self.guess_type(path), None, name)
        return super().send_head()

    def _send_file(self, path, content_type, encoding, name):
        body = open(path, 'rb')
        self.send_response(200)
        self.send_header('Content-Type', content_type)
        if encoding:
            self.send_header('Content-Encoding', encoding)
            self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Content-Length', str(os.fstat(body.fileno()).st_size))
        self.end_headers()
        if name in self.stalled:
            self.wfile.write(body.read(1 << 16))
            self.wfile.flush()
            while name in self.stalled:
                time.sleep(0.2)
        return body

    def copyfile(self, source, destination):
        try:
            super().copyfile(source, destination)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the page gave up on a stalled download


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """Headless Chromium driven over the DevTools protocol on a pipe (fds 3 and 4)."""

    def __init__(self, profile):
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                 '--window-size=768,1024',
                 '--user-data-dir=' + profile, '--remote-debugging-pipe']
        if os.geteuid() == 0:
            flags.append('--no-sandbox')  # Chromium refuses to run as root with its sandbox

        def wire():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self._process = subprocess.Popen(['chromium', *flags, 'about:blank'], pass_fds=(3, 4),
                                         preexec_fn=wire, stdout=subprocess.DEVNULL,
                                         stderr=open(os.path.join(profile, 'chromium.log'), 'wb'))
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b''
        self._next_id = 0
        self.events = []  # the protocol's events (console messages, ...) as they came
        target = self.call('Target.createTarget', url='about:blank')['targetId']
        self.session = self.call('Target.attachToTarget', targetId=target, flatten=True)['sessionId']

    def call(self, method, session=None, **params):
        self._next_id += 1
        message = {'id': self._next_id, 'method': method, 'params': params}
        if session:
            message['sessionId'] = session
        os.write(self._to_browser, json.dumps(message).encode() + b'\0')
        while True:
            reply = self._read()
            if 'method' in reply:
                self.events.append(reply)
            elif reply.get('id') == self._next_id:
                if 'error' in reply:
                    raise RuntimeError(f'{method}: {reply["error"]}')
                return reply.get('result', {})

    def _read(self):
        while b'\0' not in self._buffer:
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                raise RuntimeError('the browser closed its end of the pipe')
            self._buffer += chunk
        line, self._buffer = self._buffer.split(b'\0', 1)
        return json.loads(line)

    def new_tab(self):
        """A second tab of its own window: its session."""
        target = self.call('Target.createTarget', url='about:blank', newWindow=True)['targetId']
        return self.call('Target.attachToTarget', targetId=target, flatten=True)['sessionId']

    def evaluate(self, expression, session=None, gesture=False):
        result = self.call('Runtime.evaluate', session=session or self.session, expression=expression,
                           returnByValue=True, awaitPromise=True, userGesture=gesture)
        return result.get('result', {}).get('value')

    def open(self, url, session=None):
        self.call('Page.navigate', session=session or self.session, url=url)

    def status(self, session=None):
        return self.evaluate("(() => { const s = document.getElementById('status');"
                             " return s ? [s.dataset.state, s.textContent] : null; })()", session)

    def outcome(self, session=None):
        """Waits for the page's report: (state, text)."""
        deadline = time.monotonic() + REPORT_TIMEOUT
        while time.monotonic() < deadline:
            report = self.status(session)
            if report and report[0] in ('pass', 'fail'):
                return report
            time.sleep(0.2)
        return ['fail', f'no report within {REPORT_TIMEOUT} s']

    def console(self, since=0):
        """The page's console lines (level, text) from event `since` on."""
        lines = []
        for event in self.events[since:]:
            if event['method'] == 'Runtime.consoleAPICalled':
                args = event['params']['args']
                lines.append((event['params']['type'],
                              ' '.join(str(a.get('value', a.get('description', ''))) for a in args)))
        return lines

    def close(self):
        try:
            self.call('Browser.close')
        except RuntimeError:
            pass
        try:
            self._process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()


def desktop_run(picturebook, script, shots, data, *extra):
    run = subprocess.run([picturebook, '--headless', '--seed', '1', '--lang', 'en', '--script', script,
                          '--shots', shots, '--data', data, *extra], capture_output=True, text=True,
                         env={**os.environ, 'SDL_AUDIODRIVER': 'dummy'})
    if run.returncode != 0:
        sys.exit(f'browser_test: the desktop run of {script} failed:\n{run.stderr}')


def prepare(work, site, picturebook):
    """The served folder: the site, the scripts and the desktop's shots to compare with."""
    www = os.path.join(work, 'www')
    shutil.copytree(site, www)
    scripts = os.path.join(www, 'checks')
    os.makedirs(scripts)
    for name in ('language_pick.pbs', 'language_home.pbs', 'language_late.pbs', 'play_late.pbs', 'start_shot.pbs'):
        shutil.copy(os.path.join(HERE, name), scripts)
    shutil.copy(TOUR, scripts)
    desktop_run(picturebook, TOUR, os.path.join(www, 'expected', 'tour'), os.path.join(work, 'tour-data'),
                '--trace', os.path.join(work, 'tour-trace.jsonl'))
    for page in START_PAGES:
        desktop_run(picturebook, os.path.join(HERE, 'start_shot.pbs'), os.path.join(www, 'expected', page),
                    os.path.join(work, page + '-data'), '--start', page)
    store = os.path.join(work, 'language-data')
    desktop_run(picturebook, os.path.join(HERE, 'language_pick.pbs'), os.path.join(work, 'pick'), store)
    desktop_run(picturebook, os.path.join(HERE, 'language_home.pbs'),
                os.path.join(www, 'expected', 'language'), store)
    return www


def check(browser, base, name, query, mark=None):
    """One visit; with `mark`, the page must also have marked that it happened."""
    browser.open(f'{base}/index.html?{query}')
    state, text = browser.outcome()
    if state == 'pass' and mark and not browser.evaluate(f"{json.dumps(mark)} in window.pbMarks"):
        state, text = 'fail', f'the page never marked "{mark}"; ' + text
    print(f'browser_test: {name}: {state}: {text}')
    return state == 'pass'


def current_screen(browser, session=None):
    return browser.evaluate('(window.pbFrames || []).length ? pbFrames[pbFrames.length - 1][1] : ""', session) or ''



def press(browser, kind, x, y):
    """A mouse click or a one-finger touch at a CSS pixel of the page."""
    if kind == 'mouse':
        # A button event carries no place for SDL: the pointer moves there first, as a hand does.
        for event in ('mouseMoved', 'mousePressed', 'mouseReleased'):
            browser.call('Input.dispatchMouseEvent', session=browser.session, type=event, x=x, y=y,
                         button='left', clickCount=1)
    else:
        browser.call('Input.dispatchTouchEvent', session=browser.session, type='touchStart',
                     touchPoints=[{'x': x, 'y': y, 'id': 1}])
        browser.call('Input.dispatchTouchEvent', session=browser.session, type='touchEnd', touchPoints=[])


def check_play_button(browser, base, kind, quiet=False):
    """The live book takes the mouse and touches as fingers: Play leads off the home screen.
    The home screen counts taps only after its entrance, so the press is repeated until it
    does (or the guard runs out); nothing here depends on how long that takes."""
    browser.call('Emulation.setTouchEmulationEnabled', session=browser.session, enabled=kind == 'touch')
    browser.open(f'{base}/index.html?lang=en')
    deadline = time.monotonic() + REPORT_TIMEOUT
    while time.monotonic() < deadline and current_screen(browser) != 'Mainscreen':
        time.sleep(0.1)
    # The play button's design point (358, 520) on the canvas as the page laid it out.
    box = browser.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                           " return [r.left, r.top, r.width, r.height]; })()")
    x, y = box[0] + 358 / 768 * box[2], box[1] + (1 - 520 / 1024) * box[3]
    while time.monotonic() < deadline and current_screen(browser) == 'Mainscreen':
        press(browser, kind, x, y)
        time.sleep(0.25)
    # A page turn's transition names no screen; the one it leads to does.
    while time.monotonic() < deadline and current_screen(browser) == '':
        time.sleep(0.1)
    screen = current_screen(browser)
    ok = screen not in ('', 'Mainscreen')
    if not quiet or not ok:
        print(f'browser_test: play button by {kind}: {"pass" if ok else "fail"}: the screen after it is {screen!r}')
    return ok


def press_back(browser, kind):
    if kind == 'Escape':
        for event in ('keyDown', 'keyUp'):
            browser.call('Input.dispatchKeyEvent', session=browser.session, type=event, key='Escape',
                         code='Escape', windowsVirtualKeyCode=27, nativeVirtualKeyCode=27)
    else:
        browser.evaluate('history.back()')


def check_back(browser, base, kind):
    """Escape and the browser's back button are the book's back key: page 0 goes home, and the
    page stays (the book keeps a history entry of its own)."""
    ok = check_play_button(browser, base, 'mouse', quiet=True)
    browser.evaluate('window.pbSameVisit = true')  # gone if the browser leaves or reloads the page
    deadline = time.monotonic() + REPORT_TIMEOUT
    # Repeated while the page is still taking its first steps, until it answers.
    while ok and time.monotonic() < deadline and current_screen(browser) in ('Levelscreen', ''):
        press_back(browser, kind)
        time.sleep(0.5)
    while time.monotonic() < deadline and current_screen(browser) == '':
        time.sleep(0.1)
    screen = current_screen(browser)
    stayed = browser.evaluate('window.pbSameVisit === true')
    ok = ok and screen == 'Mainscreen' and stayed
    print(f'browser_test: {kind} as the back key: {"pass" if ok else "fail"}: from page 0 to {screen!r}'
          f'{"" if stayed else ", in another visit: the browser left the page"}')
    return ok


def canvas_fits(browser):
    """The canvas at the book's 3:4, as large as the window allows, in its middle."""
    box = browser.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                           " return [r.left, r.top, r.width, r.height, innerWidth, innerHeight]; })()")
    left, top, width, height, window_width, window_height = box
    fits = abs(width * 4 - height * 3) <= 4 and (abs(width - window_width) <= 1 or abs(height - window_height) <= 1)
    centred = abs(2 * left + width - window_width) <= 2 and abs(2 * top + height - window_height) <= 2
    return fits and centred, f'{width:.0f} x {height:.0f} at ({left:.0f}, {top:.0f}) in {window_width} x {window_height}'


def check_layout(browser, base):
    """The canvas fills the window at the design aspect, and again after the window changes."""
    browser.open(f'{base}/index.html?lang=en')
    deadline = time.monotonic() + REPORT_TIMEOUT
    while time.monotonic() < deadline and current_screen(browser) == '':
        time.sleep(0.1)
    ok, first = canvas_fits(browser)
    browser.call('Emulation.setDeviceMetricsOverride', session=browser.session, width=1000, height=600,
                 deviceScaleFactor=1, mobile=False)
    # Until the page's resize handler has laid the canvas out again (or the guard runs out).
    wide_ok, wide = canvas_fits(browser)
    while time.monotonic() < deadline and not (wide_ok and wide.endswith('in 1000 x 600')):
        time.sleep(0.1)
        wide_ok, wide = canvas_fits(browser)
    browser.call('Emulation.clearDeviceMetricsOverride', session=browser.session)
    ok = ok and wide_ok
    print(f'browser_test: canvas layout: {"pass" if ok else "fail"}: {first}; then {wide}')
    return ok


def check_sound_starts_at_first_touch(browser, base):
    """Browsers hold a page's sound until a gesture: the book's starts at its first touch."""
    browser.open(f'{base}/index.html?lang=en')
    audio = "(() => { const a = window.Module && Module.SDL2 && Module.SDL2.audioContext;" \
            " return a ? a.state : 'none'; })()"
    deadline = time.monotonic() + REPORT_TIMEOUT
    while time.monotonic() < deadline and browser.evaluate(audio) == 'none':
        time.sleep(0.05)
    before = browser.evaluate(audio)
    for kind in ('mousePressed', 'mouseReleased'):
        browser.call('Input.dispatchMouseEvent', session=browser.session, type=kind, x=384, y=900,
                     button='left', clickCount=1)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and browser.evaluate(audio) != 'running':
        time.sleep(0.05)
    after = browser.evaluate(audio)
    ok = before == 'suspended' and after == 'running'
    print(f'browser_test: sound at the first touch: {"pass" if ok else "fail"}: '
          f'the page\'s audio is {before} before the touch, {after} after it')
    return ok


def trace_lines(browser, since):
    """The page's trace (?trace=1: its standard output, console lines) from event `since` on."""
    return [text for level, text in browser.console(since) if level == 'log' and text.startswith('{"t":')]


def language_picked(browser, since):
    return any('"ev":"store","key":"MyMultiLanguageID"' in line for line in trace_lines(browser, since))


def trace_events(lines):
    """Each trace line's kind and the names it carries (a shot's file without its folder)."""
    events = []
    for line in lines:
        event = json.loads(line)
        names = [event['ev']]
        for field in ('name', 'to', 'op', 'key', 'tag'):
            if field in event:
                names.append(f'{field}={event[field]}')
        if 'file' in event:
            names.append('file=' + os.path.basename(event['file']))
        events.append(' '.join(names))
    return events


def check_trace(browser, base, desktop_trace):
    """The tour, with its trace: the page's shots agree with the desktop runner's, and so does
    its trace (the same events in the same order)."""
    since = len(browser.events)
    ok = check(browser, base, 'tour', 'script=checks/tour.pbs&seed=1&lang=en&expect=expected/tour&trace=1')
    page = trace_events(trace_lines(browser, since))
    with open(desktop_trace) as lines:
        desktop = trace_events(lines)
    first = next((i for i, (a, b) in enumerate(zip(page, desktop)) if a != b), None)
    same = first is None and len(page) == len(desktop)
    empty = [e for e in page if e == 'scene name=' or e == 'scene']
    if not same:
        at = first if first is not None else min(len(page), len(desktop))
        detail = (f'they part at event {at + 1}: the page has {page[at] if at < len(page) else "nothing"!r}, '
                  f'the desktop {desktop[at] if at < len(desktop) else "nothing"!r}')
    else:
        detail = f'{len(page)} events alike'
    ok = ok and same and not empty and any(e.startswith('transition') for e in page)
    print(f'browser_test: trace like the desktop runner\'s: {"pass" if ok else "fail"}: {detail}'
          f'{", with scenes of no name" if empty else ""}')
    return ok


def debug_lines(browser, since):
    return sum(1 for _, text in browser.console(since) if text.startswith('D/'))


def check_start_pages(browser, base, tour_debug_lines):
    """?start= opens the screens --start opens: each shot agrees with the desktop's. Page 5 runs
    with ?verbose: the book's debug lines reach the console then, and not in the tour without it."""
    ok = True
    verbose_lines = 0
    for page in START_PAGES:
        verbose = '&verbose=1' if page == 'page5' else ''
        since = len(browser.events)
        ok &= check(browser, base, f'?start={page}{verbose}',
                    f'script=checks/start_shot.pbs&seed=1&lang=en&start={page}&expect=expected/{page}{verbose}')
        if verbose:
            verbose_lines = debug_lines(browser, since)
    quiet = tour_debug_lines == 0 and verbose_lines > 0
    print(f'browser_test: debug lines only with ?verbose: {"pass" if quiet else "fail"}: '
          f'{tour_debug_lines} in the tour without it, {verbose_lines} on page 5 with it')
    return ok and quiet


def check_download_failures(browser, base):
    """A download that fails (blocked) or stalls shows a message and a retry button; the retry,
    once the file can be had, opens the book."""
    ok = True
    session = browser.session
    browser.call('Network.enable', session=session)
    browser.call('Network.setCacheDisabled', session=session, cacheDisabled=True)
    cases = [('data blocked', 'picturebook.data', 'block'), ('wasm blocked', 'picturebook.wasm', 'block'),
             ('data stalled', 'picturebook.data', 'stall')]
    for name, file, how in cases:
        if how == 'block':
            browser.call('Network.setBlockedURLs', session=session, urls=[f'*/{file}*'])
        else:
            QuietHandler.stalled.add(file)
        browser.open(f'{base}/index.html?lang=en')
        deadline = time.monotonic() + 60
        state = browser.status()
        while time.monotonic() < deadline and (not state or state[0] != 'fail'):
            time.sleep(0.2)
            state = browser.status()
        offered = browser.evaluate("!document.getElementById('problem').hidden &&"
                                   " getComputedStyle(document.getElementById('retry')).display !== 'none'")
        message = browser.evaluate("document.getElementById('problem-text').textContent")
        browser.call('Network.setBlockedURLs', session=session, urls=[])
        QuietHandler.stalled.discard(file)
        browser.evaluate("document.getElementById('retry').click()", gesture=True)
        deadline = time.monotonic() + REPORT_TIMEOUT
        while time.monotonic() < deadline and current_screen(browser) == '':
            time.sleep(0.2)
        opened = current_screen(browser) != ''
        case_ok = bool(state and state[0] == 'fail' and offered and opened)
        print(f'browser_test: {name}: {"pass" if case_ok else "fail"}: the page says {message!r}'
              f'{"" if offered else " without a retry button"}; the retry '
              f'{"opens the book" if opened else "does not open the book"}')
        ok &= case_ok
    browser.call('Network.setCacheDisabled', session=session, cacheDisabled=False)
    return ok


def check_poster(browser, base):
    """On a slow link the poster shows at once and the progress bar grows while the files come."""
    session = browser.session
    browser.call('Network.enable', session=session)
    browser.call('Network.setCacheDisabled', session=session, cacheDisabled=True)
    browser.call('Network.emulateNetworkConditions', session=session, offline=False, latency=40,
                 downloadThroughput=20e6 / 8, uploadThroughput=20e6 / 8)
    browser.open(f'{base}/index.html?lang=en')
    widths = []
    deadline = time.monotonic() + REPORT_TIMEOUT
    while time.monotonic() < deadline and current_screen(browser) == '':
        sample = browser.evaluate("(() => { const p = document.getElementById('poster');"
                                  " const b = document.getElementById('bar');"
                                  " return [p.hidden ? 0 : p.getBoundingClientRect().width,"
                                  " b.getBoundingClientRect().width / b.parentElement.getBoundingClientRect().width]; })()")
        if sample and sample[0] > 0:
            widths.append(sample[1])
        time.sleep(0.1)
    browser.call('Network.emulateNetworkConditions', session=session, offline=False, latency=0,
                 downloadThroughput=-1, uploadThroughput=-1)
    browser.call('Network.setCacheDisabled', session=session, cacheDisabled=False)
    marks = browser.evaluate('window.pbMarks')
    between = [w for w in widths if 0.05 < w < 0.95]
    grows = all(b >= a - 1e-6 for a, b in zip(widths, widths[1:]))
    ok = bool(between) and grows and 'poster' in marks and marks['poster'] < marks.get('downloaded', 1e9)
    print(f'browser_test: poster and progress at 20 Mbit/s: {"pass" if ok else "fail"}: '
          f'{len(widths)} samples with the poster up, {len(between)} of them part way,'
          f' {"growing" if grows else "not always growing"}; poster at {marks.get("poster", 0):.0f} ms')
    return ok


def wait_for_screen(browser, screen, session=None, deadline=None):
    deadline = deadline or time.monotonic() + REPORT_TIMEOUT
    while time.monotonic() < deadline and current_screen(browser, session) != screen:
        time.sleep(0.1)
    return current_screen(browser, session) == screen


def drawn_point(browser, design_x, design_y):
    """A design point where the canvas' picture is drawn: the largest box of the picture's aspect
    in the element, centred, as a letterboxed fullscreen canvas shows it."""
    box = browser.evaluate("(() => { const c = document.getElementById('canvas'); const r = c.getBoundingClientRect();"
                           " return [r.left, r.top, r.width, r.height, c.width, c.height]; })()")
    left, top, width, height, picture_width, picture_height = box
    scale = min(width / picture_width, height / picture_height)
    drawn_width, drawn_height = picture_width * scale, picture_height * scale
    x0, y0 = left + (width - drawn_width) / 2, top + (height - drawn_height) / 2
    return x0 + design_x / 768 * drawn_width, y0 + (1 - design_y / 1024) * drawn_height


def check_fullscreen_taps(browser, base):
    """In fullscreen a wide screen letterboxes the canvas: a touch on the language button where
    it is drawn opens the picker, and one on German picks it (the store is written)."""
    session = browser.session
    browser.call('Emulation.setDeviceMetricsOverride', session=session, width=1600, height=600,
                 deviceScaleFactor=1, mobile=False)
    browser.call('Emulation.setTouchEmulationEnabled', session=session, enabled=True)
    since = len(browser.events)
    browser.open(f'{base}/index.html?lang=en&trace=1')
    ok = wait_for_screen(browser, 'Mainscreen')
    browser.evaluate("document.getElementById('canvas').requestFullscreen()", gesture=True)
    fullscreen = browser.evaluate("document.fullscreenElement === document.getElementById('canvas')")
    picked = lambda: language_picked(browser, since)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and not picked():
        press(browser, 'touch', *drawn_point(browser, 57, 584))
        time.sleep(1.5)
        press(browser, 'touch', *drawn_point(browser, 580, 674))
        time.sleep(1)
    box = browser.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                           " return `${r.width} x ${r.height}`; })()")
    ok = ok and fullscreen and picked()
    browser.evaluate('document.exitFullscreen()')
    browser.call('Emulation.setTouchEmulationEnabled', session=session, enabled=False)
    browser.call('Emulation.clearDeviceMetricsOverride', session=session)
    print(f'browser_test: taps in fullscreen: {"pass" if ok else "fail"}: the canvas is '
          f'{"fullscreen" if fullscreen else "not fullscreen"} at {box}; German '
          f'{"picked" if picked() else "never picked"} by touches where the buttons are drawn')
    return ok


def clear_storage(browser, base):
    browser.call('Storage.clearDataForOrigin', session=browser.session, origin=base, storageTypes='indexeddb')


def found_after_reload(browser, base, name):
    return check(browser, base, f'{name}: after a reload',
                 'script=checks/language_home.pbs&seed=1&lang=en&expect=expected/language')


def check_two_tabs(browser, base):
    """A child taps Play in one tab after a parent picked German in another: the reload still
    finds German (the first tab saves only the keys it changed)."""
    clear_storage(browser, base)
    child = browser.new_tab()
    browser.open(f'{base}/index.html?script=checks/play_late.pbs&seed=1&lang=en&live=1', child)
    wait_for_screen(browser, 'Mainscreen', child)
    parent = check(browser, base, 'two tabs: German picked in one', 'script=checks/language_pick.pbs&seed=1&lang=en')
    state, text = browser.outcome(child)
    print(f'browser_test: two tabs: Play tapped later in the other: {state}: {text}')
    browser.call('Target.closeTarget', targetId=browser.call('Target.getTargetInfo', session=child)['targetInfo']['targetId'])
    browser.call('Page.bringToFront', session=browser.session)  # its animation frames run again
    return parent and state == 'pass' and found_after_reload(browser, base, 'two tabs')


def store_warnings(browser, since):
    return [text for level, text in browser.console(since)
            if level == 'warning' and 'settings could not be saved' in text]


def check_quota(browser, base):
    """With a 1-byte quota the pick cannot be saved: one warning however often it fails; with
    room again it is saved (at the next flush, Play, or the page's retry), and a reload finds
    German."""
    clear_storage(browser, base)
    browser.call('Storage.overrideQuotaForOrigin', session=browser.session, origin=base, quotaSize=1)
    since = len(browser.events)
    browser.open(f'{base}/index.html?script=checks/language_late.pbs&seed=1&lang=en&live=1&trace=1')
    deadline = time.monotonic() + REPORT_TIMEOUT
    while time.monotonic() < deadline and not language_picked(browser, since):
        time.sleep(0.2)
    # Until the pick's save has been refused (its key waits for the next flush).
    refused = "!window.pbStore || (pbStore.pending.has('MyMultiLanguageID') && !pbStore.saving)"
    while time.monotonic() < deadline and not browser.evaluate(refused):
        time.sleep(0.2)
    saves = browser.evaluate('window.pbStore ? pbStore.saves : 0')
    browser.call('Storage.overrideQuotaForOrigin', session=browser.session, origin=base)
    state, text = browser.outcome()
    warnings = store_warnings(browser, since)
    # Saved at the flush after room came back, or by the page's retry a little later.
    is_saved = "!!window.pbStore && pbStore.saves > 0 && !pbStore.pending.has('MyMultiLanguageID')"
    saved_by = time.monotonic() + 30
    while time.monotonic() < saved_by and not browser.evaluate(is_saved):
        time.sleep(0.2)
    saved = browser.evaluate(is_saved)
    print(f'browser_test: a 1-byte quota, then room again: {state}: {len(warnings)} warning(s) '
          f'({warnings[0] if warnings else "none"}); {saves} save(s) while full; the pick '
          f'{"saved" if saved else "not saved"} once room came back')
    return (state == 'pass' and len(warnings) == 1 and saves == 0 and saved and
            found_after_reload(browser, base, 'quota'))


def check_cleared(browser, base):
    """The site's storage cleared while the book runs: the next save opens the database again."""
    clear_storage(browser, base)
    browser.open(f'{base}/index.html?script=checks/language_late.pbs&seed=1&lang=en&live=1')
    deadline = time.monotonic() + REPORT_TIMEOUT
    while time.monotonic() < deadline and not browser.evaluate('window.pbStore && pbStore.saves > 0'):
        time.sleep(0.2)
    clear_storage(browser, base)
    state, text = browser.outcome()
    print(f'browser_test: storage cleared while running: {state}: {text}')
    return state == 'pass' and found_after_reload(browser, base, 'storage cleared')


def visit_marks(browser, url):
    """Opens url and waits for the home screen: the page's marks and its first contentful paint,
    in ms from its start, and the bytes it took over the network."""
    browser.open(url)
    deadline = time.monotonic() + REPORT_TIMEOUT
    while time.monotonic() < deadline and not browser.evaluate("'home' in (window.pbMarks || {})"):
        time.sleep(0.05)
    return browser.evaluate("(() => { const marks = Object.assign({}, window.pbMarks);"
                            " const paint = performance.getEntriesByName('first-contentful-paint')[0];"
                            " if (paint) marks['first contentful paint'] = paint.startTime;"
                            " marks.bytes = performance.getEntriesByType('navigation').concat("
                            "   performance.getEntriesByType('resource')).reduce((n, e) => n + e.transferSize, 0);"
                            " return marks; })()")


def steady_frames(browser, url, screen, settle):
    """Frame figures on one screen once its entrance animations are over."""
    browser.open(url)
    time.sleep(settle)
    browser.evaluate('window.pbFrames.length = 0; window.pbIntervals = [];'
                     ' (function tick(t0) { requestAnimationFrame(t => {'
                     ' if (t0) pbIntervals.push(t - t0); tick(t); }); })();')
    time.sleep(5)
    work = [ms for ms, shown in browser.evaluate('window.pbFrames') if shown == screen]
    intervals = browser.evaluate('window.pbIntervals')
    return {'frames_drawn_in_5s': len(work),
            'host_work_ms_median': round(statistics.median(work), 2) if work else None,
            'frame_interval_ms_median': round(statistics.median(intervals), 2) if intervals else None,
            'frame_interval_ms_p90': round(sorted(intervals)[int(0.9 * len(intervals))], 2) if intervals else None}


def measure(browser, base, visits=3):
    """Start-up marks and bytes of first visits (no cache) on the loopback and on emulated links,
    with the precompressed files and without them, then steady frame times on home and page 2."""
    session = browser.session
    browser.call('Network.enable', session=session)
    browser.call('Network.setCacheDisabled', session=session, cacheDisabled=True)
    figures = {}
    links = (('loopback', None), ('20 Mbit/s, 40 ms', (40, 20e6 / 8)), ('4 Mbit/s, 40 ms', (40, 4e6 / 8)))
    for precompressed in (True, False):
        QuietHandler.precompressed = precompressed
        for name, link in links:
            throughput = link[1] if link else -1
            browser.call('Network.emulateNetworkConditions', session=session, offline=False,
                         latency=link[0] if link else 0, downloadThroughput=throughput, uploadThroughput=throughput)
            runs = [visit_marks(browser, f'{base}/index.html?lang=en&visit={i}') for i in range(visits)]
            figures[name + ('' if precompressed else ', not precompressed')] = {
                mark: round(statistics.median(run[mark] for run in runs))
                for mark in runs[0] if all(mark in run for run in runs)}
    QuietHandler.precompressed = True
    browser.call('Network.emulateNetworkConditions', session=session, offline=False, latency=0,
                 downloadThroughput=-1, uploadThroughput=-1)
    browser.call('Network.setCacheDisabled', session=session, cacheDisabled=False)
    figures['Mainscreen'] = steady_frames(browser, f'{base}/index.html?lang=en', 'Mainscreen', 7)
    figures['Story2'] = steady_frames(browser, f'{base}/index.html?lang=en&start=page2', 'Story2', 4)
    print('browser_test: figures: ' + json.dumps(figures))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', required=True)
    parser.add_argument('--picturebook', required=True)
    parser.add_argument('--measure', action='store_true')
    parser.add_argument('--keep', help='folder for the run (default: a fresh temporary one, removed)')
    args = parser.parse_args()
    sys.stdout.reconfigure(line_buffering=True)  # each check's line as it ends

    work = args.keep or tempfile.mkdtemp(prefix='pb-browser-')
    os.makedirs(work, exist_ok=True)
    try:
        www = prepare(work, os.path.abspath(args.site), os.path.abspath(args.picturebook))
        server = serve(www)
        base = f'http://127.0.0.1:{server.server_address[1]}'
        profile = os.path.join(work, 'profile')
        os.makedirs(profile)
        browser = Browser(profile)
        try:
            browser.call('Runtime.enable', session=browser.session)
            since = len(browser.events)
            ok = check_trace(browser, base, os.path.join(work, 'tour-trace.jsonl'))
            ok &= check_start_pages(browser, base, debug_lines(browser, since))
            # Lost on page 1, with its pictures, labels and the fade's targets on the GPU:
            # every later screen is drawn from objects made again from what the engine keeps.
            ok &= check(browser, base, 'tour, WebGL context lost after page 1',
                        'script=checks/tour.pbs&seed=1&lang=en&expect=expected/tour&lose=05_page1',
                        mark='context restored')
            ok &= check(browser, base, 'language, first visit', 'script=checks/language_pick.pbs&seed=1&lang=en')
            ok &= check(browser, base, 'language, after a reload',
                        'script=checks/language_home.pbs&seed=1&lang=en&expect=expected/language')
            ok &= check_sound_starts_at_first_touch(browser, base)
            ok &= check_layout(browser, base)
            for kind in ('mouse', 'touch'):
                ok &= check_play_button(browser, base, kind)
            for kind in ('Escape', 'browser back'):
                ok &= check_back(browser, base, kind)
            ok &= check_fullscreen_taps(browser, base)
            ok &= check_poster(browser, base)
            ok &= check_download_failures(browser, base)
            ok &= check_two_tabs(browser, base)
            ok &= check_quota(browser, base)
            ok &= check_cleared(browser, base)
            if args.measure:
                measure(browser, base)
        finally:
            browser.close()
            server.shutdown()
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)
    print('browser_test: ' + ('all passed' if ok else 'FAILED'))
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
