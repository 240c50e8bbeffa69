#!/usr/bin/env node
// The web page's first picture: milliseconds from the page's start to the first drawn frame, loaded from this
// computer's own server in headless chromium, a fresh browser profile each run (a first visit: nothing kept).
// Prints one row: web_first_picture_localhost <median> ms (min .. max of N runs).
//
//     node bench/web_first_picture.js [runs] [--page build/web]
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..');
const args = process.argv.slice(2);
const runs = Number(args.find((a) => /^\d+$/.test(a)) || 5);
const pageAt = args.indexOf('--page');
const pageFolder = path.resolve(pageAt >= 0 ? args[pageAt + 1] : path.join(root, 'build', 'web'));

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'tools', 'web', 'serve.py'), '--port', '0', '--root', pageFolder],
                         { env: { ...process.env, ZB_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'] });
    server.once('exit', (code) => reject(new Error('the server stopped: ' + code)));
    server.stdout.once('data', (line) => resolve({ server, url: String(line).match(/serving (\S+)/)[1] }));
  });
}

async function once(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zumbledoo-bench-'));
  const flags = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--no-first-run', '--lang=en-US'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args: flags });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 720, hasTouch: true, isMobile: true, isLandscape: true });
    await page.goto(url);
    await page.waitForFunction(() => window.zumbledoo.state.firstPictureMs !== null, { timeout: 120000 });
    return await page.evaluate(() => window.zumbledoo.state.firstPictureMs);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

(async () => {
  const { server, url } = await serve();
  const times = [];
  try {
    for (let i = 0; i < runs; ++i) times.push(await once(url));
  } finally {
    server.removeAllListeners('exit');
    server.kill();
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log('web_first_picture_localhost\t' + median.toFixed(0) + '\tms (median; ' + times[0].toFixed(0) + ' .. ' +
              times[times.length - 1].toFixed(0) + ', ' + runs + ' first visits)');
})().catch((error) => { console.error(error); process.exit(1); });
