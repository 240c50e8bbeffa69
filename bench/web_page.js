// What the web page's benchmarks share: the page served from this computer (tools/web/serve.py) and headless
// chromium with a given profile folder, at a phone-like landscape size with touch.
'use strict';
const { spawn } = require('node:child_process');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..');

// The page folder from the command line (--page DIR), else build/web.
function pageFolder(args) {
  const at = args.indexOf('--page');
  return path.resolve(at >= 0 ? args[at + 1] : path.join(root, 'build', 'web'));
}

// Serves `folder` on a free port: { server, url }.
function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'tools', 'web', 'serve.py'), '--port', '0', '--root', folder],
                         { env: { ...process.env, ZB_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'] });
    server.once('exit', (code) => reject(new Error('the server stopped: ' + code)));
    server.stdout.once('data', (line) => resolve({ server, url: String(line).match(/serving (\S+)/)[1] }));
  });
}

function stop(server) {
  server.removeAllListeners('exit');
  server.kill();
}

async function launch(profile) {
  const flags = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--no-first-run', '--lang=en-US'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args: flags });
}

async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720, hasTouch: true, isMobile: true, isLandscape: true });
  await page.goto(url);
  return page;
}

module.exports = { pageFolder, serve, stop, launch, openPage };
