/*
 * Turns one key press into either a call on the playback or an effect for the front end to carry
 * out. Repeats of the switching keys are dropped before the dispatch. Keys the playback serves
 * break out of the switch and end in None, so the caller has nothing left to do for them.
 */
#include "show/player_keys.h"

namespace {

// Keys that switch something on and off, or act once per press.
bool switchesOnce(PlayerKey key)
{
    switch (key) {
    case PlayerKey::P:
    case PlayerKey::S:
    case PlayerKey::M:
    case PlayerKey::Tab:
    case PlayerKey::F:
    case PlayerKey::AltEnter: return true;
    default: return false;
    }
}

} // namespace

KeyEffect pressKey(LivePlayback& playback, PlayerKey key, bool repeated)
{
    // A held P would otherwise pause and resume with each repeat.
    if (repeated && switchesOnce(key))
        return KeyEffect::None;
    switch (key) {
    case PlayerKey::Escape: return KeyEffect::Quit;
    case PlayerKey::Space: playback.nextPart(); break;
    case PlayerKey::Left: playback.seekBy(-kSeekStepMs); break;
    case PlayerKey::Right: playback.seekBy(kSeekStepMs); break;
    case PlayerKey::Home: playback.toPart(0); break;
    case PlayerKey::Digit1:
    case PlayerKey::Digit2:
    case PlayerKey::Digit3:
    case PlayerKey::Digit4:
    case PlayerKey::Digit5:
    case PlayerKey::Digit6:
    case PlayerKey::Digit7:
        // Digit1 to Digit7 stand in a row in the enum, so Digit3 gives part 2, counted from 0.
        playback.toPart(static_cast<int>(key) - static_cast<int>(PlayerKey::Digit1));
        break;
    case PlayerKey::Period: playback.stepFrame(1); break;
    case PlayerKey::Comma: playback.stepFrame(-1); break;
    case PlayerKey::P: playback.togglePause(); break;
    case PlayerKey::M: playback.toggleMute(); break;
    case PlayerKey::Tab: playback.toggleFigures(); break;
    case PlayerKey::S: return KeyEffect::SaveStill;
    case PlayerKey::F:
    case PlayerKey::AltEnter: return KeyEffect::FullScreen;
    }
    return KeyEffect::None;
}
