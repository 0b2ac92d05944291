// A level's frame rate under the autopilot in headless Chromium's software WebGL, at a phone's
// CSS size and a pixel ratio of 1, read from the page's own frame timer (Module.harbor).
// bench/web/run prints the desktop's figure beside it.
//   node bench-web.js BUILD_DIR [SECONDS] [SCENE] [WIDTHxHEIGHT]     (10 Level2 915x412)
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
  const scene = process.argv[4] || 'Level2';
  const size = (process.argv[5] || '915x412').match(/^(\d+)x(\d+)$/);
  if (!(seconds > 0) || !size || !/^\w+$/.test(scene)) {
    console.error('bench-web: usage: node bench-web.js BUILD_DIR [SECONDS] [SCENE] [WIDTHxHEIGHT]');
    process.exit(2);
  }
  const width = Number(size[1]), height = Number(size[2]);
  const server = await serve(buildDir, 0);
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const exe = execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
  const browser = await puppeteer.launch({executablePath: exe, headless: true, args});
  const page = await browser.newPage();
  await page.emulate({viewport: {width, height, isMobile: true, hasTouch: true, isLandscape: width > height, deviceScaleFactor: 1},
                      userAgent: await browser.userAgent()});
  await page.goto(`http://127.0.0.1:${server.address().port}/?scene=${scene}&autopilot`);
  const end = Date.now() + 90000;
  while (Date.now() < end && !(await page.evaluate((scene) => window.Module && Module.harbor && Module.harbor.scene === scene, scene))) await sleep(250);
  await sleep(8000); // under way, past the level's start-up
  const before = await page.evaluate(() => ({frames: Module.harbor.frames, t: performance.now()}));
  await sleep(seconds * 1000);
  const after = await page.evaluate(() => ({frames: Module.harbor.frames, t: performance.now(), scene: Module.harbor.scene,
                                             work: Module.harbor.workMs.slice(-300), frame: Module.harbor.frameMs.slice(-300),
                                             gl: (() => { const g = document.createElement('canvas').getContext('webgl2');
                                                          const i = g && g.getExtension('WEBGL_debug_renderer_info');
                                                          return i ? g.getParameter(i.UNMASKED_RENDERER_WEBGL) : 'unknown'; })()}));
  const fps = (after.frames - before.frames) / ((after.t - before.t) / 1000);
  console.log(`browser ${scene} ${width}x${height} dpr1: ${fps.toFixed(1)} fps over ${after.frames - before.frames} frames; ` +
              `median frame ${median(after.frame).toFixed(1)} ms, of it in the engine ${median(after.work).toFixed(1)} ms ` +
              `(WebGL 2 on '${after.gl}')`);
  if (after.scene !== scene) console.log(`bench-web: the page left ${scene} for ${after.scene} during the run`);
  await browser.close();
  server.close();
}
main().catch((e) => { console.error(e); process.exit(1); });
