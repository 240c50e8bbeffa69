#!/usr/bin/env node
// The web page played in Debian's chromium, headless, as a parent and a child would on a phone: the language
// popup, Start, the title screen, the progress screen, the first level's bee and a whole pairs board, all by
// touch; sharing, a link the browser does not let open, and the screen kept awake (the browser's own share
// sheet, window and wake lock stand in); then a reload keeps the progress, a browser restart keeps it, a
// visit whose writes the browser refuses (storage full) and one whose database cannot be read play on with one
// log line and leave the kept progress as it was, and with the server gone the page still starts from its
// offline copy, every deck's pictures with it. A deck's pictures held back on their way are drawn
// once they come. No page errors and no "error:" line of the game on the way.
//
// It waits only on what the page says (window.zumbledoo: ready, the screens shown, the elements' state, whether
// a touch on an element would be answered, which button a Back would press, whether the page still asks for
// frames), never on fixed sleeps.
//
//     node tests/web/browser_test.js [--page build/web] [--chromium /usr/bin/chromium] [--shots DIR]
'use strict';
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..', '..');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const pageFolder = path.resolve(option('--page', path.join(root, 'build', 'web')));
const chromium = option('--chromium', '/usr/bin/chromium');
const shots = option('--shots', null);

const Hud = 'UI/Cameras/MainCamera/HUD';
const LanguageClose = Hud + '/Popups/PopupLanguageSettings/Padding/Close';
const LanguagePanel = Hud + '/Popups/PopupLanguageSettings/Padding/LanguagePanel';
const StartButton = 'UI/World/MainScreen/Panels/BtnStart';
const PairGame = Hud + '/GamesStage/Games/PairGame';
const Title = 'UI/World/MainScreen';
const GameBack = Hud + '/GameScreen/Panels/BtnBack';
const SettingsPopup = Hud + '/Popups/PopupSettings';
const Settings = SettingsPopup + '/Padding/Menu';
const BigCard = 'UI/World/GameScenery/BigCard';
// The second deck of the deck chooser: its type and folder.
const SecondDeck = 3;
const SecondDeckFolder = 'DomesticAnimals';
const Wait = 120000;  // the longest any one signal may take on a slow machine

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'tools', 'web', 'serve.py'), '--port', '0', '--root', pageFolder],
                         { env: { ...process.env, ZB_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'] });
    server.once('exit', (code) => reject(new Error('the server stopped: ' + code)));
    server.stdout.once('data', (line) => {
      const address = String(line).match(/serving (\S+)/);
      if (!address) reject(new Error('the server said: ' + line));
      resolve({ server, url: address[1] });
    });
  });
}

async function launch(profile) {
  const flags = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--no-first-run', '--lang=en-US',
                 '--disable-features=Translate'];
  // Chromium's sandbox needs user namespaces that a root account does not get; as any other user it stays on.
  if (typeof process.getuid === 'function' && process.getuid() === 0) flags.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args: flags });
}

// A page watched for errors: uncaught exceptions, failed loads of our own files, and the game's own
// "error:" lines are collected in `problems`.
async function open(browser, url, problems, standIn) {
  const page = await browser.newPage();
  if (standIn) await page.evaluateOnNewDocument(standIn);
  await page.setViewport({ width: 1280, height: 720, hasTouch: true, isMobile: true, isLandscape: true });
  page.on('pageerror', (error) => problems.push('page error: ' + error.message));
  page.on('requestfailed', (request) => {
    if (page.allowFailedLoads) return;
    problems.push('load failed: ' + request.url() + ' ' + (request.failure() || {}).errorText);
  });
  await page.goto(url);
  return page;
}

const state = (page) => page.evaluate(() => window.zumbledoo.state);

async function until(page, what, predicate, argument) {
  try {
    await page.waitForFunction(predicate, { timeout: Wait, polling: 'raf' }, argument);
  } catch (error) {
    const now = await state(page).catch(() => ({}));
    throw new Error('waited in vain for ' + what + '; the page says ' + JSON.stringify(now).slice(0, 2000));
  }
}

