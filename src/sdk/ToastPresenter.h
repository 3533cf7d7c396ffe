#pragma once
// Where a one-line notice goes when there is no native SDK to show a system toast: the desktop
// window's own toast (ToastView), or whatever a test or another host installs in the runtime.

#include <string>

namespace glorvin {

class ToastPresenter {
 public:
  virtual ~ToastPresenter() = default;
  virtual void Show(const std::string& text) = 0;
};

}  // namespace glorvin
