#pragma once
// How the drawer's "Daily" item opens the daily sign-in, a screen of the layers above the drawer:
// the sign-in installs it in the runtime. Without one the drawer tells the player that the
// sign-in is not part of this build.

namespace glorvin {

class SignInOpener {
 public:
  virtual ~SignInOpener() = default;
  virtual void OpenSignIn() = 0;
};

}  // namespace glorvin
