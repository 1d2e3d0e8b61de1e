// SPDX-License-Identifier: GPL-3.0-or-later
// The page's figures in headless Chromium: the time from navigation to the first picture, and
// the month-long flight (20200 km, 24850 km/h) at the fastest pace, from F5 to its end. Chromium
// here composes in software: a class's machine with a GPU paints faster.
// Environment: ORBITSIM_WEB_BUILD_DIR (the page).
'use strict';

const path = require('path');
const web = require('../../tests/web/page.js');

const width = 1920;
const height = 1057;

async function main() {
  const { server, url } = await web.serve(process.env.ORBITSIM_WEB_BUILD_DIR);
  const browser = await web.launch(width, height);
  try {
    const page = await browser.newPage();
    const started = Date.now();
    await page.goto(url);
    const first = await web.waitFor(async () => {
      const area = web.findArea(await web.screenshot(page, width, height));
      return area && area.width > 500;
    }, 60, 20);
    console.log(`first picture: ${first ? `${Date.now() - started} ms after navigation` : 'none'}`);
    await new Promise((resolve) => setTimeout(resolve, 3000));
    for (let i = 0; i < 4; i++) await page.keyboard.press('F4');
    // The speed field of the top band, then the month-long flight's speed.
    await page.mouse.click(195, 74);
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.up('Control');
    await page.keyboard.type('24850');
    const run = Date.now();
    await page.keyboard.press('F5');
    const ended = await web.waitFor(async () => /after/.test(await web.said(page)), 3600, 500);
    const seconds = (Date.now() - run) / 1000;
    const sentence = await web.said(page);
    await web.screenshot(page, width, height,
      path.join(process.env.ORBITSIM_WEB_BUILD_DIR, 'shots', 'page-month.png'));
    console.log(`month-long flight in the page: ${ended ? `${seconds.toFixed(1)} s` : 'did not end'}` +
      ` ("${sentence}")`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.log(`the page benchmark stopped: ${error.stack}`);
  process.exit(1);
});
