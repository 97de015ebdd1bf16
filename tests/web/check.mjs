// Plays the browser build as a phone would, in headless Chromium (puppeteer-core over Debian's
// /usr/bin/chromium), in a 390 x 844 viewport at pixel ratio 3 with touch. scripts/check-web.sh
// serves build-web/ and runs it:
//   node check.mjs URL [--shots DIR]
// What it checks, in one browser profile (so the browser's storage lasts from page to page):
//  - the page draws its first frame, fills the screen at the pixel ratio and follows a rotation;
//  - touch plays a puzzle turn: a tap on Roll, a drag of the die onto the first card's slot, the
//    card taken, a vibration; the first touch unlocks the sound; a hidden tab pauses the game
//    and its sound; shown again, the battle waits on its pause panel, and goes on (the sound too)
//    at a touch on Resume;
//  - a tab closed right after the boss checkpoint, opened again, offers to continue; the bot
//    (autoplay) continues the battle and plays it to its end panel;
//  - a reload keeps the money, the conquest and the options (one switched off by touch);
//  - the loading bar fills step by step; without WebGL the page says so; offline, the service worker still starts the game; options
//    of the page's address that the game refuses are named on the page;
//  - the console shows no errors on any page.
// Game events come from the game's trace in the console (the page's "trace" option); where an
// interface element is on the screen comes from the game itself (kr_locate). Battles run at the
// page's speed option (several fixed steps of game time per frame), which changes no rule.
import fs from "node:fs";
import path from "node:path";
import puppeteer from "puppeteer-core";

const url = process.argv[2];
const shotsAt = process.argv.indexOf("--shots");
const shots = shotsAt > 0 ? process.argv[shotsAt + 1] : "";
if (!url) {
  console.error("usage: node check.mjs URL [--shots DIR]");
  process.exit(2);
}
const SPEED = 30;  // fixed steps of game time per frame in the bot's battle: half a second
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const started = Date.now();
let failures = 0;

function fail(what) {
  failures++;
  console.error(`check-web: FAILED: ${what}`);
}
function step(what) {
  console.log(`check-web: [${((Date.now() - started) / 1000).toFixed(0)} s] ${what}`);
}

// A new tab. Chromium now and then refuses the first attempt just after a tab with a service
// worker has closed ("Session with given id not found"); the tab is asked for again then.
async function newTab(browserOrContext) {
  for (let attempt = 1; ; attempt++) {
    try {
      return await browserOrContext.newPage();
    } catch (e) {
      if (attempt >= 3 || !/Session with given id not found/.test(e.message)) throw e;
      await sleep(500);
    }
  }
}

// One open tab of the game, with its trace and its console's errors.
class GamePage {
  static async open(browser, query, name) {
    const g = new GamePage();
    g.name = name;
    g.events = [];
    g.errors = [];
    g.page = await newTab(browser);
    await g.page.setViewport(PHONE);
    await g.page.evaluateOnNewDocument(() => {
      // What the game asks the vibrator for (headless Chromium has none to feel).
      window.vibrations = [];
      Object.defineProperty(Navigator.prototype, "vibrate", {
        configurable: true,
        value: (pattern) => { window.vibrations.push(pattern); return true; },
      });
    });
    g.page.on("console", (m) => {
      const text = m.text();
      if (text.startsWith("{\"t\":")) {
        try { g.events.push(JSON.parse(text)); } catch { g.errors.push(`a trace line that does not parse: ${text}`); }
      } else if (m.type() === "error") {
        g.errors.push(text);
      }
    });
    g.page.on("pageerror", (e) => g.errors.push(`page error: ${e.message}`));
    g.cdp = await g.page.createCDPSession();
    await g.page.goto(`${url}?${query}`, { waitUntil: "load" });
    return g;
  }

