// SPDX-License-Identifier: GPL-3.0-or-later
// The page in headless Chromium, for the browser checks and the page's benchmark: a static server
// for build-web/, Debian's Chromium driven through puppeteer-core, screenshots as pixels, the
// drawing area found on them, and waits on conditions whose deadlines grow with the machine's
// load factor (ORBITSIM_LOAD_FACTOR, 1 by default).
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { PNG } = require('pngjs');

const LOAD = Math.max(1, Number(process.env.ORBITSIM_LOAD_FACTOR || 1));
// The keys line under the simulator: one line of this height (index.html).
const KEYS_HEIGHT = 20;

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
};

// Serves `dir` on 127.0.0.1 at a free port; resolves to { server, url }.
function serve(dir) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

// Chromium with a viewport whose canvas is `width` x `height` (the keys line below it).
async function launch(width, height) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // WebGL in software: a machine without a GPU, as in CI.
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
      '--hide-scrollbars', `--window-size=${width},${height + KEYS_HEIGHT}`],
    defaultViewport: { width, height: height + KEYS_HEIGHT },
  });
}

// The page's pixels as the browser composed them: { width, height, data (RGBA) }.
async function screenshot(page, width, height, file) {
  const buffer = await page.screenshot({ clip: { x: 0, y: 0, width, height }, type: 'png' });
  if (file) fs.writeFileSync(file, buffer);
  return PNG.sync.read(Buffer.from(buffer));
}

function readPng(file) {
  return PNG.sync.read(fs.readFileSync(file));
}

function pixel(image, x, y) {
  const i = (y * image.width + x) * 4;
  return [image.data[i], image.data[i + 1], image.data[i + 2]];
}

function crop(image, x, y, width, height) {
  const out = new PNG({ width, height });
  for (let row = 0; row < height; row++) {
    image.data.copy(out.data, row * width * 4, ((y + row) * image.width + x) * 4,
      ((y + row) * image.width + x + width) * 4);
  }
  return out;
}

function writePng(image, file) {
  fs.writeFileSync(file, PNG.sync.write(image));
}

// The drawing area: the one place with black runs hundreds of pixels long. { x, y, width,
// height } or null.
function findArea(image) {
  let top = -1;
  let bottom = -1;
  let left = image.width;
  let right = -1;
  for (let y = 0; y < image.height; y++) {
    let run = 0;
    for (let x = 0; x < image.width; x++) {
      const [r, g, b] = pixel(image, x, y);
      run = r === 0 && g === 0 && b === 0 ? run + 1 : 0;
      if (run === 300) {
        if (top < 0) top = y;
        bottom = y;
        left = Math.min(left, x - 299);
      }
      if (run >= 300) right = Math.max(right, x);
    }
  }
  return top < 0 ? null : { x: left, y: top, width: right - left + 1, height: bottom - top + 1 };
}

// Polls `condition` (async, truthy ends the wait) every `everyMs` until `seconds` (times the
// load factor) have passed; resolves to its last value.
async function waitFor(condition, seconds, everyMs = 100) {
  const deadline = Date.now() + seconds * 1000 * LOAD;
  for (;;) {
    const value = await condition();
    if (value || Date.now() > deadline) return value;
    await new Promise((resolve) => setTimeout(resolve, everyMs));
  }
}

// What the simulator last said to a screen reader (the page's live region).
function said(page) {
  return page.$eval('#announcements', (region) => region.textContent);
}

// "88 d 00:02:41", "3:28:30" or "03:28:30 PM"-like texts in seconds.
function durationSeconds(text) {
  const m = /(?:(\d+) d )?(\d+)\D(\d\d)\D(\d\d)/.exec(text);
  if (!m) return null;
  return Number(m[1] || 0) * 86400 + Number(m[2]) * 3600 + Number(m[3]) * 60 + Number(m[4]);
}

module.exports = {
  KEYS_HEIGHT, LOAD, serve, launch, screenshot, readPng, pixel, crop, writePng, findArea,
  waitFor, said, durationSeconds,
};
