#!/usr/bin/env node
// CPU of a web page left alone: headless chromium's processes (all of them: browser, renderer, GPU, audio) over
// a few seconds, for the game's page and for a bare page (bench/web_floor/) in the same browser with the same
// flags:
//   title        the title screen, where only idle loops move, the melody playing, once the popup's close
//                sound has let the mixer's audio rest (or after 30 s where the mixer plays the melody too);
//                its floor: a canvas changing a small square at the game's ambient rate, a tone playing.
//                The two are open side by side in two tabs of one browser and measured in turns, the tab
//                measured in front and the other hidden behind it (both pages rest while hidden), each after
//                the same settling time, over several rounds (--rounds, 3 unless told), the order of the two
//                swapped each round; each row is the median of its rounds. SwiftShader's cost moves a lot
//                with what else the machine does, so one run of each minutes apart says little.
//   board        a dealt pairs board waiting for the child's touch, the melody playing, once the bee's last word
//                has let the mixer's audio rest (or after 30 s where the mixer plays the melody too);
//                its floor: a canvas drawn once, a tone playing
//   quiet board  the same with the melody turned off (the page lets the browser's audio rest);
//                its floor: a canvas drawn once, silent
//   quiet title  the title with the melody turned off, once the browser's audio rests (what the title's
//                frames cost without the sound; its floor: floor_ambient less floor_sound, roughly)
// Prints rows: web_idle_cpu_NAME <percent of one core> and web_idle_frames_NAME <frames drawn>, for the names
// title, board, quiet_title, quiet_board, floor_ambient, floor_sound, floor_still. `--rows` measures only the
// rows named (comma-separated), e.g. the title beside its floor while changing the title's drawing, and
// `--page` another page folder (an older build, to compare in one session).
//
//     node bench/web_idle_cpu.js [seconds] [--page build/web] [--rows floor_ambient,title] [--rounds 3]
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pageFolder, serve, stop, launch, openPage } = require('./web_page');

const args = process.argv.slice(2);
// The seconds: the number that is not an option's value.
const seconds = Number(args.find((a, i) => /^\d+(\.\d+)?$/.test(a) && !/^--/.test(args[i - 1] || '')) || 10);
const rowsAt = args.indexOf('--rows');
const rows = rowsAt >= 0 ? args[rowsAt + 1].split(',') : null;
const wanted = (name) => rows === null || rows.includes(name);
const roundsAt = args.indexOf('--rounds');
const rounds = roundsAt >= 0 ? Number(args[roundsAt + 1]) : 3;
// How long a tab brought to the front is left before it is measured (its frames and sound back, the hidden
// one's gone), the same for the floor and the game.
const SettleSeconds = 2;
// The game's ambient frame rate (FrameDemand::AmbientFrameRate).
const AmbientFrameRate = 15;
const Hud = 'UI/Cameras/MainCamera/HUD';
const LanguageClose = Hud + '/Popups/PopupLanguageSettings/Padding/Close';
const StartButton = 'UI/World/MainScreen/Panels/BtnStart';
const SettingsButton = 'UI/World/MainScreen/TopPanel/BtnSettings';
const Settings = Hud + '/Popups/PopupSettings/Padding/Menu';
const PairGame = Hud + '/GamesStage/Games/PairGame';
const Long = { timeout: 120000, polling: 100 };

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

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The browser's CPU over `seconds` (percent of one core), and the frames `frames()` counted meanwhile.
async function sample(browser, frames) {
  const pid = browser.process().pid;
  const framesBefore = await frames();
  const ticksBefore = treeTicks(pid);
  const started = process.hrtime.bigint();
  await sleep(seconds * 1000);
  const elapsed = Number(process.hrtime.bigint() - started) / 1e9;
  const used = (treeTicks(pid) - ticksBefore) / 100;  // USER_HZ
  return { cpu: 100 * used / elapsed, frames: (await frames()) - framesBefore };
}

function print(name, cpu, frames, about) {
  console.log('web_idle_cpu_' + name + '\t' + cpu.toFixed(1) + '\t% of one core (' + seconds +
              ' s, all chromium processes; ' + about + ')');
  console.log('web_idle_frames_' + name + '\t' + frames + '\tframes in ' + seconds + ' s');
}

// One measure of `seconds`, printed; `about()` says what the page was doing at the end.
async function measure(browser, name, frames, about) {
  const taken = await sample(browser, frames);
  print(name, taken.cpu, taken.frames, await about());
}

// The lower middle one.
function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) / 2)];
}

