/*
 * Passes on the news of a suspended account, once per run.
 */
#include "net/AccountEvents.h"

#include "base/Log.h"
#include "base/Runtime.h"

namespace glorvin {

AccountEvents::AccountEvents(Runtime& runtime) : log_(runtime.Get<Log>()) {}

void AccountEvents::ReportSuspended() {
  if (suspendedReported_) return;
  // Set before the signal goes out, so a handler that reports again is ignored.
  suspendedReported_ = true;
  log_.Debug("The account is suspended (code 9)");
  onSuspended.Emit();
}

}  // namespace glorvin