// The melody's audio runs and something of it reaches the speaker.
const melodyHeard = () => window.zumbledoo.state.melody === 'running' && window.zumbledoo.melodyLevel() > 0.01;
const melodiesPlaying = (page) => page.evaluate(() => window.zumbledoo.state.melodies.map((each) => each.path));

const waitReady = (page) => until(page, 'the game to be ready', () => window.zumbledoo.state.ready);
const waitScreen = (page, screen) =>
  until(page, 'the ' + screen + ' screen', (name) => window.zumbledoo.state.screens.includes(name), screen);
// Waits for the element to be on show with `part` in its state (its subtree as the driver dumps it).
const waitDump = (page, elementPath, part) =>
  until(page, elementPath + ' to show "' + part + '"', ([p, t]) => {
    const element = window.zumbledoo.describe(p);
    return element.found && element.active && element.dump.includes(t);
  }, [elementPath, part]);

// A finger on the element's centre now; the game sees exactly one touch and no mouse.
async function tap(page, elementPath) {
  const before = await page.evaluate((p) => window.zumbledoo.describe(p).touches, elementPath);
  const at = await page.evaluate((p) => window.zumbledoo.where(p), elementPath);
  await page.touchscreen.tap(at.x, at.y);
  await until(page, 'the touch on ' + elementPath, ([p, n]) => window.zumbledoo.describe(p).touches >= n + 1,
              [elementPath, before]);
  const after = await page.evaluate((p) => window.zumbledoo.describe(p).touches, elementPath);
  assert.equal(after, before + 1, 'one tap is one touch for the game');
}

// A finger on the element's centre, once a touch there lands on it and is answered (nothing covers it, and
// its button can be used: not while its screen is still coming in, a card spinning or the bee talking).
async function touch(page, elementPath) {
  await until(page, elementPath + ' to take a touch', (p) => window.zumbledoo.describe(p).touchable === true, elementPath);
  await tap(page, elementPath);
}

// The game's "error:" lines of this visit, kept in `problems`: taken before each reload and close.
async function takeErrors(page, problems) {
  const log = (await state(page)).log;
  problems.push(...log.filter((line) => /^error: /.test(line)));
}

async function closePage(page, problems) {
  await takeErrors(page, problems);
  await page.close();
}

// Waits until a Back (Escape, the browser's back) would press the button at `buttonPath`, as the game's Back
// finds it: the topmost Back button a finger could already reach, so not while it is still popping in.
const waitBack = (page, buttonPath) =>
  until(page, 'a Back to press ' + buttonPath, (p) => window.zumbledoo.describe('UI').back === p, buttonPath);

// Touches the element until `done(argument)` holds in the page, as a child would: once it takes a touch, and
// again only if the touch was answered by nothing (still touchable twenty frames later, or once the page has
// come to rest); what a touch started is waited for, though the element is gone from view or busy meanwhile.
async function touchUntil(page, elementPath, what, done, argument) {
  const isDone = '(' + done + ')(' + JSON.stringify(argument) + ')';
  const canTouch = 'window.zumbledoo.describe(' + JSON.stringify(elementPath) + ').touchable === true';
  for (let attempt = 0; ; ++attempt) {
    assert.ok(attempt < 10, 'never ' + what + ': the touches on ' + elementPath + ' did nothing');
    await until(page, what + ' or ' + elementPath + ' to take a touch', isDone + ' || ' + canTouch);
    if (await page.evaluate(isDone)) return;
    const before = await page.evaluate(() => ({ frames: window.zumbledoo.describe('UI').frames,
                                                sleeps: window.zumbledoo.state.sleeps }));
    await tap(page, elementPath);
    await until(page, what + ', or the touch answered by nothing', isDone + ' || (' + canTouch +
                ' && (window.zumbledoo.describe("UI").frames >= ' + (before.frames + 20) +
                ' || window.zumbledoo.state.sleeps > ' + before.sleeps + '))');
    if (await page.evaluate(isDone)) return;
  }
}

