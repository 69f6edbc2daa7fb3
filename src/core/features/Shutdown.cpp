// The end of the program: "Exit(&X)" and the end of the logon.
#include "base/Log.h"
#include "core/features/Vrilo3App.h"

namespace v3 {

void CVrilo3App::OnExit(ExitCause cause) {
    hotkeys_.stopAppendHotKey();
    hotkeys_.unregisterHotkeys();
    capture_.stopWindowCheckTimer();
    capture_.recordQueuedCopies(true);  // copies taken while idle are not lost with the end
    data_.saveData(cause == ExitCause::EndOfSession ? DataSession::SaveMoment::EndOfSession
                                                    : DataSession::SaveMoment::AtExit);
    V3_LOG(u"OnExit");
}

// Also after a refused or failed start; the module is released exactly once.
void CVrilo3App::ExitInstance() { languageModule_.reset(); }

}  // namespace v3
