'use strict';
(() => {
  const canvas = document.getElementById('canvas');
  const shown = document.getElementById('shown');
  const note = document.getElementById('note');
  const loading = document.getElementById('loading');
  // The page's own script runs: it decides when loading has failed.
  loading.classList.add('scripted');
  // Browsers take a page's settings and icons from its head only; they come
  // after the notes so that a page cut within them still shows the notes.
  document.querySelectorAll('meta, title, link').forEach((each) => {
    document.head.appendChild(each);
  });
  const errors = [];
  let over = false;
  // The game runs: from its runtime's start to its end.
  let ready = false;

  // Shows the note instead of the game: the end of a game, or why it could
  // not start.
  const end = (text) => {
    if (over) return;
    over = true;
    loading.style.display = 'none';
    canvas.style.visibility = 'hidden';
    shown.style.visibility = 'hidden';
    document.getElementById('message').textContent = text;
    note.style.display = 'block';
    document.getElementById('again').focus();
  };
  const failed = (why) => end('Zwockel kann nicht starten.\n' + why);
  document.getElementById('again').addEventListener('click', () => location.reload());

  // The browser's zoom that the pixel ratio does not tell of, as some
  // engines zoom: the page's CSS pixels grow against the window's, which
  // outerWidth and outerHeight count, while devicePixelRatio stays. A zoom
  // grows them alike both ways; a side panel or a docked tool narrows the
  // page one way only, and a change of less than 5 % is the window's frame
  // against a resized window. A pinch, which the visible viewport's scale
  // tells of, is no zoom of the page.
  let unseen = 1;
  let lastLook = null;
  const unseenZoom = (view) => {
    const now = { across: outerWidth / (view.width * view.scale),
                  down: outerHeight / (view.height * view.scale), ratio: devicePixelRatio };
    if (!(now.across > 0 && now.down > 0)) return unseen;
    if (lastLook && now.ratio === lastLook.ratio) {
      const across = now.across / lastLook.across, down = now.down / lastLook.down;
      if (Math.abs(across - 1) > 0.05 && Math.abs(down / across - 1) < 0.02) unseen *= across;
    }
    lastLook = now;
    return unseen;
  };

  // Draws the game's frames, game.width x game.height, on #shown at w x h
  // device pixels: at a whole number of device pixels per game pixel, or
  // fewer than one, as the browser scales them; elsewhere each device pixel
  // the mean of the game pixels it covers, which the game works out
  // (allegro_stand_in/area_scale.cpp), or where it has no memory for so
  // large a frame, the browser's nearest game pixel. Only the device pixels
  // over the game pixels that changed are drawn again.
  class Scaler {
    constructor(game, w, h) {
      Object.assign(this, { gw: game.width, gh: game.height, w, h });
      this.averaged = w > this.gw && w % this.gw !== 0;
    }

    fits(game, w, h) {
      return this.gw === game.width && this.gh === game.height && this.w === w && this.h === h;
    }

    // The frame on the game's canvas, of which the box changed, onto the
    // context.
    draw(box, context) {
      if (this.averaged &&
          Module._zwockel_show_scaled(this.w, this.h, box.x0, box.y0, box.x1, box.y1)) {
        return;
      }
      this.averaged = false;
      context.imageSmoothingEnabled = this.w < this.gw;
      context.drawImage(canvas, 0, 0, this.w, this.h);
    }
  }

  // Shows the game on #shown at its size in device pixels, so that the
  // browser draws that canvas without scaling it again. The game's size is
  // its canvas's, which the build takes from the game's layout.
  let scaler = null;
  const show = (w, h) => {
    if (scaler && scaler.fits(canvas, w, h)) return;
    shown.width = w;
    shown.height = h;
    scaler = new Scaler(canvas, w, h);
    // Only while the game runs: after its end its frames are gone.
    if (ready) scaler.draw({ x0: 0, y0: 0, x1: canvas.width, y1: canvas.height },
                           shown.getContext('2d'));
  };
  // Each new frame of the game, once on its canvas, whole, with the box of
  // the game pixels that changed.
  const present = (box) => {
    if (scaler.fits(canvas, shown.width, shown.height)) {
      scaler.draw(box, shown.getContext('2d'));
    } else {
      fit();
    }
  };

  // The game fills the visible part of the screen, however the device is
  // turned or zoomed. Where a whole number of device pixels per game pixel
  // fills 95 % of it, every game pixel is an equal square of them. Elsewhere
  // the game fills the screen, each device pixel the mean of the game
  // pixels it covers, so that the edge of a game pixel blends over one
  // device pixel at most. Only on a screen smaller than the game is it
  // plainly smoothed, since dropping whole rows of pixels would lose the
  // board's lines.
  let ratioQuery = null;
  const fit = () => {
    const view = window.visualViewport ||
        { width: innerWidth, height: innerHeight, offsetLeft: 0, offsetTop: 0, scale: 1 };
    const zoom = unseenZoom(view);
    const ratio = (window.devicePixelRatio || 1) * view.scale * zoom;
    const width = view.width * ratio, height = view.height * ratio;
    let scale = Math.min(width / canvas.width, height / canvas.height);
    const whole = Math.floor(scale);
    if (whole >= 1 && whole >= 0.95 * scale) scale = whole;
    const w = Math.floor(canvas.width * scale), h = Math.floor(canvas.height * scale);
    const left = view.offsetLeft + Math.floor((width - w) / 2) / ratio;
    const top = view.offsetTop + Math.floor((height - h) / 2) / ratio;
    // The canvases are laid out a pixel for each of the game's device pixels
    // and scaled down to CSS pixels: a layout in CSS pixels holds a length
    // only to 1/64 of one (1080 / 2.75 it does not), and a box off by a
    // trifle is drawn blurred. So each covers its w x h device pixels, from a
    // whole device pixel. An unseen zoom grows lengths but not the scale.
    for (const each of [canvas, shown]) {
      each.style.width = w / zoom + 'px';
      each.style.height = h / zoom + 'px';
      each.style.transform = `translate(${left}px, ${top}px) scale(${zoom / ratio})`;
    }
    show(w, h);
    // A hint in the room below the game on a phone held upright.
    const room = view.height - (top - view.offsetTop) - h / ratio;
    const hint = document.getElementById('turn');
    hint.style.display = matchMedia('(pointer: coarse)').matches && view.height > view.width &&
        room > 60 ? 'block' : 'none';
    hint.style.top = top + h / ratio + 20 + 'px';
    // A change of pixel ratio alone (another monitor, the browser's zoom)
    // comes as a change of this query.
    if (ratioQuery) ratioQuery.removeEventListener('change', fit);
    ratioQuery = matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
    ratioQuery.addEventListener('change', fit);
  };

  fit();
  window.addEventListener('resize', fit);
  if (window.visualViewport) visualViewport.addEventListener('resize', fit);
  // Safari zooms by gestures of its own.
  document.addEventListener('gesturestart', (event) => event.preventDefault());

  if (typeof WebAssembly !== 'object') failed('Dieser Browser kann kein WebAssembly ausführen.');

  // The game's pixel under a pointer event, wherever and however large the
  // canvas is shown; the game keeps it within its window, as Allegro does.
  const point = (event) => {
    const box = canvas.getBoundingClientRect();
    Module._zwockel_pointer(Math.floor((event.clientX - box.left) * canvas.width / box.width),
                            Math.floor((event.clientY - box.top) * canvas.height / box.height));
  };
  // The game's left button, as the page tells it. The game runs a move on
  // from a frame that sees the button up, so after each release what the
  // button does waits until the game has had that frame: a press in the
  // same frame would find it still busy with the last move, as when a
  // release comes late or is made up by the page.
  const button = {
    down: false,
    // Since the last release: whether a press came, and the state last.
    waiting: null,
    set(down) {
      if (this.waiting) {
        this.waiting.pressed ||= down;
        this.waiting.down = down;
        return;
      }
      if (down === this.down) return;
      this.down = down;
      Module._zwockel_button(down ? 1 : 0);
      if (!down) this.waiting = { pressed: false, down: false };
    },
    frameEnded() {
      const then = this.waiting;
      this.waiting = null;
      if (!then || !then.pressed) return;
      this.set(true);
      this.set(then.down);
    },
  };
  // The button follows a mouse's left button, a pen's tip or a finger, of
  // several fingers the first. Only a pointer that went down on the canvas
  // presses it, and it is down exactly while that pointer's first button
  // is: with another button held, the browser reports the left one going
  // down or up as a move.
  let pressing = false;
  const follow = (event) => {
    if (!ready || !event.isPrimary || !pressing) return;
    point(event);
    button.set((event.buttons & 1) === 1);
    if (event.buttons === 0) pressing = false;
  };
  // The pointer or the page lost: the button goes up for the game, as the
  // browser tells nothing of what it does meanwhile.
  const letGo = () => {
    pressing = false;
    if (ready) button.set(false);
  };
  canvas.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    canvas.focus();
    if (!ready || !event.isPrimary) return;
    // The page's one rule of its own for the button: a press while it is
    // held for the game is taken as the release that never came (a system
    // gesture, a palm, a notification took it) and a new press, or the
    // button would stay held for good.
    if (event.button === 0) button.set(false);
    pressing = true;
    try {
      canvas.setPointerCapture(event.pointerId);
    } catch (lost) {
      // The pointer is gone already: its events come without the capture.
    }
    follow(event);
  });
  canvas.addEventListener('pointermove', (event) => {
    if (!ready || !event.isPrimary) return;
    if (pressing) follow(event);
    else point(event);
  });
  canvas.addEventListener('pointerup', follow);
  canvas.addEventListener('pointercancel', (event) => {
    if (event.isPrimary) letGo();
  });
  canvas.addEventListener('lostpointercapture', (event) => {
    if (event.isPrimary) letGo();
  });
  window.addEventListener('blur', letGo);
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) letGo();
  });
  // No browser menu anywhere on the page, the margin around the game too.
  document.addEventListener('contextmenu', (event) => event.preventDefault());
  window.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || !ready) return;
    event.preventDefault();
    Module._zwockel_escape(1);
  });
  window.addEventListener('keyup', (event) => {
    if (event.key === 'Escape' && ready) Module._zwockel_escape(0);
  });

  // The page's parts load after this script: the game's script, which takes
  // its WebAssembly from within itself, then starts it. Of a page cut short,
  // the game's script never runs; a damaged WebAssembly fails to load.
  let scriptRan = false;
  let started = false;
  let giveUp;
  const broken = () => {
    if (!started) loading.classList.add('failed');
  };
  document.addEventListener('DOMContentLoaded', () => {
    if (!scriptRan) broken();
    // A complete page starts within moments; once it has, the timer goes,
    // so that a page left in the background never wakes for it.
    if (!started) giveUp = setTimeout(broken, 10000);
  });

  window.Module = {
    canvas,
    shown,
    onFrame: (image, box) => present(box),
    onFrameEnd: () => button.frameEnded(),
    print: (text) => console.log(text),
    // The game's own reasons for not starting, "zwockel: what: why".
    printErr: (text) => {
      console.error(text);
      errors.push(text);
    },
    // Called first as the game's script begins to load the WebAssembly.
    monitorRunDependencies: () => { scriptRan = true; },
    onRuntimeInitialized: () => {
      ready = true;
      started = true;
      clearTimeout(giveUp);
      loading.style.display = 'none';
    },
    onExit: (status) => {
      ready = false;
      if (status === 0) end('Das Spiel ist zu Ende.');
      else failed(errors.join('\n') || 'Es endete mit dem Status ' + status + '.');
    },
    onAbort: (what) => {
      broken();
      if (!started) return;
      ready = false;
      failed(errors.concat([String(what)]).join('\n'));
    },
  };
  // Served as an app (tools/web/app_folder), the page has its manifest and
  // keeps itself and its files for playing offline; from a file there is
  // neither.
  if (location.protocol !== 'file:') {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
  }
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('service_worker.js').catch(() => {});
    });
  }
  window.addEventListener('error', (event) => {
    broken();
    if (started && !over) failed(String(event.message));
  });
})();