// The voices packages the page has fetched, in order.
const voicesFetched = (page) => page.evaluate(() => performance.getEntriesByType('resource')
  .map((entry) => (entry.name.match(/(voices-\w+)\.data$/) || [])[1]).filter(Boolean));

// What the game keeps: the language choice made, each deck's level and the deck being played.
async function saved(page) {
  return page.evaluate(() => {
    const text = window.zumbledoo.pref('progress');
    const record = text === '<absent>' ? { decks: [] } : JSON.parse(text);
    return { languageChosen: window.zumbledoo.pref('initialLanguageSetup'), language: window.zumbledoo.pref('language'),
             levels: record.decks.map((deck) => [deck.type, deck.level]), active: record.activeDeckId };
  });
}

// The picture on the canvas, built up by frames drawn in part, against the same moment drawn whole.
async function checkPicture(page, where) {
  const picture = await page.evaluate(() => window.zumbledoo.checkPicture());
  assert.ok(picture.pixels > 0, 'the canvas read back on ' + where);
  assert.equal(picture.differ, 0, 'the canvas on ' + where + ' shows what a whole frame would: ' + JSON.stringify(picture));
}

async function shot(page, name) {
  if (shots) await page.screenshot({ path: path.join(shots, name + '.png') });
}

// The browser's share sheet, new windows (blocked, as a popup blocker does outside a touch) and wake lock,
// recorded in window.standIns.
function browserStandIns() {
  const record = { shared: [], opened: [], wakeLocks: [], locks: [] };
  window.standIns = record;
  navigator.canShare = (data) => Boolean(data && data.files && data.files.length);
  navigator.share = (data) => {
    record.shared.push({ files: data.files.map((file) => ({ name: file.name, type: file.type, size: file.size })),
                         title: data.title, text: data.text });
    return Promise.resolve();
  };
  window.open = (url) => { record.opened.push(url); return null; };
  const wakeLock = {
    request: (type) => {
      record.wakeLocks.push(type);
      const lock = new EventTarget();
      lock.release = () => Promise.resolve();
      record.locks.push(lock);
      return Promise.resolve(lock);
    },
  };
  Object.defineProperty(Navigator.prototype, 'wakeLock', { get: () => wakeLock, configurable: true });
}

// The decks' pictures held back on their way until the test lets them come (window.deckPictures.release()).
function holdDeckPictures() {
  const fetchNow = window.fetch;
  const held = [];
  let holding = true;
  window.deckPictures = { release: () => { holding = false; held.splice(0).forEach((go) => go()); } };
  window.fetch = function (resource) {
    const args = arguments;
    if (holding && /(^|\/)pictures-\w+\.(data|json)$/.test(String(resource.url || resource))) {
      return new Promise((resolve) => held.push(() => resolve(fetchNow.apply(window, args))));
    }
    return fetchNow.apply(window, args);
  };
}

// Storage full: the browser takes the writes, then aborts each sync's transaction as its quota check does.
function storageFull() {
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function () {
    const request = put.apply(this, arguments);
    const transaction = this.transaction;
    if (!transaction.refused) {
      transaction.refused = true;
      const full = new DOMException('The storage is full', 'QuotaExceededError');
      Object.defineProperty(transaction, 'error', { get: () => full });
      request.addEventListener('success', () => transaction.abort());
    }
    return request;
  };
}

// A database the browser cannot open (here: asked at an older version than it holds, which fails as a damaged
// one does, later, on the request).
function databaseUnreadable() {
  const open = IDBFactory.prototype.open;
  IDBFactory.prototype.open = function (name) {
    return name === '/data' ? open.call(this, name, 1) : open.apply(this, arguments);
  };
}

// The parental gate at `gate`, taken as a grown-up does: each round, once the numbers light up, the largest.
async function passGate(page, gate) {
  for (let round = 1; round <= 3; ++round) {
    await waitDump(page, gate, 'round=' + round + '/3 lit=1');
    const numbers = await page.evaluate((p) => window.zumbledoo.describe(p).dump.match(/answers=([\d,]+)/)[1], gate);
    const values = numbers.split(',').map(Number);
    await touch(page, gate + '/Answers/Answer' + values.indexOf(Math.max(...values)));
  }
}

