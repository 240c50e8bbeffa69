#!/usr/bin/env node
// The web page's first picture: milliseconds from the page's start to the first drawn frame, loaded from this
// computer's own server in headless chromium, a fresh browser profile each run (a first visit: nothing kept).
// Prints one row: web_first_picture_localhost <median> ms (min .. max of N runs).
//
//     node bench/web_first_picture.js [runs] [--page build/web]
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pageFolder, serve, stop, launch, openPage } = require('./web_page');

const args = process.argv.slice(2);
const runs = Number(args.find((a) => /^\d+$/.test(a)) || 5);

async function once(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zumbledoo-bench-'));
  const browser = await launch(profile);
  try {
    const page = await openPage(browser, url);
    await page.waitForFunction(() => window.zumbledoo.state.firstPictureMs !== null, { timeout: 120000 });
    return await page.evaluate(() => window.zumbledoo.state.firstPictureMs);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

(async () => {
  const { server, url } = await serve(pageFolder(args));
  const times = [];
  try {
    for (let i = 0; i < runs; ++i) times.push(await once(url));
  } finally {
    stop(server);
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log('web_first_picture_localhost\t' + median.toFixed(0) + '\tms (median; ' + times[0].toFixed(0) + ' .. ' +
              times[times.length - 1].toFixed(0) + ', ' + runs + ' first visits)');
})().catch((error) => { console.error(error); process.exit(1); });
