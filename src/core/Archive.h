#pragma once
// The stored guide flags. A flag reads true while its stored value is 0 (or absent); setting it,
// to any value, stores 1, so after the first set it reads false for good.

#include "base/Runtime.h"
#include "platform/Settings.h"

namespace glorvin {

class GuideFlag {
 public:
  constexpr explicit GuideFlag(const char* key) : key_(key) {}
  operator bool() const { return Runtime::Current().Get<Settings>().GetInt(key_) == 0; }
  const GuideFlag& operator=(bool) const {
    Runtime::Current().Get<Settings>().SetInt(key_, 1);
    return *this;
  }
  const char* key() const { return key_; }

 private:
  const char* key_;
};

struct Archive {
  static constexpr GuideFlag NEED_GUID_PLAY{"guid_play"};
  static constexpr GuideFlag NEED_GUID_MONEY{"guid_money"};
  static constexpr GuideFlag NEED_GUID_SLOT{"guid_slot"};
};

}  // namespace glorvin
