"""The windowed and install tests' failures and log: check() raises TestFailure, which
harness.report turns into "FAILED: why". Imported by harness.py (which the tests take them
from) and picture.py.
"""


class TestFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def log(*parts):
    print(*parts, flush=True)
