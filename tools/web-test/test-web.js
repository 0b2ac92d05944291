// Plays the web build in headless Chromium by touch, through the browser's own touch events:
// the autopilot wins Level2 (which opens it for play), then the menus into Level2, the throttle
// lever and the wheel dragged with two fingers, a screenshot of the level, and a reload that must
// keep the coins (after buying a ship by touch) and the unlocks.
//   node test-web.js BUILD_DIR [OUT_DIR]     (exit status 0 when every check passed)
'use strict';
const fs = require('fs');
const path = require('path');
const {execFileSync} = require('child_process');
const puppeteer = require('puppeteer-core');
const {serve} = require('./serve.js');

const buildDir = path.resolve(process.argv[2] || 'build-web/src');
const outDir = path.resolve(process.argv[3] || path.join(buildDir, '..', 'web-test'));
fs.mkdirSync(outDir, {recursive: true});

const landscape = {width: 915, height: 412, isMobile: true, hasTouch: true, isLandscape: true, deviceScaleFactor: 1};
const portrait = {width: 412, height: 915, isMobile: true, hasTouch: true, isLandscape: false, deviceScaleFactor: 1};

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function chromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch (e) {}
  }
  throw new Error('test-web: no chromium on PATH (scripts/install-web-deps installs it)');
}

class Page {
  constructor(page) { this.page = page; }
  state() { return this.page.evaluate(() => (window.Module && Module.harbor) ? {...Module.harbor, frameMs: undefined, workMs: undefined} : null); }
  async waitFor(pred, seconds, what) {
    const end = Date.now() + seconds * 1000;
    let s = null;
    while (Date.now() < end) {
      s = await this.state();
      if (s && pred(s)) return s;
      await sleep(200);
    }
    throw new Error(`timed out after ${seconds} s waiting for ${what}; last state ${JSON.stringify(s)}`);
  }
  // Where the game has the button (or 'lever' / 'wheel'), in CSS pixels; null when not showing.
  rect(name) {
    return this.page.evaluate((name) => {
      const out = Module._malloc(32);
      const ok = Module.ccall('harbor_rect', 'boolean', ['string', 'number'], [name, out]);
      const r = Array.from(Module.HEAPF64.subarray(out / 8, out / 8 + 4));
      Module._free(out);
      return ok ? {x: r[0], y: r[1], w: r[2], h: r[3]} : null;
    }, name);
  }
  ship() {
    return this.page.evaluate(() => {
      const out = Module._malloc(24);
      const ok = Module.ccall('harbor_ship', 'boolean', ['number'], [out]);
      const p = Array.from(Module.HEAPF64.subarray(out / 8, out / 8 + 3));
      Module._free(out);
      return ok ? p : null;
    });
  }
  // The game's own turn-your-phone card, when it covers the whole canvas.
  async turnCard() {
    const r = await this.rect('Portrait/TurnYourPhone'), s = await this.state();
    return !!r && !!s && r.w >= s.cssWidth - 1 && r.h >= s.cssHeight - 1;
  }
  pref(key) { return this.page.evaluate((k) => Module.ccall('harbor_pref', 'number', ['string'], [k]), key); }
  // A finger on the button's centre, through the browser's touch events.
  async tap(name, seconds = 10) {
    const end = Date.now() + seconds * 1000;
    let r = null;
    while (Date.now() < end && !(r = await this.rect(name))) await sleep(200);
    if (!r) throw new Error(`no button '${name}' showing`);
    await this.page.touchscreen.tap(r.x + r.w / 2, r.y + r.h / 2);
    await sleep(400);
  }
  async shot(name) {
    const file = path.join(outDir, name + '.png');
    await this.page.screenshot({path: file});
    console.log(`     screenshot ${file}`);
    return file;
  }
}

// Several fingers at once, as DevTools sends them: each point keeps its id while it moves.
async function touches(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points.map((p) => ({x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1}))});
}

// Mean absolute difference of two regions' colours against the water beside them, from a PNG
// screenshot decoded by the page itself (no image library needed here).
async function regionContrast(page, file, region, water) {
  const data = fs.readFileSync(file).toString('base64');
  return page.evaluate(async (data, region, water) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const mean = (r) => {
      const d = g.getImageData(Math.round(r.x), Math.round(r.y), Math.max(1, Math.round(r.w)), Math.max(1, Math.round(r.h))).data;
      const m = [0, 0, 0];
      for (let i = 0; i < d.length; i += 4) { m[0] += d[i]; m[1] += d[i + 1]; m[2] += d[i + 2]; }
      const n = d.length / 4;
      return m.map((v) => v / n);
    };
    const a = mean(region), b = mean(water);
    return Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]);
  }, data, region, water);
}

