// The game's life on the page (built into kingsroll.js ahead of the game): the canvas's size,
// the sound, and a hidden tab.
//  - The canvas fills the page in the screen's own pixels (its CSS size times devicePixelRatio)
//    and follows rotation and resizing; the game lays its interface out for whatever shape it has.
//  - A phone's browser keeps a page silent until it is touched: the first touch, click or key
//    resumes the game's sound (the toolchain's OpenAL over Web Audio), so the menu music starts
//    then. document.body's data-sound says the sound's state ("running", "suspended").
//  - A hidden tab pauses the game (kr_page_hidden in src/platform/web/WebLoop.cpp) and its sound;
//    both go on when the tab is shown again. A battle also opens its pause panel then, and when the
//    page loses the focus while shown (kr_page_focus): the player resumes it.
Module.kingsrollPage = (function () {
  var unlocked = false;

  function fitCanvas() {
    var canvas = Module.canvas;
    if (!canvas) return;
    var ratio = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    var h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (typeof GLFW !== "undefined" && GLFW.active) {
      if (GLFW.active.width !== w || GLFW.active.height !== h) GLFW.onCanvasResize(w, h);
    } else if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
  }

  function audioContexts() {
    var list = [];
    if (typeof AL !== "undefined" && AL.contexts)
      for (var id in AL.contexts) {
        var context = AL.contexts[id];
        if (context && context.audioCtx && list.indexOf(context.audioCtx) < 0) list.push(context.audioCtx);
      }
    return list;
  }
  function showSoundState() {
    var list = audioContexts();
    document.body.setAttribute("data-sound", list.length ? list[0].state : "none");
  }
  function setSound(on) {
    audioContexts().forEach(function (context) {
      context.onstatechange = showSoundState;
      var change = on ? context.resume() : context.suspend();
      if (change && change.catch) change.catch(function () {});
    });
    showSoundState();
  }

  function unlock() {
    unlocked = true;
    if (!document.hidden) setSound(true);
  }
  // Touch end, click and key are what browsers count as the player's gesture; touchstart is
  // tried too, for the browsers that take it.
  ["touchstart", "touchend", "mousedown", "pointerup", "keydown"].forEach(function (type) {
    window.addEventListener(type, unlock, { capture: true, passive: true });
  });

  document.addEventListener("visibilitychange", function () {
    if (Module._kr_page_hidden) Module._kr_page_hidden(document.hidden ? 1 : 0);
    if (document.hidden) setSound(false);
    else if (unlocked) setSound(true);
  });
  window.addEventListener("blur", function () {
    if (Module._kr_page_focus) Module._kr_page_focus(0);
  });
  window.addEventListener("focus", function () {
    if (Module._kr_page_focus) Module._kr_page_focus(1);
  });
  window.addEventListener("resize", fitCanvas);
  window.addEventListener("orientationchange", fitCanvas);
  if (window.visualViewport) window.visualViewport.addEventListener("resize", fitCanvas);
  Module.postRun = [].concat(Module.postRun || [], [showSoundState]);

  return { fitCanvas: fitCanvas, soundState: showSoundState };
})();
