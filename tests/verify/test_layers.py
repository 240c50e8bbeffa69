"""The layering check on small trees: it must name a planted bad include and pass a tree in order."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "tools", "verify", "layers.py")

# A tree in order: every arrow points down, the backends share platform/common/.
CLEAN = {
    "app/main.cpp": '#include "scene/SceneBuilder.h"\n#include "platform/headless/HeadlessPlatform.h"\n',
    "scene/SceneBuilder.h": '#include "game/GameManager.h"\n',
    "game/GameManager.h": '#include "engine/core/Element.h"\n#include <string>\n',
    "engine/core/Element.h": "#include <vector>\n",
    "engine/ui/Button.h": '#include "engine/core/Element.h"\n',
    # The widgets and the renderer both build on the drawing interface of engine/graphics/, not on each other.
    "engine/ui/Image.cpp": '#include "engine/graphics/Graphic.h"\n',
    "engine/render/SceneRenderer.cpp": '#include "engine/graphics/SceneWalk.h"\n',
    "engine/graphics/Graphic.h": '#include "engine/core/Element.h"\n',
    "platform/headless/HeadlessPlatform.h": '#include "platform/common/RecordingAudioDevice.h"\n',
    "platform/common/RecordingAudioDevice.h": '#include "engine/audio/AudioDevice.h"\n',
    "platform/common/SdlRenderer.cpp": "#include <SDL.h>\n",
    "platform/web/WebPlatform.cpp": '#include "platform/common/SdlRenderer.h"\n#include <SDL.h>\n',
}


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True, check=False)
        return done.returncode, done.stdout


class LayersTest(unittest.TestCase):
    def test_a_tree_in_order_passes(self):
        status, out = run(CLEAN)
        self.assertEqual(status, 0, out)
        self.assertIn("layers: in order", out)

    def test_each_forbidden_edge_is_named_with_its_file_line_and_include(self):
        cases = [
            ("engine/core/Log.cpp", '#include "game/GameManager.h"\n', '"game/GameManager.h"'),
            ("engine/prefs/Prefs.cpp", '#include "platform/common/UserFolders.h"\n', '"platform/common/UserFolders.h"'),
            ("game/Bee.cpp", '#include "scene/SceneBuilder.h"\n', '"scene/SceneBuilder.h"'),
            ("game/Share.cpp", '#include "platform/common/SdlImages.h"\n', '"platform/common/SdlImages.h"'),
            ("scene/Screens.cpp", '#include "app/App.h"\n', '"app/App.h"'),
            ("engine/render/Walk.cpp", '#include "engine/ui/Button.h"\n', '"engine/ui/Button.h"'),
            ("engine/ui/InputSystem.cpp", '#include "engine/render/SceneRenderer.h"\n', '"engine/render/SceneRenderer.h"'),
            ("engine/graphics/Camera.cpp", '#include "engine/render/SceneRenderer.h"\n', '"engine/render/SceneRenderer.h"'),
            ("engine/graphics/SceneWalk.cpp", '#include "engine/ui/Button.h"\n', '"engine/ui/Button.h"'),
            ("engine/graphics/Renderer.h", '#include "engine/assets/Sprite.h"\n', '"engine/assets/Sprite.h"'),
            ("platform/sdl/Window.cpp", '#include "platform/headless/HeadlessPlatform.h"\n',
             '"platform/headless/HeadlessPlatform.h"'),
            ("platform/headless/Driver.cpp", '#include "platform/sdl/SdlPlatform.h"\n', '"platform/sdl/SdlPlatform.h"'),
            ("platform/web/Page.cpp", '#include "platform/sdl/SdlPlatform.h"\n', '"platform/sdl/SdlPlatform.h"'),
            ("platform/web/Page.cpp", '#include "platform/headless/HeadlessPlatform.h"\n',
             '"platform/headless/HeadlessPlatform.h"'),
            ("platform/sdl/Window.cpp", '#include "platform/web/WebPlatform.h"\n', '"platform/web/WebPlatform.h"'),
            ("game/Bee.cpp", "#include <SDL_mixer.h>\n", "<SDL_mixer.h>"),
            # A path beside the including file counts where it leads.
            ("engine/render/Sprites.cpp", '#include "../ui/Button.h"\n', '"../ui/Button.h"'),
        ]
        for path, text, shown in cases:
            with self.subTest(path=path, include=shown):
                files = dict(CLEAN)
                files[path] = "// a file of the game\n" + text
                status, out = run(files)
                self.assertEqual(status, 1, out)
                self.assertIn(f"{path}:2: includes {shown}", out)

    def test_a_folder_that_is_not_a_checkout_is_refused(self):
        status, _ = run({"README.md": "no code here\n"})
        self.assertEqual(status, 2)


if __name__ == "__main__":
    unittest.main()
