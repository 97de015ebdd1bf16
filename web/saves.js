// The saved game in the browser (built into kingsroll.js ahead of the game). The game keeps its
// data folder, /kingsroll, in the toolchain's memory file system; every file of it is mirrored in
// the page's localStorage under "kingsroll:file:NAME". Before the game starts the folder is filled
// from there; after every write or delete the game calls store() (src/platform/web/WebSaves.cpp),
// which copies the folder back before the game goes on. localStorage is synchronous, so what the
// game has written is the browser's once store() returns, even if the tab is closed right after.
Module.kingsrollSaves = (function () {
  var DIR = "/kingsroll";
  var PREFIX = "kingsroll:file:";
  var complained = false;

  function browserStorage() {
    try {
      return window.localStorage;
    } catch (e) {
      return null;  // storage turned off for the site
    }
  }

  function complain(message) {
    if (complained) return;
    complained = true;
    console.error("Kingsroll: " + message);
    if (Module.kingsrollNotice) Module.kingsrollNotice(message);
  }

  // A file's bytes as a string of char codes 0-255 (what localStorage can hold), and back.
  function toText(bytes) {
    var parts = [];
    for (var i = 0; i < bytes.length; i += 8192)
      parts.push(String.fromCharCode.apply(null, bytes.subarray(i, i + 8192)));
    return parts.join("");
  }
  function toBytes(text) {
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 255;
    return bytes;
  }
  // Names the game writes: plain file names, never a temporary file of an unfinished replace.
  function keptName(name) {
    return name !== "" && name !== "." && name !== ".." && name.indexOf("/") < 0 && name.indexOf("\0") < 0 &&
      !/\.tmp$/.test(name);
  }

  function restore() {
    FS.mkdirTree(DIR);
    var store = browserStorage();
    if (!store) {
      complain("this browser keeps no saved game for the site (its storage is off): progress lasts until the page is closed");
      return;
    }
    for (var i = 0; i < store.length; ++i) {
      var key = store.key(i);
      if (key.indexOf(PREFIX) !== 0 || !keptName(key.slice(PREFIX.length))) continue;
      // A stored file the file system will not take is left out: the rest of the game still loads.
      try {
        FS.writeFile(DIR + "/" + key.slice(PREFIX.length), toBytes(store.getItem(key)));
      } catch (e) {
        console.warn("kingsroll: the stored " + JSON.stringify(key) + " cannot be restored (" + e + "); it is left out");
      }
    }
  }

  function store(dir) {
    var storage = browserStorage();
    if (!storage) return false;
    try {
      var present = {};
      FS.readdir(dir).forEach(function (name) {
        if (!keptName(name) || !FS.isFile(FS.stat(dir + "/" + name).mode)) return;
        var key = PREFIX + name, text = toText(FS.readFile(dir + "/" + name));
        present[key] = true;
        if (storage.getItem(key) !== text) storage.setItem(key, text);
      });
      var gone = [];
      for (var i = 0; i < storage.length; ++i) {
        var key = storage.key(i);
        if (key.indexOf(PREFIX) === 0 && !present[key]) gone.push(key);
      }
      gone.forEach(function (key) { storage.removeItem(key); });
      return true;
    } catch (e) {
      complain("the browser refused to keep the saved game (" + e.name + ": " + e.message + "); progress lasts until the page is closed");
      return false;
    }
  }

  // The game reads its folder from the command line; the page's own options come after it.
  Module.arguments = ["--data-dir", DIR].concat(Module.arguments || []);
  Module.preRun = [].concat(Module.preRun || [], [restore]);
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  return { store: store, directory: DIR, prefix: PREFIX };
})();
