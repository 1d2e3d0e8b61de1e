// SPDX-License-Identifier: GPL-3.0-or-later
// The page in headless Chromium, against the desktop program and the flight tool:
//  - its start-up picture of the drawing area equals the desktop program's at the same size;
//  - F5 starts a run there, and the browser does not reload the page for it;
//  - a GPS run at the fastest pace ends "Crashed" after the flight tool's duration for that area;
//  - Pause during a paced run shows the table.
// Environment: ORBITSIM_WEB_BUILD_DIR (the page), DESKTOP_SHOT and DESKTOP_CLIENT ("x y w h": the
// desktop program's start-up screen and its client area there), NATIVE_FLIGHT (the flight tool).
// Screenshots go to $ORBITSIM_WEB_BUILD_DIR/shots. Prints one PASS or FAIL line a check.
'use strict';

const { execFileSync } = require('child_process');
const path = require('path');
const web = require('./page.js');

const pageDir = process.env.ORBITSIM_WEB_BUILD_DIR;
const shots = path.join(pageDir, 'shots');
const [clientX, clientY, width, height] = process.env.DESKTOP_CLIENT.split(' ').map(Number);

let failed = 0;
function check(name, ok, detail) {
  console.log(`${ok ? 'PASS' : 'FAIL'}: ${name}${detail ? ` (${detail})` : ''}`);
  if (!ok) failed++;
}

// The flight tool's outcome and duration for the GPS satellite over a drawing area of that size.
function toolSummary(area) {
  const csv = execFileSync(process.env.NATIVE_FLIGHT,
    ['--area', `${area.width}x${area.height}`, '20200', '14000'], { encoding: 'utf8' });
  const summary = csv.trim().split('\n').pop();
  return {
    outcome: /outcome=(\S+)/.exec(summary)[1],
    seconds: Number(/duration_s=(\d+)/.exec(summary)[1]),
  };
}

// Differing pixels of two equal-sized pictures, split into those within `box` and the others.
function differences(a, b, box) {
  let inside = 0;
  let outside = 0;
  for (let y = 0; y < a.height; y++) {
    for (let x = 0; x < a.width; x++) {
      const p = web.pixel(a, x, y);
      const q = web.pixel(b, x, y);
      if (p[0] === q[0] && p[1] === q[1] && p[2] === q[2]) continue;
      const within = x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
      if (within) inside++; else outside++;
    }
  }
  return { inside, outside };
}

// The share of a rectangle's pixels that are dark: the table's figures; its panel has none.
function darkShare(image, box) {
  let dark = 0;
  for (let y = box.y; y < box.y + box.height; y++) {
    for (let x = box.x; x < box.x + box.width; x++) {
      const [r, g, b] = web.pixel(image, x, y);
      if (r + g + b < 200) dark++;
    }
  }
  return dark / (box.width * box.height);
}