// A fresh browser for each measure, its profile thrown away afterwards.
async function withBrowser(work) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zumbledoo-bench-'));
  const browser = await launch(profile);
  try {
    await work(browser);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function floor(url, name, query) {
  await withBrowser(async (browser) => {
    const page = await openFloor(browser, url, query);
    await sleep(1000);
    await measure(browser, name, floorFrames(page), floorAbout(page));
  });
}

async function openFloor(browser, url, query) {
  const page = await openPage(browser, url + query);
  await page.touchscreen.tap(640, 360);  // the browser lets sound start at a touch
  if (query.includes('sound=1')) await page.waitForFunction(() => window.floor.sound === 'running', Long);
  return page;
}

const floorFrames = (page) => () => page.evaluate(() => window.floor.frames);
const floorAbout = (page) => () => page.evaluate(() => 'floor ' + (location.search || 'still') + ', sound ' +
                                                      window.floor.sound);

async function tap(page, elementPath) {
  await page.waitForFunction((p) => window.zumbledoo.where(p) !== null, Long, elementPath);
  const at = await page.evaluate((p) => window.zumbledoo.where(p), elementPath);
  await page.touchscreen.tap(at.x, at.y);
}

const gameFrames = (page) => () => page.evaluate((p) => window.zumbledoo.describe(p).frames, StartButton);
const gameAbout = (page) => () => page.evaluate(() => 'drawing ' + window.zumbledoo.state.drawing + ', loop ' +
                                                     window.zumbledoo.state.loop + ', sound ' +
                                                     window.zumbledoo.state.sound + ', melody ' +
                                                     (window.zumbledoo.state.melody || 'in the mixer'));

// From the title to a dealt board, greeted, that waits for the child: the page stops asking for frames (on a
// page that always asks, this waits a while).
async function toBoard(page) {
  await tap(page, StartButton);
  await page.waitForFunction((p) => {
    const element = window.zumbledoo.describe(p);
    return element.active && element.dump.includes('PairGameController finished=0');
  }, Long, PairGame);
  await page.waitForFunction(() => window.zumbledoo.state.loop !== 'frames', { timeout: 30000, polling: 100 })
    .catch(() => {});
}

// Nothing but the melody sounds: the mixer's audio rests after a while (a page whose mixer plays the melody
// too never rests it: then it is measured after 30 s).
const mixerRests = (page) => page.waitForFunction(() => window.zumbledoo.state.sound !== 'running',
                                                  { timeout: 30000, polling: 100 }).catch(() => {});

// Nothing sounds: the browser's audio rests after a while.
const soundRests = (page) => page.waitForFunction(() => window.zumbledoo.state.sound !== 'running',
                                                  { timeout: 60000, polling: 100 }).catch(() => {});

// The title and its floor in turns, each in its own tab of the same browser: the tab measured is brought to
// the front, the other one hidden behind it rests (the game stops its frames and sound, the floor its tone).
async function titleBesideFloor(browser, floorUrl, game) {
  const floorPage = await openFloor(browser, floorUrl, '?fps=' + AmbientFrameRate + '&sound=1');
  const sides = [
    { name: 'floor_ambient', page: floorPage, frames: floorFrames(floorPage), about: floorAbout(floorPage),
      shown: () => window.floor.sound === 'running', rests: () => window.floor.sound !== 'running' },
    { name: 'title', page: game, frames: gameFrames(game), about: gameAbout(game),
      shown: () => window.zumbledoo.state.loop === 'frames' && window.zumbledoo.state.melody !== 'suspended',
      rests: () => window.zumbledoo.state.loop === 'still' && window.zumbledoo.state.melody !== 'running' },
  ];
  for (const side of sides) Object.assign(side, { cpu: [], framesRan: [], last: '' });
  for (let round = 0; round < rounds; ++round) {
    for (const side of round % 2 === 0 ? sides : [...sides].reverse()) {
      const other = sides.find((each) => each !== side);
      await side.page.bringToFront();
      await side.page.waitForFunction(side.shown, Long);
      await other.page.waitForFunction(other.rests, Long);
      await sleep(SettleSeconds * 1000);
      const taken = await sample(browser, side.frames);
      side.cpu.push(taken.cpu);
      side.framesRan.push(taken.frames);
      side.last = await side.about();
    }
  }
  for (const side of sides) {
    if (!wanted(side.name)) continue;
    print(side.name, median(side.cpu), median(side.framesRan), side.last + '; the median of ' + rounds +
          ' rounds in turns beside ' + sides.find((each) => each !== side).name + ': ' +
          side.cpu.map((cpu) => cpu.toFixed(1)).join(' '));
  }
  await floorPage.close();
  await game.bringToFront();
}

async function game(url, floorUrl) {
  await withBrowser(async (browser) => {
    const page = await openPage(browser, url);
    await tap(page, LanguageClose);
    await page.waitForFunction(() => window.zumbledoo.state.screen === 'title', Long);
    await page.waitForFunction((p) => window.zumbledoo.describe(p).dump.includes('Text "Start"'), Long, StartButton);
    if (wanted('title') || wanted('floor_ambient')) {
      await mixerRests(page);  // left alone: the close's sound was the last one
      await titleBesideFloor(browser, floorUrl, page);
    }
    if (wanted('board')) {
      await toBoard(page);
      await mixerRests(page);  // once the bee has spoken
      await measure(browser, 'board', gameFrames(page), gameAbout(page));
    }
    if (!wanted('quiet_title') && !wanted('quiet_board')) return;

    // Again with the melody off (kept by the page: the next visit has it too).
    await page.reload();
    await page.waitForFunction(() => window.zumbledoo.state.screen === 'title', Long);
    await tap(page, SettingsButton);
    await tap(page, Settings + '/Music/Toggle');
    await page.waitForFunction(() => window.zumbledoo.pref('music') === '0', Long);
    await tap(page, Settings + '/Close');
    await page.waitForFunction((p) => window.zumbledoo.where(p) === null, Long, Settings);
    if (wanted('quiet_title')) {
      await soundRests(page);
      await measure(browser, 'quiet_title', gameFrames(page), gameAbout(page));
    }
    if (wanted('quiet_board')) {
      await toBoard(page);
      await soundRests(page);  // once the bee has spoken
      await measure(browser, 'quiet_board', gameFrames(page), gameAbout(page));
    }
  });
}

(async () => {
  const floorServed = await serve(path.join(__dirname, 'web_floor'));
  const gameServed = await serve(pageFolder(args));
  try {
    if (wanted('floor_sound')) await floor(floorServed.url, 'floor_sound', '?sound=1');
    if (wanted('floor_still')) await floor(floorServed.url, 'floor_still', '');
    await game(gameServed.url, floorServed.url);
  } finally {
    stop(floorServed.server);
    stop(gameServed.server);
  }
})().catch((error) => { console.error(error); process.exit(1); });
