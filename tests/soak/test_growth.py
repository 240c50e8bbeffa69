"""The soak's judge of element and sequence counts sampled once a simulated minute."""
import os
import random
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "verify"))
import soak  # noqa: E402  (tools/verify/soak.py, the judge itself)


def noisy(base, minutes, spread, seed=1):
    rng = random.Random(seed)
    return [base + rng.randint(-spread, spread) for _ in range(minutes)]


class CountGrowth(unittest.TestCase):
    def test_cases(self):
        warm_then_flat = [300 + 40 * m for m in range(8)] + noisy(620, 52, 40)
        leak = [600 + 3 * m + random.Random(m).randint(-30, 30) for m in range(60)]  # three elements a minute
        late_jump = noisy(600, 50, 30) + noisy(1200, 10, 30, seed=2)
        one_spike = noisy(600, 30, 30) + [2000] + noisy(600, 29, 30, seed=3)
        start_and_end_equal_but_swelling = noisy(600, 10, 5) + noisy(1400, 40, 5) + noisy(600, 10, 5)
        cases = [
            ("steady with noise", noisy(600, 60, 40), None),
            ("warm-up rise, then steady", warm_then_flat, None),
            ("a slow leak", leak, "rose all along"),
            ("a late jump", late_jump, "ended well above its median"),
            ("one busy moment", one_spike, None),
            ("too short to judge", [100, 200, 300, 400, 500], None),
            ("a swell in the middle", start_and_end_equal_but_swelling, None),
        ]
        for name, series, verdict in cases:
            with self.subTest(name):
                found = soak.count_growth("elements", series, soak.SLACK["elements"])
                if verdict is None:
                    self.assertIsNone(found)
                else:
                    self.assertIsNotNone(found)
                    self.assertIn(verdict, found)

    def test_start_and_end_alone_would_miss_a_leak_that_ends_low(self):
        # Sequences that pile up and are only released at the very end: both ends look alike.
        series = [10] + [10 + m for m in range(1, 58)] + [10]
        self.assertIn("rose all along", soak.count_growth("sequences", series, soak.SLACK["sequences"]))


if __name__ == "__main__":
    unittest.main()