async function main() {
  const { server, url } = await web.serve(pageDir);
  const browser = await web.launch(width, height);
  try {
    const page = await browser.newPage();
    let navigations = 0;
    page.on('framenavigated', (frame) => { if (frame === page.mainFrame()) navigations++; });
    page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
    const started = Date.now();
    await page.goto(url);
    // The first picture: the Earth at the centre of the drawing area.
    const first = await web.waitFor(async () => {
      const image = await web.screenshot(page, width, height);
      const area = web.findArea(image);
      return area && area.width > 500 ? area : null;
    }, 60, 50);
    check('the page shows the simulator', first !== null,
      first ? `first picture after ${Date.now() - started} ms` : 'no drawing area within the time');
    if (!first) return;

    // The start-up flash over, the picture at rest.
    await new Promise((resolve) => setTimeout(resolve, 3000));
    const startup = await web.screenshot(page, width, height, path.join(shots, 'page-startup.png'));
    const desktop = web.crop(web.readPng(process.env.DESKTOP_SHOT), clientX, clientY, width, height);
    web.writePng(desktop, path.join(shots, 'desktop-startup.png'));
    const area = web.findArea(startup);
    const desktopArea = web.findArea(desktop);
    const sameArea = JSON.stringify(area) === JSON.stringify(desktopArea);
    check('the drawing area has the desktop\'s place and size', sameArea,
      `page ${JSON.stringify(area)}, desktop ${JSON.stringify(desktopArea)}`);
    if (sameArea) {
      // The vectors' group box stands over the drawing area, a control of its own (its notes are
      // the widgets' text): 220 x 399 at y 111, right of it the table's width and 10 pixels.
      const box = { x: area.width - 450, y: 111 - area.y, width: 220, height: 399 };
      const d = differences(web.crop(startup, area.x, area.y, area.width, area.height),
        web.crop(desktop, area.x, area.y, area.width, area.height), box);
      check('the start-up picture of the drawing area equals the desktop\'s', d.outside === 0,
        `${d.outside} pixels differ, ${d.inside} more in the vectors' box over it`);
      const window = differences(startup, desktop, { x: 0, y: 0, width: 0, height: 0 });
      console.log(`info: ${window.outside} pixels of the whole window differ (the controls' text)`);
    }

    // The fastest pace (F4 thrice from the default), then F5 on the GPS satellite.
    for (let i = 0; i < 4; i++) await page.keyboard.press('F4');
    const before = navigations;
    await page.keyboard.press('F5');
    const ended = await web.waitFor(async () => /after/.test(await web.said(page)), 180, 200);
    const sentence = await web.said(page);
    // The run's last hand-overs (the table, the buttons) follow the sentence.
    await new Promise((resolve) => setTimeout(resolve, 1000));
    check('F5 starts a run and the page is not reloaded', ended && navigations === before,
      `said "${sentence}", ${navigations - before} reloads`);
    const tool = toolSummary(area || first);
    const seconds = web.durationSeconds(sentence);
    await web.screenshot(page, width, height, path.join(shots, 'page-gps-end.png'));
    await page.screenshot({ path: path.join(shots, 'page-gps-end-with-keys.png') });
    check('a GPS run at the fastest pace ends as the flight tool\'s',
      sentence.startsWith(tool.outcome) && seconds === tool.seconds,
      `page: "${sentence}" (${seconds} s), tool: ${tool.outcome} after ${tool.seconds} s`);

    // A paced run at 10 min/s (three steps slower), which a GPS flight takes 21 s at: the table
    // is hidden while it animates and shown by Pause.
    for (let i = 0; i < 3; i++) await page.keyboard.press('F3');
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyS');
    await page.keyboard.up('Alt');
    // The pace chosen last is kept in the browser's storage for the page, as a file keeps it on a
    // desktop.
    const kept = await page.evaluate(() => Object.keys(localStorage)
      .filter((key) => /pace/.test(key)).map((key) => `${key}=${localStorage.getItem(key)}`));
    check('the pace is kept in the browser\'s storage', kept.some((entry) => /=600$/.test(entry)),
      kept.join(', ') || 'no entry');
    const runStarted = await web.waitFor(async () => (await web.said(page)) === 'Started', 10);
    check('Alt+S starts a run', runStarted, `said "${await web.said(page)}"`);
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const table = { x: width - 220, y: 300, width: 200, height: 300 };
    const running = await web.screenshot(page, width, height, path.join(shots, 'page-running.png'));
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyP');
    await page.keyboard.up('Alt');
    const paused = await web.waitFor(async () => /^Paused/.test(await web.said(page)), 20);
    const shown = await web.screenshot(page, width, height, path.join(shots, 'page-paused.png'));
    const hiddenShare = darkShare(running, table);
    const shownShare = darkShare(shown, table);
    check('Pause during a paced run shows the table',
      paused && hiddenShare === 0 && shownShare > 0.02,
      `said "${await web.said(page)}", dark pixels ${(hiddenShare * 100).toFixed(1)} % running, ` +
      `${(shownShare * 100).toFixed(1)} % paused`);
    await page.keyboard.press('F7');
  } finally {
    await browser.close();
    server.close();
  }
}

main().then(() => process.exit(failed ? 1 : 0), (error) => {
  console.log(`FAIL: the browser checks stopped: ${error.stack}`);
  process.exit(1);
});
