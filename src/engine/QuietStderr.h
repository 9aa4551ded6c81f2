#pragma once

// Keeps what libraries print straight to standard error (ALSA's own messages while SDL looks for
// an audio device, say) off the terminal for as long as it lives, unless `quiet` is false. The
// game's own log goes through its logger, which does not write in the meantime.
namespace slidefall {

class QuietStderr {
public:
    explicit QuietStderr(bool quiet);
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    // The standard error saved while it points at nothing; -1 when it was left alone.
    int saved_ = -1;
};

}  // namespace slidefall
