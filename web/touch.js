// The finger on the game (built into kingsroll.js ahead of the game): the first finger that
// touches the canvas is the game's pointer — its press, its moves and its lift go to the game
// (kr_pointer in src/platform/web/WebLoop.cpp) in canvas pixels, as the mouse's main button does
// on the desktop. Other fingers are ignored until it lifts. The page's own handling of touches
// (scrolling, pinch zoom, the long-press menu, the mouse events a browser makes up from a touch)
// is stopped over the canvas, and so is the toolchain's GLFW, which would read the touch as a
// click at the mouse's last place.
(function () {
  var DOWN = 0, MOVE = 1, UP = 2;
  var primary = null;  // the identifier of the finger that drives the pointer

  function onCanvas(event) {
    return Module.canvas && event.target === Module.canvas;
  }
  function feed(kind, touch) {
    var canvas = Module.canvas, rect = canvas.getBoundingClientRect();
    if (!(rect.width > 0 && rect.height > 0) || !Module._kr_pointer) return;
    Module._kr_pointer(kind, (touch.clientX - rect.left) * canvas.width / rect.width,
                       (touch.clientY - rect.top) * canvas.height / rect.height);
  }
  function primaryIn(touches) {
    for (var i = 0; i < touches.length; ++i)
      if (touches[i].identifier === primary) return touches[i];
    return null;
  }
  function take(event) {
    if (event.cancelable) event.preventDefault();
    event.stopPropagation();
  }

  window.addEventListener("touchstart", function (event) {
    if (!onCanvas(event)) return;
    take(event);
    if (primary !== null) return;
    var touch = event.changedTouches[0];
    primary = touch.identifier;
    feed(DOWN, touch);
  }, { capture: true, passive: false });
  window.addEventListener("touchmove", function (event) {
    if (!onCanvas(event)) return;
    take(event);
    var touch = primary === null ? null : primaryIn(event.changedTouches);
    if (touch) feed(MOVE, touch);
  }, { capture: true, passive: false });
  function lift(event) {
    if (!onCanvas(event)) return;
    take(event);
    var touch = primary === null ? null : primaryIn(event.changedTouches);
    if (!touch) return;
    primary = null;
    feed(UP, touch);
  }
  window.addEventListener("touchend", lift, { capture: true, passive: false });
  window.addEventListener("touchcancel", lift, { capture: true, passive: false });
  // A hidden tab lifts the finger in the game; the touch that was down is forgotten with it.
  document.addEventListener("visibilitychange", function () {
    if (document.hidden) primary = null;
  });
  ["contextmenu", "gesturestart", "selectstart", "dblclick"].forEach(function (type) {
    window.addEventListener(type, function (event) {
      if (onCanvas(event) || type === "gesturestart") event.preventDefault();
    }, { capture: true, passive: false });
  });
})();
