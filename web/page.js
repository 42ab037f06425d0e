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

  // The game scaled up to w x h device pixels, each the mean of the game
  // pixels it covers, weighted by the part of it they cover. A device pixel
  // covers at most two game pixels across and two down: its first and how
  // much of it, in 800ths across and 600ths down. Only the device pixels
  // over game pixels that changed since the last frame are drawn again.
  const areaScale = (w, h) => {
    const spans = (size, device) => {
      const first = new Int32Array(device), part = new Int32Array(device);
      for (let i = 0; i < device; ++i) {
        // Device pixel i covers [i * size, (i + 1) * size) in units of which
        // a game pixel holds device.
        first[i] = Math.floor(i * size / device);
        part[i] = Math.min((first[i] + 1) * device, (i + 1) * size) - i * size;
      }
      return { first, part };
    };
    const across = spans(800, w), down = spans(600, h);
    const out = new ImageData(w, h), pixels = out.data;
    let last = null;
    // Rows of the game blended across, in 800ths, the two last ones kept.
    const rows = [new Int32Array(w * 3), new Int32Array(w * 3)], rowOf = [-1, -1];
    const blended = (data, y, i0, i1) => {
      const slot = y & 1, row = rows[slot];
      if (rowOf[slot] === y) return row;
      rowOf[slot] = y;
      for (let i = i0, k = i0 * 3; i < i1; ++i) {
        const a = (y * 800 + across.first[i]) * 4, part = across.part[i];
        const b = part === 800 ? a : a + 4;
        for (let c = 0; c < 3; ++c, ++k)
          row[k] = data[a + c] * part + data[b + c] * (800 - part);
      }
      return row;
    };
    // The game pixels that differ from the last frame's, as [x0, y0, x1, y1)
    // or null.
    const changed = (now) => {
      if (!last) return [0, 0, 800, 600];
      let x0 = 800, y0 = 600, x1 = 0, y1 = 0;
      for (let y = 0, p = 0; y < 600; ++y) {
        for (let x = 0; x < 800; ++x, ++p) {
          if (now[p] === last[p]) continue;
          x0 = Math.min(x0, x); x1 = Math.max(x1, x + 1);
          y0 = Math.min(y0, y); y1 = y + 1;
        }
      }
      return x1 ? [x0, y0, x1, y1] : null;
    };
    return (image, context) => {
      const data = image.data, now = new Uint32Array(data.buffer.slice(0));
      const box = changed(now);
      last = now;
      if (!box) return;
      // The device pixels over the changed game pixels, in part or whole.
      const i0 = Math.floor(box[0] * w / 800), i1 = Math.ceil(box[2] * w / 800);
      const j0 = Math.floor(box[1] * h / 600), j1 = Math.ceil(box[3] * h / 600);
      rowOf[0] = rowOf[1] = -1;
      for (let j = j0; j < j1; ++j) {
        const y = down.first[j], part = down.part[j];
        const upper = blended(data, y, i0, i1);
        const lower = part === 600 ? upper : blended(data, y + 1, i0, i1);
        for (let m = i0 * 3, k = (j * w + i0) * 4; m < i1 * 3; m += 3, k += 4) {
          // Rounded as the clamped array stores it.
          for (let c = 0; c < 3; ++c)
            pixels[k + c] = (upper[m + c] * part + lower[m + c] * (600 - part)) / 480000;
          pixels[k + 3] = 255;
        }
      }
      context.putImageData(out, 0, 0, i0, j0, i1 - i0, j1 - j0);
    };
  };

  // Shows the game on #shown at its size in device pixels, so that the
  // browser draws that canvas without scaling it again.
  let frame = null;
  let scaled = null;
  // Each new frame comes as the image put on the game's canvas.
  const present = (image) => {
    if (image) frame = image;
    const context = shown.getContext('2d');
    if (scaled) {
      if (!frame) return;
      scaled(frame, context);
      return;
    }
    // A whole number of device pixels per game pixel, or fewer than one.
    context.imageSmoothingEnabled = shown.width < 800;
    context.drawImage(canvas, 0, 0, shown.width, shown.height);
  };
  const show = (w, h) => {
    if (shown.width === w && shown.height === h) return;
    shown.width = w;
    shown.height = h;
    scaled = w > 800 && w % 800 ? areaScale(w, h) : null;
    present();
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
    let scale = Math.min(width / 800, height / 600);
    const whole = Math.floor(scale);
    if (whole >= 1 && whole >= 0.95 * scale) scale = whole;
    const w = Math.floor(800 * scale), h = Math.floor(600 * scale);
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

  if (typeof WebAssembly !== 'object') {
    failed('Dieser Browser kann kein WebAssembly ausführen.');
    window.Module = { noInitialRun: true, canvas };
    return;
  }

  let ready = false;
  // The game's pixel under a pointer event, wherever and however large the
  // canvas is shown.
  const point = (event) => {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * 800 / box.width);
    const y = Math.floor((event.clientY - box.top) * 600 / box.height);
    Module._zwockel_pointer(Math.min(Math.max(x, 0), 799), Math.min(Math.max(y, 0), 599));
  };
  // The game's left button: a mouse's left button, a pen's tip or a finger,
  // of several fingers the first. Only a pointer that went down on the
  // canvas presses it, and it is down exactly while that pointer's first
  // button is: with another button held, the browser reports the left one
  // going down or up as a move.
  let pressing = false;
  let held = false;
  // What the button did since it went up, until the game has had a frame to
  // see it up: a press in the same frame would find the game still busy with
  // the last one, as when the release comes late or is made up by the page.
  let afterRelease = null;
  const hold = (down) => {
    if (afterRelease) {
      afterRelease.pressed = afterRelease.pressed || down;
      afterRelease.down = down;
      return;
    }
    if (down === held) return;
    held = down;
    Module._zwockel_button(down ? 1 : 0);
    if (!down) afterRelease = { pressed: false, down: false };
  };
  // At the end of each of the game's frames.
  const frameEnded = () => {
    const then = afterRelease;
    afterRelease = null;
    if (!then || !then.pressed) return;
    hold(true);
    hold(then.down);
  };
  const follow = (event) => {
    if (!ready || !event.isPrimary || !pressing) return;
    point(event);
    hold((event.buttons & 1) === 1);
    if (event.buttons === 0) pressing = false;
  };
  // The pointer or the page lost: the button goes up for the game, as the
  // browser tells nothing of what it does meanwhile.
  const letGo = () => {
    pressing = false;
    if (ready) hold(false);
  };
  // A press while the button is held for the game is taken as the release
  // that never came (a system gesture, a palm, a notification took it) and
  // a new press, or the button would stay held for good.
  canvas.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    canvas.focus();
    if (!ready || !event.isPrimary) return;
    if (event.button === 0) hold(false);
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
    // Each new frame of the game, once it is on the game's canvas, with its
    // image.
    onFrame: present,
    onFrameEnd: frameEnded,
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