async function open(browser, base, query, viewport) {
  const page = await browser.newPage();
  page.on('console', (m) => { if (process.env.HARBOR_WEB_LOG) console.log('  page: ' + m.text()); });
  page.on('pageerror', (e) => console.log('  page error: ' + e.message));
  await page.emulate({viewport, userAgent: await browser.userAgent()});
  await page.goto(base + query);
  return new Page(page);
}

async function main() {
  const server = await serve(buildDir, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromium(), headless: true, args});
  try {
    // Portrait: the screens are made for landscape, so the game shows its turn-your-phone card
    // over the menu, and a tap on it reaches nothing behind.
    let p = await open(browser, base, '', portrait);
    let s = await p.waitFor((s) => s.scene === 'Menu' && s.frames > 60, 60, 'the menu in portrait');
    check(s.width === 412 && s.height === 915, `portrait canvas is 412x915 (${s.width}x${s.height})`);
    await sleep(3500);
    check(await p.turnCard(), 'held upright, the menu is covered by the turn-your-phone card');
    await p.page.touchscreen.tap(206, 700);
    await sleep(1500);
    check((await p.state()).scene === 'Menu', 'a tap on the card does not leave the menu');
    await p.shot('menu-portrait');
    await p.page.close();

    // The autopilot sails and parks Level2 in the browser; winning it opens the levels up to 3.
    p = await open(browser, base, '?scene=Level2&autopilot', landscape);
    await p.waitFor((s) => s.scene === 'Level2', 60, 'Level2 under the autopilot');
    const sailed = Date.now();
    let unlocked = 0;
    while (Date.now() - sailed < 300000 && (unlocked = await p.pref('TotalLevelUnlocked')) < 2) await sleep(1000);
    check(unlocked >= 2, `the autopilot won Level2 in ${((Date.now() - sailed) / 1000).toFixed(0)} s (levels unlocked: ${unlocked})`);
    await sleep(2000);
    await p.shot('level2-complete');
    await p.page.evaluate(() => Module.harborSave && Module.harborSave());
    await sleep(1500);
    await p.page.close();

    // Landscape, by touch: menu, ship selection, level selection, Level2.
    p = await open(browser, base, '', landscape);
    s = await p.waitFor((s) => s.scene === 'Menu' && s.frames > 60, 60, 'the menu');
    check(s.width === 915 && s.height === 412, `landscape canvas is 915x412 (${s.width}x${s.height})`);
    check(!(await p.rect('Portrait/TurnYourPhone')), 'held sideways, no turn-your-phone card');
    const coins = await p.pref('TotalCoins');
    check((await p.pref('TotalLevelUnlocked')) >= 2, 'the unlock survived a new page');
    await sleep(3500);
    await p.shot('menu-landscape');
    // The browser's back button is the phone's back key: the menu offers to quit, the page stays.
    await p.page.goBack();
    await sleep(1000);
    check(!!(await p.rect('ExitPopup/Panel/Frame/YesBtn')) && (await p.state()).scene === 'Menu',
          'the browser\'s back button opens the quit question and stays on the page');
    await p.tap('ExitPopup/Panel/Frame/NoBtn');
    await sleep(600);
    await p.tap('MenuCanvas/TapToContinue');
    await p.waitFor((s) => s.scene === 'ShipSelection', 20, 'ship selection');
    await sleep(1200);
    await p.shot('ships-landscape');
    // Buy the next ship, so the coins in the store are the player's own and not the first grant.
    await p.tap('Canvas/RightArrow');
    await sleep(800);
    await p.tap('Canvas/Deck/Locked/BuyBtn');
    await p.tap('Canvas/BuyPanel/BuyConfirm/Card/YesBtn');
    await sleep(800);
    const spent = coins - (await p.pref('TotalCoins'));
    check(spent > 0, `bought the second ship by touch for ${spent} coins`);
    await p.tap('Canvas/Deck/Owned/PlayBtn');
    await p.waitFor((s) => s.scene === 'LevelSelection', 20, 'level selection');
    await sleep(1200);
    await p.tap('Canvas/Grid/Level2');
    await p.tap('Canvas/LevelSelectPoup/InfoPanel/PlayButton');
    await p.waitFor((s) => s.scene === 'Level2', 90, 'Level2');
    check(true, 'tapped through menu, ship selection and level selection into Level2');

    // Two fingers: the lever pushed up and held while the wheel turns.
    let lever = null, wheel = null;
    const end = Date.now() + 60000;
    while (Date.now() < end && !((lever = await p.rect('lever')) && (wheel = await p.rect('wheel')))) await sleep(300);
    check(lever && wheel, 'the lever and the wheel show');
    const start = await p.ship();
    const cdp = await p.page.createCDPSession();
    const lx = lever.x + lever.w / 2, ly0 = lever.y + lever.h * 0.9, ly1 = lever.y + lever.h * 0.05;
    const wx = wheel.x + wheel.w / 2, wy = wheel.y + wheel.h / 2, wr = 0.4 * Math.min(wheel.w, wheel.h);
    await touches(cdp, 'touchStart', [{id: 1, x: lx, y: ly0}]);
    for (let i = 1; i <= 10; i++) { await touches(cdp, 'touchMove', [{id: 1, x: lx, y: ly0 + (ly1 - ly0) * i / 10}]); await sleep(30); }
    await touches(cdp, 'touchStart', [{id: 1, x: lx, y: ly1}, {id: 2, x: wx, y: wy - wr}]);
    for (let i = 1; i <= 12; i++) {
      const a = (i / 12) * Math.PI / 2; // a quarter turn clockwise
      await touches(cdp, 'touchMove', [{id: 1, x: lx, y: ly1}, {id: 2, x: wx + wr * Math.sin(a), y: wy - wr * Math.cos(a)}]);
      await sleep(40);
    }
    // Held on full ahead and hard over until the ship has made way (software drawing is slow).
    let dist = 0;
    for (const until = Date.now() + 30000; Date.now() < until && dist <= 2; await sleep(500)) {
      const at = await p.ship();
      dist = start && at ? Math.hypot(at[0] - start[0], at[2] - start[2]) : 0;
    }
    const shot = await p.shot('level2-landscape');
    await touches(cdp, 'touchEnd', []);
    check(dist > 2, `the ship moved ${dist.toFixed(1)} m under the fingers`);
    // The water: a strip between the wheel and the lever, at the wheel's height.
    const water = {x: wheel.x + wheel.w * 1.3, y: wheel.y + wheel.h * 0.25, w: Math.max(10, lever.x - wheel.x - wheel.w * 1.6), h: wheel.h * 0.5};
    const cl = await regionContrast(p.page, shot, lever, water), cw = await regionContrast(p.page, shot, wheel, water);
    check(cl > 30, `the lever stands out from the water (${cl.toFixed(0)})`);
    check(cw > 30, `the wheel stands out from the water (${cw.toFixed(0)})`);

    // Reload: the coins and unlocks come back from IndexedDB.
    const coinsNow = await p.pref('TotalCoins'), unlockNow = await p.pref('TotalLevelUnlocked');
    await p.page.evaluate(() => Module.harborSave && Module.harborSave());
    await sleep(1500);
    await p.page.reload();
    await p.waitFor((s) => s.frames > 30, 60, 'the reloaded page');
    check((await p.pref('TotalCoins')) === coinsNow && coinsNow < coins, `coins survived the reload (${coinsNow}, ${coins} before the purchase)`);
    check((await p.pref('TotalLevelUnlocked')) === unlockNow, `unlocks survived the reload (${unlockNow})`);
    await p.page.close();

    // Portrait in a level: the card covers it and the level's clock stands still (the autopilot
    // holds the lever, yet the ship stays put); turned sideways, the card goes and the ship sails.
    p = await open(browser, base, '?scene=Level2&autopilot', portrait);
    s = await p.waitFor((s) => s.scene === 'Level2' && s.frames > 120, 90, 'Level2 in portrait');
    check(s.width === 412 && s.height === 915, `portrait canvas in the level is 412x915 (${s.width}x${s.height})`);
    check(await p.turnCard(), 'held upright, the level is covered by the turn-your-phone card');
    const still = await p.ship();
    await sleep(3000);
    const after = await p.ship();
    const drift = still && after ? Math.hypot(after[0] - still[0], after[2] - still[2]) : -1;
    check(drift >= 0 && drift < 0.05, `upright, the level stands still (the ship moved ${drift.toFixed(2)} m)`);
    await p.shot('level2-portrait');
    await p.page.setViewport(landscape);
    s = await p.waitFor((s) => s.width === 915 && s.height === 412, 20, 'the canvas turned to 915x412');
    check(!(await p.rect('Portrait/TurnYourPhone')), 'turned sideways, the card goes');
    let sailed2 = 0;
    for (const until = Date.now() + 30000; Date.now() < until && sailed2 <= 1; await sleep(500)) {
      const at = await p.ship();
      sailed2 = at && after ? Math.hypot(at[0] - after[0], at[2] - after[2]) : 0;
    }
    check(sailed2 > 1, `turned sideways, the level goes on (the ship sailed ${sailed2.toFixed(1)} m)`);
    await p.page.close();
  } catch (e) {
    check(false, e.message);
  } finally {
    await browser.close();
    server.close();
  }
  console.log(failures ? `test-web: ${failures} check(s) failed` : 'test-web: every check passed');
  process.exit(failures ? 1 : 0);
}

main();
