// The page's side of the web app: checks for WebGL2, mounts the player's data folder on
// the browser's IndexedDB before the game starts, draws the load progress, starts sound on
// the first touch, pauses the game while the tab is hidden, keeps the page from scrolling,
// zooming or selecting, offers the automation call, and registers the offline cache.
(function () {
  "use strict";
  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");
  var fill = document.getElementById("fill");

  function showMessage(text) {
    var m = document.getElementById("message");
    m.textContent = text;
    m.style.display = "block";
    loading.style.display = "none";
  }
  var noticeShown = false;
  function noticeOnce(text) {
    if (noticeShown) return;
    noticeShown = true;
    var n = document.getElementById("notice");
    n.textContent = text;
    n.style.display = "block";
    setTimeout(function () { n.style.display = "none"; }, 6000);
  }

  var probe = document.createElement("canvas");
  if (!probe.getContext("webgl2")) {
    showMessage("StoneRidge needs WebGL2, which this browser does not offer (or has turned off). " +
                "Try a current Chrome, Firefox or Safari.");
    return;
  }

  // No page gestures while playing: the game reads every touch itself.
  var stop = function (e) { e.preventDefault(); };
  document.addEventListener("touchmove", stop, { passive: false });
  document.addEventListener("gesturestart", stop);
  document.addEventListener("contextmenu", stop);
  document.addEventListener("dblclick", stop);
  document.addEventListener("selectstart", stop);

  // Browsers start sound only after the player touches the page.
  function unlockAudio() {
    var sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== "running") sdl.audioContext.resume();
  }
  ["touchstart", "touchend", "pointerdown", "keydown"].forEach(function (type) {
    document.addEventListener(type, unlockAudio, true);
  });

  var dataFolder = "/data";
  var storage = { refused: false, syncing: false, again: false };
  function refused(why) {
    if (!storage.refused) console.error("store: the browser refuses to keep the data folder: " + why);
    storage.refused = true;
    noticeOnce("This browser tab does not keep data: progress cannot be kept after it is closed.");
  }
  // Asked by the store after each committed write; the asks of one frame share a sync.
  // A transaction the browser aborts (a full quota) never calls IDBFS back, so a sync that
  // has not ended in a while counts as refused too.
  var kSyncWaitMs = 8000;
  function sync() {
    if (storage.refused) return;
    if (storage.syncing) { storage.again = true; return; }
    storage.syncing = true;
    var ended = false;
    var watchdog = setTimeout(function () {
      if (ended) return;
      ended = true;
      storage.syncing = storage.again = false;
      refused("the sync did not end");
    }, kSyncWaitMs);
    FS.syncfs(false, function (err) {
      if (ended) return;
      ended = true;
      clearTimeout(watchdog);
      storage.syncing = false;
      if (err) { storage.again = false; refused(err); }
      else if (storage.again) { storage.again = false; sync(); }
    });
  }
  // A write of our own, once at start: a browser that keeps nothing (a full or zero quota,
  // storage blocked) says so at once instead of at the game's first save.
  function probeStorage() {
    try {
      var open = indexedDB.open("stoneridge-probe", 1);
      open.onupgradeneeded = function () { open.result.createObjectStore("probe"); };
      open.onerror = function () { refused(open.error); };
      open.onsuccess = function () {
        var db = open.result;
        var t = db.transaction("probe", "readwrite");
        t.objectStore("probe").put(new Uint8Array(4096), "probe");
        t.onabort = t.onerror = function () { refused(t.error || "the test write was refused"); db.close(); };
        t.oncomplete = function () { db.close(); };
      };
    } catch (e) {
      refused(e);
    }
  }
  probeStorage();

  var started = Date.now();
  window.Module = {
    canvas: canvas,
    // The desktop's options for testers ("?args=--level 128"), after the data folder.
    arguments: ["--data-dir", dataFolder + "/StoneRidge"].concat(
      (new URLSearchParams(location.search).get("args") || "").split(" ").filter(Boolean)),
    stoneridgeSync: sync,
    preRun: [function () {
      FS.mkdir(dataFolder);
      try {
        FS.mount(IDBFS, {}, dataFolder);
      } catch (e) {
        refused(e);
        return;
      }
      addRunDependency("data folder");
      FS.syncfs(true, function (err) {
        if (err) refused(err);
        removeRunDependency("data folder");
      });
    }],
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) fill.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))) + "%";
    },
    monitorRunDependencies: function (left) {
      if (left === 0) fill.style.width = "100%";
    },
    onRuntimeInitialized: function () {
      loading.style.display = "none";
      window.stoneridge.startedMs = Date.now() - started;
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onAbort: function (what) { showMessage("StoneRidge stopped: " + what); }
  };
  canvas.addEventListener("webglcontextlost", function (e) {
    e.preventDefault();
    showMessage("The browser took the game's graphics away; reload the page to go on.");
  });

  // One automation command line in, its JSON answer out (docs/automation.md).
  window.stoneridge = {
    command: function (line) {
      if (!window.Module.calledRun) return { ok: false, error: "the game is not running yet" };
      return JSON.parse(Module.ccall("stoneridge_automation", "string", ["string"], [line]));
    },
    storageRefused: function () { return storage.refused; },
    syncing: function () { return storage.syncing || storage.again; }
  };

  // The game stops while the tab is hidden and goes on when it is shown again.
  document.addEventListener("visibilitychange", function () {
    if (!Module.pauseMainLoop) return;
    if (document.hidden) Module.pauseMainLoop(); else Module.resumeMainLoop();
  });

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(function (e) { console.warn("no offline cache: " + e); });
  }

  var script = document.createElement("script");
  script.src = "stoneridge.js";
  script.onerror = function () { showMessage("StoneRidge could not be loaded; check the connection and reload."); };
  document.body.appendChild(script);
})();