  // Runs fn(arg) in the page. Not through page.evaluate: that counts as the player's gesture, and
  // the page would then be allowed to play sound before any touch.
  async run(fn, arg) {
    const r = await this.cdp.send("Runtime.evaluate", {
      expression: `(${fn})(${JSON.stringify(arg ?? null)})`, awaitPromise: true, returnByValue: true, userGesture: false,
    });
    if (r.exceptionDetails) throw new Error(`${this.name}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  }

  async waitFor(what, test, seconds) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const found = await test();
      if (found) return found;
      if (Date.now() > until) throw new Error(`${this.name}: ${what} did not happen within ${seconds} s`);
      await sleep(100);
    }
  }
  event(ev, fields = {}, from = 0) {
    return this.events.slice(from).find((e) => e.ev === ev && Object.entries(fields).every(([k, v]) => e[k] === v));
  }
  waitEvent(ev, fields, seconds, from = 0) {
    return this.waitFor(`the trace event ${ev} ${JSON.stringify(fields || {})}`, async () => this.event(ev, fields, from), seconds);
  }
  body(attribute) {
    return this.run((a) => document.body.getAttribute(a), attribute);
  }
  waitScene(scene, seconds) {
    return this.waitFor(`the scene ${scene}`, async () => (await this.body("data-scene")) === scene, seconds);
  }
  gameTime() {
    return this.run(() => Module._kr_game_time());
  }
  text(p) {
    return this.run((q) => Module.ccall("kr_text", "string", ["string"], [q]), p);
  }
  // An interface element's centre in the page's CSS pixels, or null while it is hidden.
  locate(p) {
    return this.run((q) => {
      const at = Module.ccall("kr_locate", "string", ["string"], [q]);
      if (!at) return null;
      const [x, y] = at.split(" ").map(Number), c = Module.canvas, r = c.getBoundingClientRect();
      return { x: r.left + x * r.width / c.width, y: r.top + y * r.height / c.height };
    }, p);
  }
  waitLocate(p, seconds) {
    return this.waitFor(`${p} on the screen`, () => this.locate(p), seconds);
  }
  async tap(p, seconds = 10) {
    const at = await this.waitLocate(p, seconds);
    await this.page.touchscreen.touchStart(at.x, at.y);
    await sleep(80);
    await this.page.touchscreen.touchEnd();
    return at;
  }
  async drag(from, to) {
    const a = await this.waitLocate(from, 5), b = await this.waitLocate(to, 5);
    await this.page.touchscreen.touchStart(a.x, a.y);
    for (let i = 1; i <= 12; i++) {
      await sleep(30);
      await this.page.touchscreen.touchMove(a.x + (b.x - a.x) * i / 12, a.y + (b.y - a.y) * i / 12);
    }
    await sleep(80);
    await this.page.touchscreen.touchEnd();
  }
  async shot(name) {
    if (!shots) return;
    await this.page.screenshot({ path: path.join(shots, `${name}.png`) });
  }
  // Sets the tab hidden or shown, as switching tabs or apps does.
  setHidden(hidden) {
    return this.run((h) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
  }
  async close() {
    for (const e of this.errors) fail(`${this.name}: the console shows an error: ${e}`);
    await this.cdp.detach().catch(() => {});
    await this.page.close();
  }
}

// The stored preference file, as the browser's storage holds it.
async function storedPrefs(g) {
  const text = await g.run(() => localStorage.getItem("kingsroll:file:preferences.json"));
  if (!text) throw new Error(`${g.name}: the browser's storage holds no preferences.json`);
  const prefs = JSON.parse(text);
  return { ...prefs.ints, ...prefs.floats };
}

async function firstFrameAndScreen(g) {
  await g.waitFor("the first frame", async () => (await g.body("data-first-frame")) === "drawn", 60);
  const colours = +(await g.body("data-frame-colours"));
  if (!(colours >= 8)) fail(`the first frame is blank (${colours} colours)`);
  const size = () => g.run(() => [Module.canvas.width, Module.canvas.height]);
  const [w, h] = await size();
  if (w !== 1170 || h !== 2532) fail(`the canvas is ${w} x ${h} pixels, not the phone's 1170 x 2532`);
  // Turned sideways and back: the canvas follows.
  await g.page.setViewport({ ...PHONE, width: 844, height: 390 });
  await g.waitFor("the canvas following a rotation", async () => (await size())[0] === 2532, 5);
  await g.page.setViewport(PHONE);
  await g.waitFor("the canvas turning back", async () => (await size())[0] === 1170, 5);
}

async function touchTurn(browser) {
  step("a fresh phone: the menu, then a puzzle turn by touch");
  const g = await GamePage.open(browser, "trace&seed=1", "the touch turn");
  await firstFrameAndScreen(g);
  await g.waitScene("MainMenu", 30);
  await sleep(1500);
  const soundBefore = await g.body("data-sound");
  await g.shot("menu");
  await g.tap("Canvas/TabBar/PlayButton", 10);
  await g.waitFor("the sound unlocked by the first touch", async () => (await g.body("data-sound")) === "running", 5);
  if (soundBefore !== "suspended") fail(`before any touch the sound is ${soundBefore}, not suspended (waiting for the player)`);
  await g.waitEvent("tutorial_hint", { phase: "main_menu" }, 10);
  const played = await g.run(() => window.vibrations.slice());
  if (!played.includes(100)) fail(`the play button did not vibrate 100 ms through navigator.vibrate (asked: ${JSON.stringify(played)})`);
  await sleep(1500);  // the camera flies to the target
  await g.tap("Canvas/BattleButton", 10);
  await g.waitScene("GameScene", 30);
  await g.waitEvent("cards_dealt", { turn: 0 }, 10);
  const close = "Canvas/TutorialMessage/Window/CloseButton";
  if (await g.waitLocate(close, 5).catch(() => null)) await g.tap(close);
  await sleep(1500);  // the cards land
  await g.tap("Canvas/PanelArea/PuzzlePanel/RollButton");
  const roll = await g.waitEvent("dice_rolled", {}, 10);
  await sleep(1000);  // the dice reach the tray
  const number = roll.numbers[0];
  const vibrationsBefore = await g.run(() => window.vibrations.length);
  await g.drag(`Canvas/PanelArea/PuzzlePanel/DiceArea/Die${number}`, "Canvas/PanelArea/PuzzlePanel/Cards/Card/Face/Slot1");
  const dropped = await g.waitEvent("die_dropped", {}, 5);
  if (dropped.target !== "card_slot" || dropped.card !== 0)
    fail(`the die ${number} dragged onto the first card's slot went to ${JSON.stringify(dropped)}`);
  await g.waitEvent("card_taken", { card: 0 }, 5);
  const felt = await g.run((n) => window.vibrations.slice(n), vibrationsBefore);
  if (!felt.includes(50)) fail(`placing a die did not vibrate 50 ms through navigator.vibrate (asked: ${JSON.stringify(felt)})`);
  await sleep(600);
  await g.shot("puzzle-turn");

  step("a hidden tab pauses the game and its sound; the battle waits on its pause panel for Resume");
  await g.setHidden(true);
  const hiddenAt = await g.gameTime();
  await sleep(1000);
  const hiddenLater = await g.gameTime();
  if (hiddenLater !== hiddenAt) fail(`the game ran on in a hidden tab (${hiddenAt} s, then ${hiddenLater} s)`);
  if ((await g.body("data-sound")) !== "suspended") fail(`a hidden tab's sound is ${await g.body("data-sound")}, not suspended`);
  await g.setHidden(false);
  await g.waitFor("the sound going on", async () => (await g.body("data-sound")) === "running", 5);
  await g.waitLocate("Canvas/PausePanel/Window/ResumeButton", 5)
    .catch(() => fail("the battle shown again is not waiting on its pause panel"));
  await g.waitEvent("paused", { paused: true }, 5);
  await sleep(500);
  if ((await g.gameTime()) !== hiddenLater) fail("the battle ran on behind its pause panel");
  await g.shot("pause-panel");
  await g.tap("Canvas/PausePanel/Window/ResumeButton");
  await g.waitEvent("paused", { paused: false }, 5);
  await g.waitFor("the game going on after Resume", async () => (await g.gameTime()) > hiddenLater, 5);
  await g.close();
}

async function battle(browser) {
  step("the bot plays the battle to its boss checkpoint; the tab is closed at once");
  let g = await GamePage.open(browser, `autoplay=good&trace&speed=${SPEED}`, "the bot's battle");
  await g.waitScene("GameScene", 60);
  await g.waitEvent("fight_started", {}, 60);
  await sleep(1500);
  await g.shot("fight");
  await g.waitEvent("checkpoint_saved", {}, 240);
  await g.close();

  step("opened again, the game offers to continue");
  g = await GamePage.open(browser, "trace", "the tab opened after the checkpoint");
  await g.waitScene("MainMenu", 60);
  await g.waitLocate("Canvas/ContinuePanel/Window/YesButton", 10)
    .catch(() => fail("the tab opened after the checkpoint does not offer to continue"));
  await g.shot("continue");
  await g.close();

  step("the bot continues the battle to its end panel");
  g = await GamePage.open(browser, `autoplay=good&trace&speed=${SPEED}`, "the continued battle");
  await g.waitEvent("continue_answered", { answer: "yes" }, 60);
  const ended = await g.waitEvent("end_panel_shown", {}, 240);
  if (!ended.victory) fail("the good bot lost the first battle");
  await g.waitLocate("Canvas/EndPanel/Window/NextButton", 5);
  await g.shot("end-panel");
  await g.waitEvent("country_conquered", {}, 60);
  await g.waitEvent("pref_set", { key: "MoneyAmount" }, 10).catch(() => {});
  await g.close();
}

async function keptOnReload(browser) {
  step("an option switched off by touch; a reload keeps money, conquest and options");
  let g = await GamePage.open(browser, "trace", "the options");
  await g.waitScene("MainMenu", 60);
  await sleep(1000);
  const money = await g.text("Canvas/MoneyDisplay/Amount");
  await g.tap("Canvas/OptionsButton");
  await sleep(800);  // the panel opens
  const from = g.events.length;
  await g.tap("Canvas/OptionsPanel/Window/Haptics/EnabledToggle");
  await g.waitEvent("pref_set", { key: "Haptics", value: -1 }, 5, from);
  const before = await storedPrefs(g);
  // Stored keys the game never writes (an empty file name, a NUL byte) are left out at the reload.
  await g.run(() => {
    localStorage.setItem("kingsroll:file:", "{}");
    localStorage.setItem("kingsroll:file:a\u0000b", "{}");
  });
  await g.close();

  g = await GamePage.open(browser, "trace", "the reloaded page");
  await g.waitScene("MainMenu", 60);
  await sleep(1000);
  const after = await storedPrefs(g);
  const moneyAfter = await g.text("Canvas/MoneyDisplay/Amount");
  if (!money || moneyAfter !== money) fail(`the money shown was "${money}" and is "${moneyAfter}" after the reload`);
  if (!(before.MoneyAmount > 0) || after.MoneyAmount !== before.MoneyAmount)
    fail(`the stored money was ${before.MoneyAmount} and is ${after.MoneyAmount} after the reload`);
  if (before.CountryConqured0 !== 1 || after.CountryConqured0 !== 1 || after.LevelIndex !== 1)
    fail(`the first country's conquest is not kept (before ${JSON.stringify(before)}, after ${JSON.stringify(after)})`);
  await g.tap("Canvas/OptionsButton");
  await sleep(500);
  if (!(await g.locate("Canvas/OptionsPanel/Window/Haptics/DisabledImage")) ||
      (await g.locate("Canvas/OptionsPanel/Window/Haptics/EnabledImage")))
    fail("vibration, switched off before the reload, shows as on after it");
  await g.close();
}

async function offlineAndNoWebgl(browser) {
  step("offline, the service worker starts the game; without WebGL the page says so");
  let g = await GamePage.open(browser, "", "the offline page");
  await g.run(() => navigator.serviceWorker.ready.then(() => true));
  await g.waitFor("the service worker in control", () => g.run(() => !!navigator.serviceWorker.controller), 20);
  await g.page.setOfflineMode(true);
  await g.page.reload({ waitUntil: "load" });
  await g.waitFor("the first frame offline", async () => (await g.body("data-first-frame")) === "drawn", 60);
  await g.close();

  const page = await newTab(browser);
  await page.evaluateOnNewDocument(() => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : real.call(this, kind, ...rest);
    };
  });
  await page.goto(url, { waitUntil: "load" });
  const said = await page.evaluate(() => document.body.getAttribute("data-stopped") || "");
  if (!/WebGL/.test(said)) fail(`without WebGL the page does not say so (it says "${said}")`);
  await page.close();
}

