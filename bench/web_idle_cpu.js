#!/usr/bin/env node
// CPU of a web page left alone: headless chromium's processes (all of them: browser, renderer, GPU) over a
// few seconds with the page on the title screen (only idle loops move) and on a dealt pairs board (nothing
// moves until the child touches), and the game frames run meanwhile. Prints rows:
//     web_idle_cpu_title <percent of one core> %    web_idle_frames_title <frames> frames    (and _board)
//
//     node bench/web_idle_cpu.js [seconds] [--page build/web]
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pageFolder, serve, stop, launch, openPage } = require('./web_page');

const args = process.argv.slice(2);
const seconds = Number(args.find((a) => /^\d+(\.\d+)?$/.test(a)) || 10);
const Hud = 'UI/Cameras/MainCamera/HUD';
const LanguageClose = Hud + '/Popups/PopupLanguageSettings/Padding/Close';
const StartButton = 'UI/World/MainScreen/Panels/BtnStart';
const PairGame = Hud + '/GamesStage/Games/PairGame';

// Clock ticks of CPU (user + system) used so far by `pid` and every process below it.
function treeTicks(pid) {
  const parents = new Map(), ticks = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync('/proc/' + entry + '/stat', 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch (error) { /* gone meanwhile */ }
  }
  let total = 0;
  for (const [process, ticksUsed] of ticks) {
    for (let p = process; p > 1; p = parents.get(p)) {
      if (p === pid) { total += ticksUsed; break; }
      if (!parents.has(p)) break;
    }
  }
  return total;
}

const frames = (page) => page.evaluate((p) => window.zumbledoo.describe(p).frames, StartButton);

async function tap(page, elementPath) {
  await page.waitForFunction((p) => window.zumbledoo.where(p) !== null, { timeout: 120000, polling: 100 }, elementPath);
  const at = await page.evaluate((p) => window.zumbledoo.where(p), elementPath);
  await page.touchscreen.tap(at.x, at.y);
}

async function measure(browser, page, name) {
  const pid = browser.process().pid;
  const framesBefore = await frames(page);
  const ticksBefore = treeTicks(pid);
  const started = process.hrtime.bigint();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const elapsed = Number(process.hrtime.bigint() - started) / 1e9;
  const used = (treeTicks(pid) - ticksBefore) / 100;  // USER_HZ
  const ran = (await frames(page)) - framesBefore;
  const loop = await page.evaluate(() => window.zumbledoo.state.loop);
  console.log('web_idle_cpu_' + name + '\t' + (100 * used / elapsed).toFixed(1) + '\t% of one core (' + seconds +
              ' s, all chromium processes; loop ' + loop + ')');
  console.log('web_idle_frames_' + name + '\t' + ran + '\tframes in ' + seconds + ' s');
}

(async () => {
  const { server, url } = await serve(pageFolder(args));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zumbledoo-bench-'));
  const browser = await launch(profile);
  try {
    const page = await openPage(browser, url);
    await tap(page, LanguageClose);
    await page.waitForFunction(() => window.zumbledoo.state.screen === 'title', { timeout: 120000, polling: 100 });
    await page.waitForFunction((p) => window.zumbledoo.describe(p).dump.includes('Text "Start"'),
                               { timeout: 120000, polling: 100 }, StartButton);
    await measure(browser, page, 'title');
    await tap(page, StartButton);
    await page.waitForFunction((p) => {
      const element = window.zumbledoo.describe(p);
      return element.active && element.dump.includes('PairGameController finished=0');
    }, { timeout: 120000, polling: 100 }, PairGame);
    // Dealt and greeted: the page stops asking for frames (on a page that always asks, this waits a while).
    await page.waitForFunction(() => window.zumbledoo.state.loop !== 'frames', { timeout: 30000, polling: 100 })
      .catch(() => {});
    await measure(browser, page, 'board');
  } finally {
    await browser.close();
    stop(server);
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((error) => { console.error(error); process.exit(1); });
