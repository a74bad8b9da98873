"""The checker of a whole football-sim trace: event by event, the runner's time model (which
tick each restart, frame, key wait and the end fall on), the match state's ranges and
count-downs, and what each restart and out-of-play frame leaves. Used through simcheck.

Standard library only.
"""

from simcheck import require


HUMAN_KINDS = (0, 2, 4, 6)


class Checker:
    """Feeds on the events of one run and checks, event by event, the time model of the
    runner (which tick each restart, frame, key wait and the end fall on), the match
    state's ranges and count-downs, and what each restart and out-of-play frame leaves."""

    def __init__(self, ticks, players=1, keeper_spared=False):
        self.ticks = ticks  # key sets, index = tick number
        self.players = players
        self.keeper_spared = keeper_spared  # a level that hands a person's goal kick to his keeper
        self.total = len(ticks) - 1
        self.last = None  # the last restart or frame event
        self.frame_start = None  # the tick the current frame started on
        self.readkey = None
        self.sounds = []  # since the last restart or frame event
        self.frames = 0
        self.ended = None
        self.kinds = {}
        self.score = (0, 0)
        self.goals = 0
        self.max_cooldown_seen = 0
        self.blocked_frames = 0
        self.readkeys = 0
        self.out_written = False  # out_pos and out_line stay 0 until a corner or throw-in

    def keys(self, t):
        return self.ticks[t] if 0 <= t <= self.total else frozenset()

    def first_s_from(self, t, key="S"):
        while t <= self.total and key not in self.keys(t):
            t += 1
        return t

    def new_press(self, t):
        return bool(self.keys(t) - self.keys(t - 1))

    def feed(self, e):
        require(self.ended is None, "an event after the end")
        kind = e["ev"]
        if kind == "sound":
            self.sounds.append((e["obj"], e["vol"]))
        elif kind == "readkey":
            self.on_readkey(e)
        elif kind == "restart":
            self.on_restart(e)
        elif kind == "frame":
            self.on_frame(e)
        elif kind == "end":
            self.on_end(e)

    # -- waits ---------------------------------------------------------------------------

    def pass_key(self, restart):
        """The key a restart waits for: S at the home team's, P2S at the away team's in a
        two-player match; None for the computer's pause."""
        return "S" if restart in HUMAN_KINDS else "P2S" if self.players == 2 else None

    def expected_restart_tick(self, restart):
        if self.last is None:  # the opening kick-off: before the first tick no key is held
            return self.first_s_from(1)
        t_out = self.last["tick"]
        key = self.pass_key(restart)
        if key:
            return t_out if key in self.keys(t_out) else self.first_s_from(t_out + 1, key)
        return t_out + 50

    def on_restart(self, e):
        s = e["state"]
        require(e["kind"] == s["restart"], "restart kind differs from the state's")
        require(not self.sounds, "a sound during a restart's set-up")
        if self.last is not None:
            require(self.last["ev"] == "frame" and self.last["out"], "a restart not after an out-of-play frame")
            require("ESC" not in self.keys(self.last["tick"]), "restart set up with Esc held at the cycle's start")
            self.check_restart_state(self.last["state"], s)
        want = self.expected_restart_tick(s["restart"])
        require(e["tick"] == want, "restart %d at tick %d, expected %d" % (s["restart"], e["tick"], want))
        self.kinds[s["restart"]] = self.kinds.get(s["restart"], 0) + 1
        self.check_ranges(s)
        self.last = e
        self.readkey = None

    def on_readkey(self, e):
        require(self.readkey is None, "two key waits in one frame")
        start = self.next_frame_start()
        t = e["tick"]
        require(t > start, "readkey at tick %d took no tick after the frame's %d" % (t, start))
        for u in range(start + 1, t):
            require(not self.new_press(u), "key wait passed over a new press at tick %d" % u)
        require(self.new_press(t), "key wait ended at tick %d without a new press" % t)
        self.readkey = t
        self.readkeys += 1

    def next_frame_start(self):
        require(self.last is not None, "a frame before the opening restart")
        if self.last["ev"] == "restart":
            return self.last["tick"]  # the first frame takes no tick
        require(not self.last["out"], "a frame after an out-of-play frame without a restart")
        return self.last["tick"] + 1

    # -- frames --------------------------------------------------------------------------

    def on_frame(self, e):
        self.frames += 1
        require(e["n"] == self.frames, "frame numbers not counting from 1")
        start = self.next_frame_start()
        require(start <= self.total, "a frame on tick %d beyond the script" % start)
        require("ESC" not in self.keys(start), "a frame ran with Esc held at tick %d" % start)
        want = self.readkey if self.readkey is not None else start
        require(e["tick"] == want, "frame %d on tick %d, expected %d" % (e["n"], e["tick"], want))
        s = e["state"]
        prev = self.last["state"]
        self.check_carried(prev, s)
        if e["out"]:
            self.check_out(prev, s)
        else:
            self.check_countdown(prev, s)
        self.check_ranges(s)
        self.last = e
        self.readkey = None
        self.sounds = []

    def check_ranges(self, s):
        require(0 <= s["restart"] <= 7, "restart %d" % s["restart"])
        require(0 <= s["controlled"] <= 10, "controlled %d" % s["controlled"])
        if self.players == 2:
            require(11 <= s["controlled_away"] <= 21, "controlled_away %d" % s["controlled_away"])
        else:
            require("controlled_away" not in s, "controlled_away in a one-player trace")
        require(-1 <= s["blocked"] <= 21, "blocked %d" % s["blocked"])
        require(s["last_team"] in (0, 1), "last_team %d" % s["last_team"])
        require(0 <= s["cooldown"] <= 20, "cooldown %d" % s["cooldown"])
        require(s["shooting_team"] in (-1, 0, 1), "shooting_team %d" % s["shooting_team"])
        require(s["ball"]["frame"] in (0, 1), "ball frame %d" % s["ball"]["frame"])
        require(-1 <= s["ball"]["holder"] <= 21, "holder %d" % s["ball"]["holder"])
        require(len(s["players"]) == 22, "players")
        for p in s["players"]:
            require(0 <= p[2] <= 7, "facing %d" % p[2])
        score = (s["goals_home"], s["goals_away"])
        require(score[0] >= self.score[0] and score[1] >= self.score[1], "a score fell: %r -> %r" % (self.score, score))
        self.score = score
        if not self.out_written:
            require(s["out_pos"] == 0 and s["out_line"] == 0, "out_pos/out_line before any was written")
        if s["blocked"] != -1:
            self.blocked_frames += 1
        self.max_cooldown_seen = max(self.max_cooldown_seen, s["cooldown"])

    def check_carried(self, prev, s):
        require(s["goals_home"] - prev["goals_home"] + s["goals_away"] - prev["goals_away"] <= 1, "two goals at once")

    def check_countdown(self, prev, s):
        """A drawn frame: the count-down ran after the frame's steps, which may have stored
        3, 8 or 20."""
        post = s["cooldown"]
        carried = max(prev["cooldown"] - 1, 0)
        require(post in (carried, 2, 7, 19), "cooldown %d after %d" % (post, prev["cooldown"]))
        if post == 0 and s["blocked"] != -1:
            # blocked survives a frame ending at 0 only if the count-down took it from 1
            require(prev["cooldown"] == 1, "blocked %d kept although cooldown was already 0" % s["blocked"])
        if post == 0 and prev["cooldown"] == 0:
            require(s["blocked"] == -1, "blocked not cleared after a frame ending with cooldown 0")
        require(s["restart"] == prev["restart"], "restart chosen in a drawn frame")
        require((s["goals_home"], s["goals_away"]) == (prev["goals_home"], prev["goals_away"]), "goal in a drawn frame")

    def check_out(self, prev, s):
        """The frame that found the ball out: its restart, score and sound fit where the ball
        lies (the ball does not move in a frame that is not drawn)."""
        x, y = int(s["ball"]["x"]), int(s["ball"]["y"])  # truncation toward zero
        mouth = 241 <= y <= 399
        home, away = s["goals_home"] - prev["goals_home"], s["goals_away"] - prev["goals_away"]
        lt = s["last_team"]
        sound = self.sounds[-1] if self.sounds else None
        unchanged = (s["out_pos"], s["out_line"]) == (prev["out_pos"], prev["out_line"])
        if x > 1280 and mouth:
            require(home == 1 and away == 0 and s["restart"] == 1, "goal in the right goal not counted")
            self.goal_sound(sound, True)
            require(unchanged, "a goal wrote out_pos/out_line")
        elif x < 0 and mouth:
            require(away == 1 and home == 0 and s["restart"] == 0, "goal in the left goal not counted")
            self.goal_sound(sound, False)
            require(unchanged, "a goal wrote out_pos/out_line")
        else:
            require(home == 0 and away == 0, "a goal without the ball in a goal")
            if x > 1280 or x < 0:
                attackers = 0 if x > 1280 else 1
                if lt == attackers:
                    require(s["restart"] == (3 if x > 1280 else 2), "goal kick expected at (%d, %d)" % (x, y))
                    require(all(o in (2, 7) for o, _ in self.sounds), "a sound for a goal kick")
                    require(unchanged, "a goal kick wrote out_pos/out_line")
                else:
                    require(s["restart"] == (4 if x > 1280 else 5), "corner expected at (%d, %d)" % (x, y))
                    require(s["out_pos"] == y, "corner out_pos %d, ball y %d" % (s["out_pos"], y))
                    require(s["out_line"] == prev["out_line"], "a corner wrote out_line")
                    self.out_written = True
                    require(sound in ((4, 256), (5, 256)), "corner sound %r" % (sound,))
            else:
                require(y < 0 or y > 640, "out of play with the ball at (%d, %d)" % (x, y))
                require(s["restart"] == (7 if lt == 0 else 6), "throw-in for the wrong side")
                require((s["out_pos"], s["out_line"]) == (x, 0 if y < 0 else 640), "throw-in spot")
                self.out_written = True
                require(sound == (3, 256), "throw-in sound %r" % (sound,))

    def goal_sound(self, sound, home_scored):
        self.goals += 1
        if self.goals == 1:
            require(sound == (0, 1000), "first goal sound %r" % (sound,))
        else:
            require(sound == (1, 1000 if home_scored else 256), "goal sound %r" % (sound,))

    def check_restart_state(self, out, s):
        """What each restart leaves: the 'when play resumes' table, and nothing else touched."""
        k = s["restart"]
        handed = {2: "controlled", 3: "controlled_away"}.get(k) if self.keeper_spared else None
        if handed in s:
            require(s[handed] == {2: 0, 3: 11}[k], "restart %d not handed to the keeper" % k)
        for field in ("goals_home", "goals_away", "controlled", "controlled_away", "blocked", "restart", "out_pos", "out_line"):
            require(field == handed or s.get(field) == out.get(field), "restart %d changed %s" % (k, field))
        require(s["shooting_team"] == -1, "shooting_team kept over a restart")
        kicked = k in (5, 7) and self.players == 1  # the computer's corner and throw-in
        require(s["cooldown"] == (8 if kicked else 0), "restart %d cooldown %d" % (k, s["cooldown"]))
        want_lt = {6: 0, 7: 1}.get(k, out["last_team"])
        require(s["last_team"] == want_lt, "restart %d last_team %d" % (k, s["last_team"]))
        b = s["ball"]
        require(b["holder"] == {2: 0, 3: 11}.get(k, -1), "restart %d holder %d" % (k, b["holder"]))
        if k in (0, 1):
            require((b["x"], b["y"]) == (640, 320), "kick-off ball")
            kicker = 9 if k == 0 else 20
            require(s["players"][kicker] == [640, 320, 2], "kick-off taker")
            require(s["players"][kicker + 1][:2] == [640, 280], "kick-off partner")
        if k in (6, 7):
            require((b["x"], b["y"]) == (s["out_pos"], s["out_line"]), "throw-in ball")
            taker = 5 if k == 6 else 16
            facing = 6 if s["out_line"] == 0 else 2
            require(s["players"][taker] == [s["out_pos"], s["out_line"], facing], "throw-in taker")
        if kicked:
            # kicked at pass speed toward the receiver's spot
            receiver = (21 if s["out_pos"] > 319 else (16 if k == 5 else 20))
            rx, ry = s["players"][receiver][:2]
            require(abs(b["vx"] - (rx - b["x"]) / 13) < 1e-9 and abs(b["vy"] - (ry - b["y"]) / 13) < 1e-9,
                    "restart %d kicked elsewhere than to player %d" % (k, receiver))
        else:
            require(b["vx"] == 0 and b["vy"] == 0, "restart %d left the ball moving" % k)

    # -- the end -------------------------------------------------------------------------

    def on_end(self, e):
        t = e["tick"]
        self.ended = e
        last = self.last
        if e["reason"] == "esc":
            require(last is not None, "Esc ending before the opening restart")
            if last["ev"] == "restart":
                require("ESC" in self.keys(last["tick"]) and t == last["tick"], "esc end after a restart")
            elif last["out"]:
                require("ESC" in self.keys(last["tick"]) and t == last["tick"], "esc end after an out frame")
            elif last["tick"] == self.total:
                require(t == self.total, "script run out in the frame loop: end at tick %d" % t)
            else:
                require(t == last["tick"] + 1 and "ESC" in self.keys(t), "esc end at tick %d" % t)
            require(self.readkey is None, "esc end inside a key wait")
        elif e["reason"] == "full time":
            # At the first frame after the time ran out; at once after a frame that put the ball out.
            require(last is not None and last["ev"] == "frame", "full time not after a frame")
            require(t == last["tick"] + (0 if last["out"] else 1), "full time at tick %d" % t)
            require(self.sounds == [(8, 1000)], "full time without the whistle alone: %r" % self.sounds)
        else:
            require(t == self.total, "script end at tick %d of %d" % (t, self.total))
            if self.readkey is None and last is not None and not (last["ev"] == "frame" and last["out"]):
                # the script ran out inside a key wait after a won tackle
                start = self.next_frame_start()
                require(not any(self.new_press(u) for u in range(start + 1, self.total + 1)),
                        "key wait ran out although a key was pressed")
            elif last is None:
                require(self.first_s_from(1) > self.total, "opening wait ran out although S was held")
            else:
                key = self.pass_key(last["state"]["restart"])
                if key:
                    require(self.first_s_from(last["tick"] + 1, key) > self.total and key not in self.keys(last["tick"]),
                            "wait for %s ran out although it was held" % key)
                else:
                    require(last["tick"] + 50 > self.total, "pause ran out early")