async function loadingBar(browser) {
  step("the loading bar fills while the game downloads");
  const context = await browser.createBrowserContext();  // nothing cached from the other parts
  const page = await newTab(context);
  await page.setViewport(PHONE);
  await page.evaluateOnNewDocument(() => {
    window.barWidths = [];
    document.addEventListener("DOMContentLoaded", () => {
      const bar = document.getElementById("bar-fill");
      new MutationObserver(() => window.barWidths.push(parseFloat(bar.style.width) || 0)).observe(bar, { attributes: true });
    });
  });
  await page.goto(url, { waitUntil: "domcontentloaded" });
  await page.waitForFunction(() => document.body.getAttribute("data-first-frame") === "drawn", { timeout: 60000 });
  const widths = await page.evaluate(() => window.barWidths);
  const rising = widths.every((w, i) => i === 0 || w >= widths[i - 1]);
  if (!rising || widths.filter((w) => w > 0 && w < 100).length < 2 || widths[widths.length - 1] !== 100)
    fail(`the loading bar did not fill step by step to the end (its widths: ${widths.join(", ")})`);
  await context.close();
}

async function badAddresses(browser) {
  step("options in the page's address that the game refuses are named on the page");
  const cases = [
    ["speed=0", "data-stopped", /speed=0/],
    ["autoplay=good&colour=red", "data-stopped", /colour=red/],
    ["seconds=abc", "data-message", /--seconds: "abc" is not a number/],
    ["autoplay=clever", "data-message", /--autoplay: "clever" is not a strategy/],
  ];
  for (const [query, attribute, expected] of cases) {
    const page = await newTab(browser);
    await page.goto(`${url}?${query}`, { waitUntil: "load" });
    let said = "";
    for (let i = 0; i < 100 && !expected.test(said); i++) {
      await sleep(100);
      said = await page.evaluate((a) => document.body.getAttribute(a) || "", attribute);
    }
    if (!expected.test(said)) fail(`the page opened with ?${query} does not say what is wrong (it says "${said}")`);
    await page.close();
  }
}

const browser = await puppeteer.launch({
  executablePath: process.env.KR_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  userDataDir: process.env.KR_PROFILE || undefined,
  // As on a phone, the page may play sound only once the player has touched it.
  args: ["--autoplay-policy=document-user-activation-required", "--no-sandbox", "--disable-gpu", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
         "--no-first-run", "--disable-background-networking", "--disable-component-update",
         "--disable-background-timer-throttling", "--disable-renderer-backgrounding"],
});
try {
  const only = process.env.KR_CHECK_ONLY;  // a comma-separated list of parts, when working on one
  for (const part of [touchTurn, battle, keptOnReload, offlineAndNoWebgl, loadingBar, badAddresses]) {
    if (only && !only.split(",").includes(part.name)) continue;
    try {
      await part(browser);
    } catch (e) {
      fail(e.message);
      break;
    }
  }
} finally {
  await browser.close();
}
if (failures) process.exit(1);
console.log(`check-web: ok: the phone check passed in ${((Date.now() - started) / 1000).toFixed(0)} s`);
