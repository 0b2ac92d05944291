// Frame rate of Level2 under the autopilot in headless Chromium's software WebGL, at 915x412 CSS
// pixels and a pixel ratio of 1, read from the page's own frame timer (Module.harbor).
//   node bench-web.js BUILD_DIR [SECONDS]
'use strict';
const path = require('path');
const {execFileSync} = require('child_process');
const puppeteer = require('puppeteer-core');
const {serve} = require('./serve.js');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };

async function main() {
  const buildDir = path.resolve(process.argv[2] || 'build-web/src');
  const seconds = Number(process.argv[3] || 10);
  const server = await serve(buildDir, 0);
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const exe = execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
  const browser = await puppeteer.launch({executablePath: exe, headless: true, args});
  const page = await browser.newPage();
  await page.emulate({viewport: {width: 915, height: 412, isMobile: true, hasTouch: true, isLandscape: true, deviceScaleFactor: 1},
                      userAgent: await browser.userAgent()});
  await page.goto(`http://127.0.0.1:${server.address().port}/?scene=Level2&autopilot`);
  const end = Date.now() + 90000;
  while (Date.now() < end && !(await page.evaluate(() => window.Module && Module.harbor && Module.harbor.scene === 'Level2'))) await sleep(250);
  await sleep(8000); // under way, past the level's start-up
  const before = await page.evaluate(() => ({frames: Module.harbor.frames, t: performance.now()}));
  await sleep(seconds * 1000);
  const after = await page.evaluate(() => ({frames: Module.harbor.frames, t: performance.now(),
                                             work: Module.harbor.workMs.slice(-300), frame: Module.harbor.frameMs.slice(-300)}));
  const fps = (after.frames - before.frames) / ((after.t - before.t) / 1000);
  console.log(`browser Level2 915x412 dpr1: ${fps.toFixed(1)} fps over ${seconds} s; ` +
              `median frame ${median(after.frame).toFixed(1)} ms, of it in the engine ${median(after.work).toFixed(1)} ms`);
  await browser.close();
  server.close();
}
main().catch((e) => { console.error(e); process.exit(1); });
