// The end of the program: "Exit(&X)" and the end of the logon.
#include <utility>

#include "base/Log.h"
#include "core/features/Vrilo3App.h"

namespace v3 {

void CVrilo3App::OnExit(ExitCause cause) {
    dataFileWatch_.stop();  // what the last save writes is ours, whatever comes now
    hotkeys_.stopAppendHotKey();
    hotkeys_.unregisterHotkeys();
    capture_.stopWindowCheckTimer();
    capture_.recordQueuedCopies(true);  // copies taken while idle are not lost with the end
    data_.saveData(cause == ExitCause::EndOfSession ? DataSession::SaveMoment::EndOfSession
                                                    : DataSession::SaveMoment::AtExit);
    clipBoard_.handOverOffer();  // a pasted text no program has read yet stays on the clipboard
    if (cause == ExitCause::EndOfSession) sessionEnding_ = true;
    V3_LOG(u"OnExit");
}

bool CVrilo3App::OnEndSessionCancelled() {
    if (!std::exchange(sessionEnding_, false)) return false;
    V3_LOG(u"OnEndSessionCancelled");
    // What OnExit stopped, as far as the state had it running: the settings dialog and
    // the popup register theirs when they close, a busy action when it ends.
    const AppState state = status_.state();
    if (state == AppState::Starting) return true;
    dataFileWatch_.start();
    if (state == AppState::Settings) return true;
    hotkeys_.registerHotkeys();
    if (state != AppState::Idle) return true;
    hotkeys_.registerAdditionalHotkeys();
    if (capture_.stockMode()) capture_.startWindowCheckTimer();
    return true;
}

// Also after a refused or failed start; the module is released exactly once.
void CVrilo3App::ExitInstance() { languageModule_.reset(); }

}  // namespace v3
