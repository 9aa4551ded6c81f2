// The page's side of the game, run before the game's own code (emcc --pre-js): the command line
// from the page's query, the player's store in IndexedDB (read before main starts, written one
// transaction per flush), the safe-area insets, audio unlocked by the first touch, and the debug
// hook the browser test reads.
(function () {
  "use strict";
  const DB_NAME = "slidefall";
  const DB_STORE = "kv";
  // Some browsers never answer an open in private mode; the game does not wait longer than this.
  const OPEN_TIMEOUT_MS = 4000;
  const query = new URLSearchParams(window.location.search);
  // What the page went through, for the debug hook.
  const page = { firstFrameMs: 0, gameMs: 0, error: "", notice: "" };

  // A hidden page may never come back (the tab is closed, the phone kills it): the game keeps
  // what the player has done, as the desktop does on quitting.
  function saveNow() {
    if (Module.calledRun && Module._slidefall_save_now) Module._slidefall_save_now();
  }
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") saveNow();
  });
  window.addEventListener("pagehide", saveNow);

  // ?seed=7&scene-version=3&show-dialog=SecondChanceDialog: the desktop's options of the same name.
  Module.arguments = [];
  for (const name of ["seed", "scene-version", "show-dialog", "ad-channel", "ads"]) {
    if (query.has(name)) Module.arguments.push("--" + name, query.get(name));
  }

  const store = {
    persistent: false,
    db: null,
    entries: [],
    failed: false,
    pending: 0,
    takeEntries() {
      const entries = this.entries;
      this.entries = [];
      return entries;
    },
    takeFailure() {
      const failed = this.failed;
      this.failed = false;
      return failed;
    },
    // One batch from the game (WebStoreRecords.h) in one transaction; false when the database
    // would not even start it.
    commit(text) {
      let batch;
      let transaction;
      try {
        batch = JSON.parse(text);
        transaction = this.db.transaction(DB_STORE, "readwrite");
        const kv = transaction.objectStore(DB_STORE);
        if (batch.clear) kv.clear();
        // (No destructuring here: Emscripten's minifier of this release mangles it.)
        for (const entry of batch.put) kv.put({ t: entry[1], v: entry[2] }, entry[0]);
        for (const key of batch.del) kv.delete(key);
      } catch (error) {
        console.warn("slidefall: save refused:", error);
        if (transaction) transaction.abort();
        return false;
      }
      this.pending += 1;
      let settled = false;
      const settle = (ok) => {
        if (settled) return;
        settled = true;
        this.pending -= 1;
        if (!ok) this.failed = true;
      };
      transaction.oncomplete = () => settle(true);
      transaction.onabort = () => settle(false);
      transaction.onerror = () => settle(false);
      return true;
    },
  };
  Module.slidefallStore = store;

  function readEntries(db, done) {
    const entries = [];
    const request = db.transaction(DB_STORE, "readonly").objectStore(DB_STORE).openCursor();
    request.onsuccess = () => {
      const cursor = request.result;
      if (!cursor) return done(entries);
      const value = cursor.value;
      if (typeof cursor.key === "string" && value && typeof value === "object") {
        entries.push([cursor.key, value.t, value.v]);
      }
      cursor.continue();
    };
    request.onerror = () => done(null);
  }

  // Calls done(db, entries), or done(null) when the browser keeps no storage for the page.
  function openStore(done) {
    let answered = false;
    const answer = (db, entries) => {
      if (answered) return;
      answered = true;
      done(db, entries);
    };
    setTimeout(() => answer(null), OPEN_TIMEOUT_MS);
    // ?nostore plays as a browser that refuses storage would (the private-mode path).
    if (query.has("nostore") || !window.indexedDB) return answer(null);
    let request;
    try {
      request = window.indexedDB.open(DB_NAME, 1);
    } catch (error) {
      return answer(null);
    }
    request.onupgradeneeded = () => request.result.createObjectStore(DB_STORE);
    request.onerror = () => answer(null);
    request.onblocked = () => answer(null);
    request.onsuccess = () => {
      const db = request.result;
      try {
        readEntries(db, (entries) => answer(entries ? db : null, entries || []));
      } catch (error) {
        answer(null);
      }
    };
  }

  function showNotice(text) {
    page.notice = text;
    const notice = document.getElementById("notice");
    if (!notice) return;
    notice.textContent = text;
    notice.hidden = false;
    const hide = () => (notice.hidden = true);
    notice.addEventListener("click", hide, { once: true });
    setTimeout(hide, 8000);
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    addRunDependency("slidefall-store");
    openStore((db, entries) => {
      store.db = db;
      store.persistent = db !== null;
      store.entries = entries || [];
      if (!store.persistent) {
        showNotice("This browser keeps no saves for this page (private browsing?): " +
                   "you can play, but the game will not be kept.");
      }
      removeRunDependency("slidefall-store");
    });
  });

  // The safe-area insets, read from CSS env(safe-area-inset-*) through a hidden probe.
  const insets = [0, 0, 0, 0];
  function readInsets() {
    const probe = document.getElementById("safe-probe");
    if (!probe) return;
    const style = window.getComputedStyle(probe);
    ["paddingTop", "paddingRight", "paddingBottom", "paddingLeft"].forEach((side, i) => {
      insets[i] = parseFloat(style[side]) || 0;
    });
  }
  window.addEventListener("resize", readInsets);
  window.addEventListener("orientationchange", readInsets);
  document.addEventListener("DOMContentLoaded", readInsets);
  readInsets();
  // 0 top, 1 right, 2 bottom, 3 left, in CSS pixels.
  Module.slidefallSafeInset = (side) => insets[side] || 0;

  // Browsers start sound only from a user's gesture: the first touch, click or key resumes it.
  function unlockAudio() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== "running") context.resume();
  }
  for (const type of ["touchstart", "touchend", "pointerdown", "keydown"]) {
    document.addEventListener(type, unlockAudio, { capture: true, passive: true });
  }

  Module.slidefallPageEvent = (name, milliseconds, message) => {
    if (name === "first-frame") {
      page.firstFrameMs = milliseconds;
      const loading = document.getElementById("loading");
      if (loading) loading.hidden = true;
    } else if (name === "game") {
      page.gameMs = milliseconds;
    } else if (name === "error") {
      page.error = message;
      const loading = document.getElementById("loading");
      if (loading) loading.textContent = "Slidefall cannot run here: " + message;
    }
  };

  // What the browser test reads: the board with each block's centre in CSS pixels of the page.
  window.slidefallDebug = {
    board() {
      const report = JSON.parse(UTF8ToString(Module._slidefall_debug_report()));
      if (!report) return null;
      const canvas = Module.canvas;
      const rect = canvas.getBoundingClientRect();
      const toCss = rect.width / canvas.width;
      for (const block of report.blocks) {
        if (block.x === undefined) continue;
        block.x = rect.left + block.x * toCss;
        block.y = rect.top + block.y * toCss;
      }
      report.columnPixels *= toCss;
      return report;
    },
    frames() {
      return JSON.parse(UTF8ToString(Module._slidefall_debug_frames()));
    },
    // Resolves once the game has run at least one more frame.
    nextFrame() {
      return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    },
    store() {
      return { persistent: store.persistent, pending: store.pending };
    },
    page,
  };
})();