// The log lines that say the browser kept nothing.
const storageLines = (page) => page.evaluate(() => window.zumbledoo.state.log.filter(
  (line) => /did not keep the game's data|keeps no data for the game/.test(line)));

// The first level's pairs board, played to its end by touch, pair by pair as the card ids say.
async function playBoard(page) {
  await waitDump(page, PairGame, 'PairGameController finished=0');
  const layout = await page.evaluate((p) => {
    const lines = window.zumbledoo.describe(p).dump.split('\n');
    const found = lines.map((line) => line.match(/^  (\S+) \[active\]/)).filter(Boolean);
    return found.length ? found[0][1] : null;
  }, PairGame);
  assert.ok(layout, 'a pairs layout is on show');
  const board = PairGame + '/' + layout;
  const cards = await page.evaluate((p) => {
    const byId = {};
    let name = null;
    for (const line of window.zumbledoo.describe(p).dump.split('\n')) {
      const card = line.match(/^  (Card\d+) \[active\]/);
      const id = line.match(/- Card id=(\d+)/);
      if (card) name = card[1];
      else if (id && name) { (byId[id[1]] = byId[id[1]] || []).push(name); name = null; }
    }
    return byId;
  }, board);
  const pairs = Object.values(cards);
  assert.ok(pairs.length >= 2 && pairs.every((names) => names.length === 2), 'a board of pairs: ' + JSON.stringify(cards));
  // Dealt and greeted, the board waits for the child: the page stops asking the browser for frames, and the
  // first touch wakes it.
  await until(page, 'the page to rest on the dealt board', () => window.zumbledoo.state.loop !== 'frames');
  for (const pair of pairs) {
    for (const card of pair) {
      const cardPath = board + '/' + card;
      await touchUntil(page, cardPath + '/Back', card + ' turned',
                       (p) => / (up|done)/.test(window.zumbledoo.describe(p).dump), cardPath);
    }
    for (const card of pair) await waitDump(page, board + '/' + card, ' done');
  }
  await until(page, 'the board finished', (p) => window.zumbledoo.describe(p).dump.includes('finished=1'), PairGame);
}

async function main() {
  assert.ok(fs.existsSync(path.join(pageFolder, 'index.html')), 'no page in ' + pageFolder + ' (make web)');
  if (shots) fs.mkdirSync(shots, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zumbledoo-browser-'));
  const problems = [];
  let { server, url } = await startServer();
  let browser = await launch(profile);
  try {
    // First visit: the language popup over the title, in the browser's language. This visit draws with the
    // browser's WebGL, as a browser with a graphics chip does (this headless one has none: left to itself the
    // page has the game draw in software, as on the visit after the browser's restart).
    let page = await open(browser, url + '?draw=webgl', problems, browserStandIns);
    await waitReady(page);
    assert.equal((await state(page)).drawing, 'webgl');
    await waitScreen(page, 'language');
    // The game keeps the screen on while it plays, and again after the browser let go (the page was hidden).
    await until(page, 'the screen kept on', () => window.standIns.wakeLocks.length === 1);
    await page.evaluate(() => {
      window.standIns.locks[0].dispatchEvent(new Event('release'));
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await until(page, 'the screen kept on again', () => window.standIns.wakeLocks.length === 2);
    assert.deepEqual(await page.evaluate(() => window.standIns.wakeLocks), ['screen', 'screen']);
    assert.equal(await page.evaluate(() => window.zumbledoo.state.voices.en), 'ok');
    await shot(page, '1-language');
    // Only the core and the browser's language came; another language's voices come when it is chosen.
    assert.deepEqual(await voicesFetched(page), ['voices-en']);
    await touch(page, LanguagePanel + '/BtnPl');
    await until(page, 'the Polish voices', () => window.zumbledoo.state.voices.pl === 'ok');
    await until(page, 'Polish chosen', () => window.zumbledoo.pref('language') === '2');
    assert.deepEqual(await voicesFetched(page), ['voices-en', 'voices-pl']);
    await touch(page, LanguagePanel + '/BtnEn');
    await until(page, 'English chosen again', () => window.zumbledoo.pref('language') === '1');
    await touch(page, LanguageClose);
    await until(page, 'the language choice kept', () => window.zumbledoo.pref('initialLanguageSetup') === '1');
    await waitScreen(page, 'title');
    await waitDump(page, StartButton, 'Text "Start"');
    // The canvas keeps its picture, so the bobbing cards are drawn again only where they move: what it shows
    // after many such frames is what the whole frame would show.
    const inPart = await page.evaluate(() => window.zumbledoo.describe('UI').framesInPart);
    await until(page, 'frames drawn in part on the title', (n) => window.zumbledoo.describe('UI').framesInPart >= n + 10,
                inPart);
    await checkPicture(page, 'the title');
    // The melody, played by the browser itself, is heard from the first touch on, once. Hidden behind another
    // tab, the page lets all of the browser's audio rest; shown again, the melody plays on.
    await until(page, 'the melody heard after the first touch', melodyHeard);
    assert.deepEqual(await melodiesPlaying(page), ['Resources/Audio/Music/Background.ogg']);
    const otherTab = await browser.newPage();
    await otherTab.bringToFront();
    await until(page, 'the sound at rest while hidden',
                () => window.zumbledoo.state.sound === 'suspended' && window.zumbledoo.state.melody === 'suspended');
    await page.bringToFront();
    await until(page, 'the melody back once shown', melodyHeard);
    await otherTab.close();
    await shot(page, '2-title');

    // Share, behind the parental gate: the device's share sheet gets the picture.
    await touch(page, Title + '/BottomPanel/BtnShare');
    await touch(page, Hud + '/Popups/PopupShare/Padding/Menu/Share');
    await passGate(page, Hud + '/Popups/PopupShare/Padding/Locker');
    // The gate's sounds come after the rest while hidden: the mixer's audio is back for them.
    await until(page, 'the mixer back for the gate\'s sounds', () => window.zumbledoo.state.sound === 'running');
    await until(page, 'the picture shared', () => window.standIns.shared.length === 1);
    const shared = (await page.evaluate(() => window.standIns.shared))[0];
    assert.equal(shared.files.length, 1);
    assert.match(shared.files[0].name, /\.png$/);
    assert.equal(shared.files[0].type, 'image/png');
    assert.ok(shared.files[0].size > 1000 && shared.title, 'a picture with a title: ' + JSON.stringify(shared));
    // A link behind the gate that the browser does not let open (a popup blocker): the page offers a button.
    await until(page, 'the share popup gone', (p) => window.zumbledoo.where(p) === null, Hud + '/Popups/PopupShare');
    await touch(page, Title + '/TopPanel/BtnInfo');
    await touch(page, Hud + '/Popups/PopupInfo/Padding/Menu/MoreApps');
    await passGate(page, Hud + '/Popups/PopupInfo/Padding/Locker');
    await until(page, 'the link button', () => !document.getElementById('link').hidden);
    const link = await page.evaluate(() => ({ tried: window.standIns.opened, href: document.getElementById('link-open').href }));
    assert.equal(link.tried.length, 1);
    assert.equal(link.href, link.tried[0]);
    assert.match(link.href, /^https:\/\//);
    await shot(page, '2-link');
    await page.evaluate(() => history.back());  // the browser's back closes the page's button
    await until(page, 'the link button gone', () => document.getElementById('link').hidden);
    await until(page, 'the info popup gone', (p) => window.zumbledoo.where(p) === null, Hud + '/Popups/PopupInfo');

    // The one Back: Escape and the browser's back close the popup on top; the page stays on the title.
    for (const [how, back] of [['Escape', () => page.keyboard.press('Escape')],
                               ['the browser\'s back', () => page.evaluate(() => history.back())]]) {
      await touch(page, Title + '/TopPanel/BtnSettings');
      await waitBack(page, Settings + '/Close');
      await back();
      await until(page, 'the settings closed by ' + how, (p) => window.zumbledoo.where(p) === null, SettingsPopup);
      assert.equal((await state(page)).screen, 'title');
    }

    // Start: the progress screen, then the first level: the bee greets the child over the pairs board.
    await touch(page, StartButton);
    await waitScreen(page, 'progress');
    await shot(page, '3-progress');
    await waitScreen(page, 'game');
    await playBoard(page);
    await checkPicture(page, 'the finished board');
    await shot(page, '4-pairs');
    let progress = await saved(page);
    assert.equal(progress.languageChosen, '1');
    assert.ok(progress.levels.length > 0, 'the progress is saved: ' + JSON.stringify(progress));

    // The voices of this first visit are in the offline copy too, though they came before it took over.
    await until(page, 'the voices kept offline', async () => (await caches.match('voices-en.data')) !== undefined);

    // A reload keeps the progress: no language popup, the same record.
    await takeErrors(page, problems);
    await page.reload();
    await waitReady(page);
    await waitScreen(page, 'title');
    assert.deepEqual(await saved(page), progress);
    assert.ok(!(await state(page)).screens.includes('language'), 'no language popup after a reload');
    await until(page, 'the offline copy', () => navigator.serviceWorker.controller !== null);
    await closePage(page, problems);

    // A browser restart keeps it too.
    await browser.close();
    browser = await launch(profile);
    page = await open(browser, url, problems);
    await waitReady(page);
    await waitScreen(page, 'title');
    assert.deepEqual(await saved(page), progress);
    // Without a graphics chip the game draws the canvas in software and the page shows it what changed: the
    // bobbing cards drawn again in part, frame after frame. (Not compared with the whole frame: SDL's software
    // renderer draws part of a picture scaled, a 9-slice's piece, shifted by less than a pixel of the picture
    // where a changed rectangle cuts it, as in the desktop's software window.)
    assert.equal((await state(page)).drawing, 'software');
    await waitDump(page, StartButton, 'Text "Start"');
    const inPartSoftware = await page.evaluate(() => window.zumbledoo.describe('UI').framesInPart);
    await until(page, 'frames drawn in part in software', (n) => window.zumbledoo.describe('UI').framesInPart >= n + 10,
                inPartSoftware);
    await shot(page, '2-title-software');
    await until(page, 'the offline copy', () => navigator.serviceWorker.controller !== null);

    // The browser's back on the game screen goes to the progress screen. (The first level has no way back, so
    // the store is moved on to the second level first, as if it had been played.) The deck is the second of the
    // deck chooser (domestic animals), whose pictures come after the first screens: held back on their
    // way, the one the bee shows waits in its place, and is drawn once they are in.
    await page.evaluate((deck) => new Promise((resolve, reject) => {
      const prefs = JSON.parse(new TextDecoder().decode(FS.readFile('/data/prefs.json')));
      const record = JSON.parse(prefs.progress);
      record.activeDeckId = deck;
      record.decks.find((each) => each.type === deck).level = 2;
      prefs.progress = JSON.stringify(record);
      FS.writeFile('/data/prefs.json', JSON.stringify(prefs));
      FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    }), SecondDeck);
    await takeErrors(page, problems);
    await page.evaluateOnNewDocument(holdDeckPictures);
    await page.reload();
    await waitReady(page);
    await waitScreen(page, 'title');
    await touch(page, StartButton);
    await waitScreen(page, 'progress');
    await touchUntil(page, 'UI/World/ProgressScreen/ButtonsPanel/BtnContinue', 'the game screen',
                     () => window.zumbledoo.state.screen === 'game');
    const secondDeckPicture = 'sprite=Decks/' + SecondDeckFolder + '/Images/\\d+';
    const dumpMatches = ([element, pattern]) => new RegExp(pattern).test(window.zumbledoo.describe(element).dump);
    await until(page, 'the bee\'s card waiting for its picture', dumpMatches,
                [BigCard, secondDeckPicture + ' \\(coming\\)']);
    assert.ok((await state(page)).picturesWanted.includes('pictures-' + SecondDeckFolder), 'asked for at once');
    await page.evaluate(() => window.deckPictures.release());
    await until(page, 'the bee\'s card drawn', dumpMatches, [BigCard, secondDeckPicture + '\\n']);
    await shot(page, '5-second-deck');
    await waitBack(page, GameBack);
    await page.evaluate(() => history.back());
    await until(page, 'the progress screen again', () => window.zumbledoo.state.screen === 'progress');
    await shot(page, '5-back');
    progress = await saved(page);
    assert.equal(progress.levels.find(([type]) => type === progress.active)[1], 2);
    await closePage(page, problems);

    // Storage full: every sync refused. One log line, whatever the count, and the game plays on; what was kept
    // stays as it was.
    page = await open(browser, url, problems, storageFull);
    await waitReady(page);
    await waitScreen(page, 'title');
    await touch(page, Title + '/TopPanel/BtnSettings');
    // Turned off, the melody's audio rests; turned on again, it plays, once.
    for (const music of ['0', '1', '0']) {
      const refused = (await state(page)).syncsRefused;
      await touch(page, Settings + '/Music/Toggle');
      await until(page, 'the melody turned ' + music, (m) => window.zumbledoo.pref('music') === m, music);
      await until(page, 'its sync refused', (n) => window.zumbledoo.state.syncsRefused > n, refused);
      if (music === '1') {
        await until(page, 'the melody heard again', melodyHeard);
        assert.deepEqual(await melodiesPlaying(page), ['Resources/Audio/Music/Background.ogg']);
      } else {
        await until(page, 'the melody at rest', () => window.zumbledoo.state.melody === 'suspended');
        assert.deepEqual(await melodiesPlaying(page), []);
      }
    }
    assert.deepEqual(await storageLines(page), [
      "warning: the browser did not keep the game's data (QuotaExceededError); the game plays on"]);
    await touch(page, Settings + '/Close');
    await touch(page, StartButton);
    await waitScreen(page, 'progress');
    await closePage(page, problems);

    // A database that cannot be read: this visit starts afresh and keeps nothing, the database is left alone.
    page = await open(browser, url, problems, databaseUnreadable);
    await waitReady(page);
    await waitScreen(page, 'language');
    assert.equal((await state(page)).storage, 'failed');
    await touch(page, LanguageClose);
    await waitScreen(page, 'title');
    assert.deepEqual(await storageLines(page), [
      'warning: the browser keeps no data for the game: this visit\'s progress will not be kept']);
    assert.equal((await state(page)).syncs, 0);
    await closePage(page, problems);

    page = await open(browser, url, problems);
    await waitReady(page);
    await waitScreen(page, 'title');
    assert.deepEqual(await saved(page), progress);
    assert.equal(await page.evaluate(() => window.zumbledoo.pref('music')), '<absent>');
    assert.ok(!(await state(page)).screens.includes('language'), 'no language popup after those visits');

    // The network gone (browser offline, server stopped): the page still starts, with its voices and every
    // deck's pictures (all fetched on the earlier visits, so all in the offline copy).
    await until(page, 'every deck\'s pictures kept offline', async () => {
      const names = Object.keys(window.zumbledoo.state.pictures);
      const kept = await Promise.all(names.map((name) => caches.match(name + '.data')));
      return names.length > 0 && kept.every(Boolean);
    });
    server.removeAllListeners('exit');
    server.kill();
    server = null;
    await page.setOfflineMode(true);
    page.allowFailedLoads = true;
    await takeErrors(page, problems);
    await page.reload();
    await waitReady(page);
    await waitScreen(page, 'title');
    assert.equal(await page.evaluate(() => window.zumbledoo.state.voices.en), 'ok');
    await until(page, 'the decks\' pictures from the offline copy',
                () => Object.values(window.zumbledoo.state.pictures).every((arrival) => arrival === 'ok'));
    await shot(page, '6-offline');

    await closePage(page, problems);
    assert.deepEqual(problems, [], 'no page errors');
    console.log('browser test: the page played, kept its progress and started offline');
  } finally {
    await browser.close().catch(() => {});
    if (server) server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().then(() => process.exit(0), (error) => {
  console.error('browser test failed: ' + (error && error.stack || error));
  process.exit(1);
});
